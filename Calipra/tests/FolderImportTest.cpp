/*
 * Runs bulk imports of a card folder and checks the closing alert, the recorded progress and the
 * series read back through openStore(). Each photo gets a colour that stands for it: the
 * classifier's scores are keyed by that colour, and the checks look for the same colour in the
 * stored file. An import goes on after the call that starts it, so a test waits until
 * bulkProgress() is empty before it reads the results.
 */
#include "Calipra/tests/PhotoTestSupport.h"

namespace calipra::testing {
namespace {

// A camera card copied to disk: one sub-folder per patient code.
class FolderImport : public PhotoModelTest {
protected:
    void SetUp() override
    {
        PhotoModelTest::SetUp();
        ASSERT_TRUE(QDir(outsideFile({})).mkpath("card"));
        // Connected before a test starts its import, so the list also holds the first value, with
        // nothing done yet, and the empty one that marks the end.
        QObject::connect(&m_model->imports(), &ImportController::bulkProgressChanged, m_model.get(),
                         [this] { m_progress.append(m_model->imports().bulkProgress()); });
    }

    QString addPhoto(const QString& folder, const QString& name, int colour)
    {
        // mkpath also succeeds for a folder that exists, so several photos can go to one patient.
        EXPECT_TRUE(QDir(outsideFile("card")).mkpath(folder));
        return writePhoto(QStringLiteral("card/%1/%2").arg(folder, name), photoColour(colour));
    }

    // Runs the import to its end.
    void importCard()
    {
        m_model->imports().bulkImport(outsideFile("card"));
        // An empty progress means that no import is running; the alert and the store are read only
        // after this.
        ASSERT_TRUE(waitUntil([this] { return !m_model->imports().bulkProgress(); }));
    }

    [[nodiscard]] std::optional<Patient> patientWithCode(const QString& code) const
    {
        const QList<Patient>& patients = m_model->patients().listed();
        const auto found = std::find_if(patients.cbegin(), patients.cend(),
                                        [&](const Patient& patient) { return patient.code == code; });
        // Returns a copy, which stays valid when the model's list changes. Where two patients
        // share the code, the first one listed wins.
        return found != patients.cend() ? std::optional(*found) : std::nullopt;
    }

    QList<std::optional<WorkProgress>> m_progress;
};

// Three photos of P1 compete for frontalRest. The best score, 0.9, takes the slot, and the other
// two go to the tray rather than to a slot they were not scored for.
TEST_F(FolderImport, PhotosWithoutAFreeSlotWaitInTheTrayAndCountAsKept)
{
    useScores({
        {photoColour(1), {{ABOSlot::frontalRest, 0.9}}},
        {photoColour(2), {{ABOSlot::frontalRest, 0.8}}},
        {photoColour(3), {{ABOSlot::frontalRest, 0.7}}},
        {photoColour(4), {{ABOSlot::buccalLeft, 0.5}}},
    });
    addPhoto("P1", "a.png", 1);
    addPhoto("P1", "b.png", 2);
    addPhoto("P1", "c.png", 3);
    // Copied in after the first addPhoto, which creates the P1 folder that the copy needs.
    ASSERT_TRUE(QFile::copy(writeUnreadable("broken.jpg"), outsideFile("card/P1/broken.jpg")));
    addPhoto("P2", "d.png", 4);

    importCard();

    // Of five files, a and d get slots, b and c go to the tray and broken.jpg fails: 2 + 2 + 1.
    // Only the four that were kept count as imported.
    EXPECT_EQ(m_model->alert(), "Imported 4 photos into 2 patients (2 new). 2 auto-sorted into slots. 2 kept in the "
                                "Unsorted tray to place by hand. 1 couldn't be read.");
    // Progress moves by whole patient folders: P1 has four files, the unreadable one included, so
    // it goes from 0 to 4 and then to 5 with P2's single photo.
    EXPECT_EQ(m_progress, (QList<std::optional<WorkProgress>>{WorkProgress{0, 5}, WorkProgress{4, 5},
                                                              WorkProgress{5, 5}, std::nullopt}));
    EXPECT_EQ(codes(m_model->patients().listed()), QStringList({"CASE-1", "P1", "P2"}));
    const std::optional<Patient> p1 = patientWithCode("P1");
    ASSERT_TRUE(p1);
    EXPECT_EQ(p1->clinicID, m_model->session().activeClinicID());
    const std::optional<Series> series = seriesAt(openStore(), p1->id, "T0");
    ASSERT_TRUE(series);
    EXPECT_EQ(storedColour(*series->photo(ABOSlot::frontalRest)), photoColour(1));
    const QList<PhotoRecord> tray = series->unassignedPhotos();
    ASSERT_EQ(tray.size(), 2);
    EXPECT_EQ(storedColour(tray[0]), photoColour(2));
    EXPECT_EQ(storedColour(tray[1]), photoColour(3));
    EXPECT_EQ(tray[1].crop, CropRect::full());
    const std::optional<Series> p2Series = seriesAt(openStore(), patientWithCode("P2")->id, "T0");
    EXPECT_EQ(storedColour(*p2Series->photo(ABOSlot::buccalLeft)), photoColour(4));
    // Counts the filled slot alone; the two photos in the tray add nothing.
    EXPECT_EQ(m_model->patients().patientProgress().value(p1->id).filled, 1);
}

// Scores like the stub, then spoils one photo's file, as a card pulled out between reading a photo
// and copying it would.
class SpoilingClassifier final : public SlotClassifier {
public:
    SpoilingClassifier(QHash<QRgb, SlotScores> scores, QRgb spoiled, QString path)
        : m_stub(std::move(scores))
        , m_spoiled(spoiled)
        , m_path(std::move(path))
    {
    }

    [[nodiscard]] SlotScores slotScores(const QImage& image) const override
    {
        // The centre pixel tells which photo this is. Its alpha is forced to opaque so that the
        // comparison with the spoiled colour depends on red, green and blue only.
        if ((image.pixel(image.width() / 2, image.height() / 2) | 0xFF000000u) == m_spoiled) {
            QFile file(m_path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write("gone") == 4);
        }
        // The scores come from the image already in memory, so the spoiled photo is still
        // classified and only the later copy meets the damaged file.
        return m_stub.slotScores(image);
    }

private:
    StubClassifier m_stub;
    QRgb m_spoiled;
    QString m_path;
};

TEST_F(FolderImport, APhotoThatCouldNotBeCopiedIsNotReportedAsKept)
{
    addPhoto("P1", "a.png", 1);
    const QString spoiled = addPhoto("P1", "b.png", 2);
    m_model->imports().setClassifier(
        std::make_shared<SpoilingClassifier>(QHash<QRgb, SlotScores>{{photoColour(1), {{ABOSlot::frontalRest, 0.9}}},
                                                                     {photoColour(2), {{ABOSlot::frontalRest, 0.8}}}},
                                             photoColour(2), spoiled));

    importCard();

    // Photo b lost frontalRest to a, 0.8 against 0.9, and was bound for the tray. As its copy
    // failed, it must move from the kept count to the unreadable one.
    EXPECT_EQ(m_model->alert(), "Imported 1 photo into 1 patient (1 new). 1 auto-sorted into slots. 1 couldn't be "
                                "read.");
    EXPECT_TRUE(seriesAt(openStore(), patientWithCode("P1")->id, "T0")->unassignedPhotos().isEmpty());
}

TEST_F(FolderImport, ASharedCodeMeansTheOlderPatientAndAlwaysStageT0)
{
    const QUuid older = addPatient(*m_model, "P1");
    const QUuid newer = addPatient(*m_model, "P1");
    // Puts the session at T1, so that an import following the stage on show instead of T0 would be
    // noticed.
    m_model->session().setStage(SeriesStage{"T1"});
    m_model->session().reloadSeries();
    useScores({{photoColour(1), {{ABOSlot::profileLeft, 0.9}}}});
    addPhoto("P1", "a.png", 1);
    // Answers the folder question in advance, as this test goes through the picker and not through
    // importCard().
    m_prompter.setFolderAnswer(outsideFile("card"));

    m_model->imports().bulkImportPickFolder();
    ASSERT_TRUE(waitUntil([this] { return !m_model->imports().bulkProgress(); }));

    EXPECT_EQ(m_model->alert(), "Imported 1 photo into 1 patient (0 new). 1 auto-sorted into slots.");
    const LibraryStore store = openStore();
    EXPECT_TRUE(seriesAt(store, older, "T0")->photo(ABOSlot::profileLeft));
    EXPECT_TRUE(seriesAt(store, newer, "T0")->photos.isEmpty());
    EXPECT_TRUE(seriesAt(store, newer, "T1")->photos.isEmpty());
    // CASE-1 and the two P1 patients; a fourth would mean that the import created one for a code
    // already in use.
    EXPECT_EQ(m_model->patients().listed().size(), 3);
}

TEST_F(FolderImport, AFolderWithoutImagesSaysSoAndStartsNothing)
{
    ASSERT_TRUE(QDir(outsideFile("card")).mkpath("P1"));
    writeUnreadable("card/P1/notes.txt");

    // Called without waiting: the alert has to be there as soon as the call returns.
    m_model->imports().bulkImport(outsideFile("card"));

    EXPECT_EQ(m_model->alert(), "No images found in that folder.");
    EXPECT_TRUE(m_progress.isEmpty());
}

TEST_F(FolderImport, TheSeriesOnShowTakesTheImportedPhotos)
{
    useScores({{photoColour(1), {{ABOSlot::frontalSmiling, 0.9}}}, {photoColour(2), {{ABOSlot::ceph, 0.9}}}});
    addPhoto("CASE-1", "a.png", 1);
    addPhoto("OTHER", "b.png", 2);

    // The user crops the new photo between the two groups.
    bool showedThePhoto = false;
    // Acts only at 1 of 2, when CASE-1's photo is filed and OTHER's is not. The other values, the
    // empty one included, differ from it and return early.
    QObject::connect(&m_model->imports(), &ImportController::bulkProgressChanged, m_model.get(), [&] {
        if (m_model->imports().bulkProgress() != WorkProgress{1, 2})
            return;
        showedThePhoto = m_model->session().series()->photo(ABOSlot::frontalSmiling).has_value();
        EXPECT_TRUE(m_model->photos().setCrop(ABOSlot::frontalSmiling, CropRect{0.0, 0.0, 0.5, 0.5}));
    });

    importCard();

    EXPECT_TRUE(showedThePhoto);
    // The crop must outlast the rest of the import; saving the series again from a copy older than
    // the crop would undo it.
    const std::optional<Series> stored = seriesAt(openStore(), m_patientID, "T0");
    ASSERT_TRUE(stored->photo(ABOSlot::frontalSmiling));
    EXPECT_EQ(stored->photo(ABOSlot::frontalSmiling)->crop, (CropRect{0.0, 0.0, 0.5, 0.5}));
}

} // namespace
} // namespace calipra::testing
