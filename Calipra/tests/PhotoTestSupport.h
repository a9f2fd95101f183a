#pragma once

#include "Calipra/App/SlotClassifier.h"
#include "Calipra/tests/ModelFixture.h"
#include "CalipraKit/Codec/ImageCodec.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QImage>
#include <QThread>

#include <functional>

namespace calipra::testing {

// Answers with the scores given for the colour at the photo's centre; no opinion on other photos.
class StubClassifier final : public SlotClassifier {
public:
    explicit StubClassifier(QHash<QRgb, SlotScores> scores)
        : m_scores(std::move(scores))
    {
    }

    [[nodiscard]] SlotScores slotScores(const QImage& image) const override
    {
        return m_scores.value(image.pixel(image.width() / 2, image.height() / 2) | 0xFF000000u);
    }

private:
    QHash<QRgb, SlotScores> m_scores;
};

// Distinct colours, told apart after a lossless round trip.
inline QRgb photoColour(int index)
{
    return QColor::fromHsv((index * 29) % 360, 200, 100 + (index * 37) % 150).rgb();
}

// The model on a fresh library with one patient selected, classifying with the scores given to
// useScores. Background results arrive through an event loop, which the tests run.
class PhotoModelTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_model = startModel();
        m_patientID = addPatient(*m_model, "CASE-1");
        ASSERT_TRUE(m_model->session().series());
    }

    void useScores(QHash<QRgb, SlotScores> scores)
    {
        m_model->imports().setClassifier(std::make_shared<StubClassifier>(std::move(scores)));
    }

    // A photo of one flat colour as a PNG beside the library, so that the colour survives.
    QString writePhoto(const QString& name, QRgb colour, QSize size = QSize(40, 30)) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return writeImage(name, image);
    }

    QString writeImage(const QString& name, const QImage& image) const
    {
        const QString path = outsideFile(name);
        const std::optional<QByteArray> png = ImageCodec::encode(image, ImageCodec::ImageFormat::png);
        EXPECT_TRUE(png && ImageCodec::writeFileAtomically(path, *png)) << name.toStdString();
        return path;
    }

    // Text that no image reader accepts, under an image's name.
    QString writeUnreadable(const QString& name) const
    {
        const QString path = outsideFile(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not an image") == 12);
        return path;
    }

    [[nodiscard]] QString storedPath(const PhotoRecord& photo) const
    {
        return QDir(LibraryLayout::photoDirectory(dataDirectory())).filePath(photo.fileRef);
    }

    // The colour at the centre of the stored file.
    [[nodiscard]] QRgb storedColour(const PhotoRecord& photo) const
    {
        const std::optional<QImage> image = ImageCodec::decode(storedPath(photo));
        return image ? image->pixel(image->width() / 2, image->height() / 2) | 0xFF000000u : 0;
    }

    [[nodiscard]] QStringList storedFiles() const
    {
        return QDir(LibraryLayout::photoDirectory(dataDirectory())).entryList(QDir::Files);
    }

    [[nodiscard]] PhotoRecord photoIn(ABOSlot slot) const
    {
        const std::optional<PhotoRecord> photo = m_model->session().series()->photo(slot);
        EXPECT_TRUE(photo) << rawValue(slot).toStdString();
        return photo.value_or(PhotoRecord{});
    }

    // Runs the event loop until the condition holds; false after a minute without.
    static bool waitUntil(const std::function<bool()>& condition)
    {
        const QDeadlineTimer deadline(60000);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        }
        return true;
    }

    std::unique_ptr<AppModel> m_model;
    QUuid m_patientID;
};

} // namespace calipra::testing
