/*
 * Checks what dropping files, folders or image data on a PhotoDropArea does to the open series.
 * The tests send a drag-enter and a drop event straight to the area, then read the filled slots,
 * the stored photos, the alert or the bulk import's progress. Without a slot the area acts as the
 * whole sheet; after setSlot it acts as that one slot. Photos are plain colours, and the scores
 * tied to the colours decide where automatic sorting puts them.
 */
#include "Calipra/Views/sheet/PhotoDropArea.h"
#include "Calipra/tests/PhotoTestSupport.h"
#include "GuiTestApplication.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>

#include <memory>

namespace calipra::testing {
namespace {

// The system's temporary folder, where drops write image data, as a fresh one for one test.
class TemporaryFolder {
public:
    // The members are built in the order of their declaration, so the new folder is created and
    // the old value of TMPDIR saved before the body changes the variable.
    TemporaryFolder()
        : m_previous(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", m_folder.path().toUtf8());
    }
    // This body runs before m_folder deletes its directory, so TMPDIR is set back while the folder
    // still exists.
    ~TemporaryFolder() { qputenv("TMPDIR", m_previous); }
    // A copy would set the variable back a second time, at a moment of its own.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    [[nodiscard]] bool isValid() const { return m_folder.isValid(); }
    [[nodiscard]] QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
};

class PhotoDropAreaTest : public PhotoModelTest {
protected:
    void SetUp() override
    {
        ensureGuiApplication();
        PhotoModelTest::SetUp();
        // Face detection for the automatic crop is slow and beside the point here.
        m_model->settings().setAutoCropOnImport(false);
        m_area.setModel(m_model.get());
        // Makes (50, 50), the point drop() uses, the middle of the area.
        m_area.setSize(QSizeF(100, 100));
        // Scores by colour: red is a frontal photo, green an upper occlusal, blue a panoramic.
        useScores({{kRed, {{ABOSlot::frontalRest, 0.9}}},
                   {kGreen, {{ABOSlot::occlusalUpper, 0.9}}},
                   {kBlue, {{ABOSlot::panoramic, 0.9}}}});
    }

    // Plays a whole drag: the area must accept the enter event, report the drag while it is over
    // it, and let go of it after the drop. The events keep only a pointer to the data, which
    // therefore has to live until this returns. A test that expects a refusal cannot use this
    // helper.
    void drop(const QMimeData& data)
    {
        const QPointF centre(50, 50);
        QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_area, &enter);
        EXPECT_TRUE(enter.isAccepted());
        EXPECT_TRUE(m_area.containsDrag());
        QDropEvent dropped(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_area, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        EXPECT_FALSE(m_area.containsDrag());
    }

    void dropFiles(const QStringList& paths)
    {
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        QMimeData data;
        data.setUrls(urls);
        drop(data);
    }

    // A photo of the colour as PNG data without a file, as some programs drag it.
    std::unique_ptr<QMimeData> imageData(QRgb colour) const
    {
        QFile photo(writePhoto(QStringLiteral("data.png"), colour));
        EXPECT_TRUE(photo.open(QIODevice::ReadOnly));
        auto data = std::make_unique<QMimeData>();
        // The data has no URL, so the area cannot fall back on the file it was read from.
        data->setData(QStringLiteral("image/png"), photo.readAll());
        return data;
    }

    // A card with one sub-folder per patient code, each holding one photo.
    QString writeCard(const QString& card, const QString& code)
    {
        EXPECT_TRUE(QDir(outsideFile({})).mkpath(card + QLatin1Char('/') + code));
        writePhoto(QStringLiteral("%1/%2/photo.png").arg(card, code), kRed);
        return outsideFile(card);
    }

    [[nodiscard]] QList<ABOSlot> filled() const { return m_model->session().series()->filledSlots(); }

    // These are both the colours painted into the photos and the keys of the scores above, so a
    // photo in another colour would have no score set here.
    static constexpr QRgb kRed = 0xFFC00000;
    static constexpr QRgb kGreen = 0xFF00C000;
    static constexpr QRgb kBlue = 0xFF0000C0;
    PhotoDropArea m_area;
};

TEST_F(PhotoDropAreaTest, OnTheSheetOnlyTheFirstFolderIsImported)
{
    const QString first = writeCard(QStringLiteral("cardA"), QStringLiteral("CASE-2"));
    const QString second = writeCard(QStringLiteral("cardB"), QStringLiteral("CASE-3"));
    dropFiles({first, writePhoto(QStringLiteral("loose.png"), kGreen), second});
    ASSERT_TRUE(m_model->imports().bulkProgress());
    // The import goes on after the drop has returned, so its result can be read only once the
    // progress is empty again.
    ASSERT_TRUE(waitUntil([this] { return !m_model->imports().bulkProgress(); }));
    const QStringList patientCodes = codes(m_model->patients().listed());
    // CASE-2 and the patient whose sheet is open. Importing cardB as well would add a third.
    EXPECT_EQ(patientCodes.size(), 2);
    EXPECT_TRUE(patientCodes.contains(QStringLiteral("CASE-2")));
    // The green photo lying beside the folders is not placed on the sheet either.
    EXPECT_TRUE(filled().isEmpty());
}

TEST_F(PhotoDropAreaTest, OnTheSheetImagesAreAutoSorted)
{
    dropFiles({writePhoto(QStringLiteral("a.png"), kGreen), writePhoto(QStringLiteral("b.png"), kRed)});
    // Green was dropped first, yet the frontal slot comes first: the list does not follow the
    // order of the drop.
    EXPECT_EQ(filled(), (QList<ABOSlot>{ABOSlot::frontalRest, ABOSlot::occlusalUpper}));
    EXPECT_TRUE(m_model->alert().startsWith(QStringLiteral("Placed 2 photos")));
}

TEST_F(PhotoDropAreaTest, OnTheSheetImageDataIsImportedAndItsFileRemoved)
{
    // Has to exist before the drop, so that the image data is written into this folder and a file
    // left behind would show up in it.
    const TemporaryFolder temporary;
    ASSERT_TRUE(temporary.isValid());
    drop(*imageData(kBlue));
    EXPECT_EQ(filled(), QList<ABOSlot>{ABOSlot::panoramic});
    EXPECT_TRUE(QDir(temporary.path()).isEmpty());
}

TEST_F(PhotoDropAreaTest, OnTheSheetNothingUsableSaysHowManyItemsCame)
{
    QMimeData data;
    // Web addresses are not local files. There are two of them, hence the "(2)" in the message.
    data.setUrls({QUrl(QStringLiteral("https://example.org/a")), QUrl(QStringLiteral("https://example.org/b"))});
    drop(data);
    EXPECT_EQ(m_model->alert(),
              QStringLiteral("Couldn't read the dropped items (2). They don't seem to be image files."));
}

TEST_F(PhotoDropAreaTest, OnASlotOneImageGoesIntoThatSlot)
{
    // Red scores as a frontal photo, so finding it in buccalLeft shows that the chosen slot wins
    // over the scores when a single image is dropped.
    m_area.setSlot(QStringLiteral("buccalLeft"));
    dropFiles({writePhoto(QStringLiteral("a.png"), kRed)});
    EXPECT_EQ(filled(), QList<ABOSlot>{ABOSlot::buccalLeft});
}

// GIVEN a slot that holds a photo, WHEN one image is dropped on it, THEN nothing is replaced
// until the user answers: yes imports it into the slot, no lets it go.
TEST_F(PhotoDropAreaTest, OnAFilledSlotOneImageWaitsForTheAnswer)
{
    m_area.setSlot(QStringLiteral("buccalLeft"));
    dropFiles({writePhoto(QStringLiteral("first.png"), kRed)});
    // Kept as a copy, so the slot's later state can be compared with it.
    const PhotoRecord first = photoIn(ABOSlot::buccalLeft);
    QSignalSpy asked(&m_area, &PhotoDropArea::replaceRequested);

    dropFiles({writePhoto(QStringLiteral("declined.png"), kGreen)});
    ASSERT_EQ(asked.count(), 1);
    // The question names the file without its folder.
    EXPECT_EQ(asked.first().first().toString(), QStringLiteral("declined.png"));
    EXPECT_EQ(photoIn(ABOSlot::buccalLeft), first);
    m_area.dropPending();
    // The answer before has already let the green photo go, so this one finds nothing waiting and
    // must leave the slot alone.
    m_area.replacePending();
    EXPECT_EQ(photoIn(ABOSlot::buccalLeft), first) << "a declined drop stays declined";

    dropFiles({writePhoto(QStringLiteral("chosen.png"), kBlue)});
    ASSERT_EQ(asked.count(), 2);
    EXPECT_EQ(photoIn(ABOSlot::buccalLeft), first);
    m_area.replacePending();
    // Reads the stored picture itself, which shows that its content changed and not just its
    // record.
    EXPECT_EQ(storedColour(photoIn(ABOSlot::buccalLeft)), kBlue);
    // The new photo takes the place of the old one and does not join it.
    EXPECT_EQ(m_model->session().series()->photos.size(), 1);
}

// Image data dropped on a filled slot is written to a file that goes once the question is answered.
TEST_F(PhotoDropAreaTest, OnAFilledSlotDroppedImageDataIsRemovedWhateverTheAnswer)
{
    const TemporaryFolder temporary;
    ASSERT_TRUE(temporary.isValid());
    m_area.setSlot(QStringLiteral("panoramic"));
    dropFiles({writePhoto(QStringLiteral("first.png"), kRed)});
    const std::unique_ptr<QMimeData> data = imageData(kBlue);

    // Declining comes first because it leaves the red photo in place for the second round. The
    // other way round, the slot would already be blue when the drop is declined.
    for (const bool replace : {false, true}) {
        drop(*data);
        EXPECT_FALSE(QDir(temporary.path()).isEmpty()) << "the file waits for the answer";
        if (replace)
            m_area.replacePending();
        else
            m_area.dropPending();
        EXPECT_TRUE(QDir(temporary.path()).isEmpty()) << (replace ? "replaced" : "declined");
        EXPECT_EQ(storedColour(photoIn(ABOSlot::panoramic)), replace ? kBlue : kRed);
    }
}

TEST_F(PhotoDropAreaTest, OnASlotSeveralImagesAreAutoSorted)
{
    m_area.setSlot(QStringLiteral("buccalLeft"));
    dropFiles({writePhoto(QStringLiteral("a.png"), kRed), writePhoto(QStringLiteral("b.png"), kGreen),
               writePhoto(QStringLiteral("c.png"), kBlue)});
    // Each photo goes where its colour scores, and buccalLeft, the slot they were dropped on,
    // stays empty.
    EXPECT_EQ(filled(), (QList<ABOSlot>{ABOSlot::frontalRest, ABOSlot::occlusalUpper, ABOSlot::panoramic}));
}

TEST_F(PhotoDropAreaTest, OnASlotFoldersAndOtherItemsAreIgnoredSilently)
{
    m_area.setSlot(QStringLiteral("buccalLeft"));
    // Attached before both drops, so that any change to the series by either of them is counted.
    const QSignalSpy seriesChanges(&m_model->session(), &LibrarySession::seriesChanged);
    dropFiles({writeCard(QStringLiteral("card"), QStringLiteral("CASE-2"))});
    QMimeData text;
    text.setText(QStringLiteral("two\nsnippets"));
    // Both drops are accepted, as drop() checks, and simply have no effect. On the whole sheet,
    // unusable items raise an alert instead.
    drop(text);
    EXPECT_EQ(seriesChanges.count(), 0);
    EXPECT_FALSE(m_model->imports().bulkProgress());
    EXPECT_TRUE(m_model->alert().isEmpty());
}

TEST_F(PhotoDropAreaTest, ADisabledAreaTakesNoDrag)
{
    m_area.setEnabled(false);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(writePhoto(QStringLiteral("a.png"), kRed))});
    // Sent by hand, because drop() expects the area to accept the event.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_area, &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_FALSE(m_area.containsDrag());
}

} // namespace
} // namespace calipra::testing
