#include "ModelFixture.h"

#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/PhotoIntake.h"
#include "Calipra/Editing/PhotoClassifier.h"
#include "Calipra/Editing/PhotoFeatures.h"
#include "CalipraKit/Codec/ImageCodec.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstdlib>

using namespace calipra;
using namespace calipra::testing;

namespace {

const QList<ABOSlot> intraoralViews{ABOSlot::intraoralFrontal, ABOSlot::buccalRight, ABOSlot::buccalLeft,
                                    ABOSlot::occlusalUpper, ABOSlot::occlusalLower};

// A practice that takes its buccal views through a mirror and leaves its occlusal views upside down,
// which the cold start reads as the other side and the other jaw.
class LearningFromLibrary : public ModelTest {
protected:
    QString takenByThePractice(int patient, ABOSlot view) const
    {
        const QString source
            = QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/intraoral/patient%1-%2.png").arg(patient).arg(rawValue(view));
        QImage photo = ImageCodec::decodeDownsampled(source, PhotoIntake::kAnalysisPixelSize).value_or(QImage());
        if (view == ABOSlot::buccalRight || view == ABOSlot::buccalLeft)
            photo = photo.mirrored(true, false);
        if (view == ABOSlot::occlusalUpper || view == ABOSlot::occlusalLower)
            photo = photo.mirrored(false, true);
        const QString path = outsideFile(QStringLiteral("patient%1-%2.png").arg(patient).arg(rawValue(view)));
        EXPECT_TRUE(photo.save(path));
        return path;
    }

    // Files the first patient's views one by one into their slots, as a user would.
    void fileFirstPatient(AppModel& model) const
    {
        addPatient(model, "P1");
        for (const ABOSlot view : intraoralViews)
            EXPECT_TRUE(model.imports().importImage(takenByThePractice(1, view), view));
        ASSERT_EQ(model.session().series()->filledSlots().size(), intraoralViews.size());
    }

    // The second patient's series dropped as one batch on an empty series: the slot each view went to.
    QList<std::optional<ABOSlot>> sortSecondPatient(AppModel& model, const QString& code) const
    {
        addPatient(model, code);
        QStringList paths;
        QList<QImage> taken;
        for (const ABOSlot view : intraoralViews) {
            paths.append(takenByThePractice(2, view));
            taken.append(QImage(paths.last()));
        }
        model.imports().autoSort(paths);
        QList<std::optional<ABOSlot>> slots(intraoralViews.size());
        for (const PhotoRecord& photo : model.session().series()->photos) {
            const std::optional<QString> stored
                = LibraryLayout::photoPath(model.session().photoDirectory(), photo.fileRef);
            QImage image(stored.value_or(QString()));
            // Occlusal photos are stored upside down; the view is the taken photo the stored one matches.
            if (photo.slot && defaultFlippedVertically(*photo.slot))
                image = image.mirrored(false, true);
            slots[closest(image, taken)] = photo.slot;
        }
        return slots;
    }

    static qsizetype closest(const QImage& image, const QList<QImage>& candidates)
    {
        const auto small = [](const QImage& photo) {
            return photo.scaled(32, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_Grayscale8);
        };
        const QImage target = small(image);
        qsizetype best = 0;
        qint64 bestDifference = -1;
        for (qsizetype index = 0; index < candidates.size(); ++index) {
            const QImage candidate = small(candidates[index]);
            qint64 difference = 0;
            for (int y = 0; y < target.height(); ++y) {
                for (int x = 0; x < target.width(); ++x)
                    difference += std::abs(int(target.constScanLine(y)[x]) - int(candidate.constScanLine(y)[x]));
            }
            if (bestDifference < 0 || difference < bestDifference) {
                best = index;
                bestDifference = difference;
            }
        }
        return best;
    }

    [[nodiscard]] QString featuresFile() const { return LibraryLayout::filedPhotoFeaturesPath(dataDirectory()); }

    // The file's features by stored file name; its header's feature length in `length`.
    QHash<QString, std::vector<float>> readFeaturesFile(qint32& length) const
    {
        QFile file(featuresFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QDataStream stream(file.readAll());
        quint32 magic = 0, version = 0;
        stream >> magic >> version >> length;
        EXPECT_EQ(version, 2u);
        QHash<QString, std::vector<float>> features;
        while (!stream.atEnd()) {
            QString fileRef;
            QByteArray block;
            stream >> fileRef >> block;
            std::vector<float> values(static_cast<std::size_t>(block.size()) / sizeof(float));
            qFromLittleEndian<float>(block.constData(), static_cast<qsizetype>(values.size()), values.data());
            features.insert(fileRef, values);
        }
        EXPECT_EQ(stream.status(), QDataStream::Ok);
        return features;
    }

    // What measuring the stored photo gives: the photo as taken, an occlusal one turned back over.
    [[nodiscard]] std::vector<float> measuredFromStoredFile(const AppModel& model, const PhotoRecord& photo) const
    {
        const std::optional<QString> stored = LibraryLayout::photoPath(model.session().photoDirectory(), photo.fileRef);
        QImage image = ImageCodec::decodeDownsampled(stored.value_or(QString()), PhotoIntake::kAnalysisPixelSize)
                           .value_or(QImage());
        if (defaultFlippedVertically(*photo.slot))
            image = image.mirrored(false, true);
        return PhotoFeatures::of(image, PhotoClassifier::slotScores(image)).values;
    }

    // Every photo in a slot of the model's series of those patients at T0.
    [[nodiscard]] static QList<PhotoRecord> filedPhotos(AppModel& model, const QStringList& codes)
    {
        QList<PhotoRecord> filed;
        for (const Patient& patient : model.patients().listed()) {
            if (!codes.contains(patient.code))
                continue;
            for (const Series& series : model.session().seriesOf(patient.id)) {
                for (const PhotoRecord& photo : series.photos) {
                    if (photo.slot)
                        filed.append(photo);
                }
            }
        }
        return filed;
    }
};

// Each view is in its own slot or waits in the tray for the user, and most are placed.
void expectPlacedRightOrKept(const QList<std::optional<ABOSlot>>& slots)
{
    int placed = 0;
    for (qsizetype view = 0; view < intraoralViews.size(); ++view) {
        if (slots[view]) {
            EXPECT_EQ(*slots[view], intraoralViews[view]);
            ++placed;
        }
    }
    EXPECT_GE(placed, 3);
}

TEST_F(LearningFromLibrary, PhotosFiledIntoSlotsTeachAutoSortThePracticesWay)
{
    const auto model = startModel();
    fileFirstPatient(*model);

    expectPlacedRightOrKept(sortSecondPatient(*model, "P2"));
    EXPECT_TRUE(QFile::exists(featuresFile()));
}

// The photos an auto-sort and a folder import file into slots are measured from the image each
// import decoded to classify them, and kept at once: the file holds what measuring the stored photo
// would give before any later sort could have measured them.
TEST_F(LearningFromLibrary, AutoSortAndFolderImportKeepTheFeaturesOfThePhotosTheyFile)
{
    const auto model = startModel();
    fileFirstPatient(*model);
    static_cast<void>(sortSecondPatient(*model, QStringLiteral("P2")));
    ASSERT_TRUE(QDir().mkpath(outsideFile(QStringLiteral("card/P3"))));
    for (const ABOSlot view : intraoralViews) {
        ASSERT_TRUE(QFile::rename(takenByThePractice(1, view),
                                  outsideFile(QStringLiteral("card/P3/%1.png").arg(rawValue(view)))));
    }
    model->imports().bulkImport(outsideFile(QStringLiteral("card")));
    const QDeadlineTimer deadline(60000);
    while (model->imports().bulkProgress() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(model->imports().bulkProgress());

    qint32 length = 0;
    const QHash<QString, std::vector<float>> kept = readFeaturesFile(length);
    EXPECT_EQ(length, PhotoFeatures::kLength);
    const QList<PhotoRecord> filed = filedPhotos(*model, {QStringLiteral("P2"), QStringLiteral("P3")});
    ASSERT_GE(filed.size(), 6);
    for (const PhotoRecord& photo : filed) {
        SCOPED_TRACE(rawValue(*photo.slot).toStdString());
        ASSERT_TRUE(kept.contains(photo.fileRef));
        EXPECT_EQ(kept.value(photo.fileRef), measuredFromStoredFile(*model, photo));
    }
}

// The features file is only a cache: damaged, it is rebuilt from the photos; gone, likewise; one
// whose features are of another length (another version's) is measured anew in this version's.
TEST_F(LearningFromLibrary, ADamagedOrMissingFeaturesFileIsRebuiltFromThePhotos)
{
    fileFirstPatient(*startModel());
    QByteArray otherLength;
    {
        QDataStream writing(&otherLength, QIODevice::WriteOnly);
        writing << quint32(0x434c5046) << quint32(2) << qint32(PhotoFeatures::kLength + 7) << QStringLiteral("x.jpg")
                << QByteArray((PhotoFeatures::kLength + 7) * qsizetype(sizeof(float)), '\0');
    }
    int round = 0;
    for (const QByteArray& damage : {QByteArray("not a features file"), otherLength, QByteArray()}) {
        if (damage.isEmpty()) {
            ASSERT_TRUE(QFile::remove(featuresFile()));
        } else {
            QFile file(featuresFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damage);
        }

        const auto model = startModel();

        SCOPED_TRACE(round);
        expectPlacedRightOrKept(sortSecondPatient(*model, QStringLiteral("R%1").arg(++round)));
        qint32 length = 0;
        EXPECT_FALSE(readFeaturesFile(length).isEmpty());
        EXPECT_EQ(length, PhotoFeatures::kLength);
    }
}

// A features file of the first layout, where each value is a double of its own, still teaches: its
// photos are not measured again (here they can no longer be read), and it is written anew in the
// current layout.
TEST_F(LearningFromLibrary, AFeaturesFileOfTheFirstLayoutIsReadAndRewritten)
{
    fileFirstPatient(*startModel());
    static_cast<void>(sortSecondPatient(*startModel(), QStringLiteral("P2")));
    QFile current(featuresFile());
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    QDataStream reading(current.readAll());
    current.close();
    quint32 magic = 0, version = 0;
    qint32 length = 0;
    reading >> magic >> version >> length;
    ASSERT_EQ(version, 2u);
    QByteArray firstLayout;
    QDataStream writing(&firstLayout, QIODevice::WriteOnly);
    writing << magic << quint32(1) << length;
    QStringList fileRefs;
    while (!reading.atEnd()) {
        QString fileRef;
        QByteArray block;
        reading >> fileRef >> block;
        QList<float> values(block.size() / qsizetype(sizeof(float)));
        qFromLittleEndian<float>(block.constData(), values.size(), values.data());
        writing << fileRef << values;
        fileRefs.append(fileRef);
    }
    ASSERT_EQ(reading.status(), QDataStream::Ok);
    ASSERT_FALSE(fileRefs.isEmpty());
    ASSERT_TRUE(current.open(QIODevice::WriteOnly | QIODevice::Truncate));
    current.write(firstLayout);
    current.close();
    for (const QString& fileRef : fileRefs) {
        QFile photo(LibraryLayout::photoDirectory(dataDirectory()) + QLatin1Char('/') + fileRef);
        ASSERT_TRUE(photo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }

    expectPlacedRightOrKept(sortSecondPatient(*startModel(), QStringLiteral("P3")));
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    QDataStream rewritten(current.readAll());
    rewritten >> magic >> version;
    EXPECT_EQ(version, 2u);
}

} // namespace
