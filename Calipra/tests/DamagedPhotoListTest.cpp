/*
 * Checks how the app treats a stage whose stored photo list can no longer be parsed: it is shown
 * as damaged, changes to it are refused with one message, and its text and photo files stay as
 * they were. The fixture imports photos through a running model, damages the stored JSON by SQL
 * and starts a new model on it. Tests then compare the stored text with a copy taken right after
 * the damage.
 */
#include "Calipra/tests/PhotoTestSupport.h"

#include <functional>

namespace calipra::testing {
namespace {

const QString kDamaged = QStringLiteral("This stage's photo list is damaged; `calipra-cli check` can repair it");

struct SeriesChange {
    std::string description;
    std::function<Outcome(AppModel&, const QString& newPhoto)> change;
};

// Three photos at T0, then five bytes cut off the stored list by another tool, and the window
// started again on it.
class DamagedListModel : public PhotoModelTest {
protected:
    void SetUp() override
    {
        PhotoModelTest::SetUp();
        m_model->settings().setAutoCropOnImport(false);
        for (const ABOSlot slot : {ABOSlot::frontalRest, ABOSlot::buccalRight, ABOSlot::buccalLeft})
            ASSERT_TRUE(m_model->imports().importImage(writePhoto(rawValue(slot) + ".png", photoColour(1)), slot));
        // The model is closed before the SQL runs and built again afterwards, so what it shows
        // comes from the cut text and not from a list it already held.
        m_model.reset();
        // The cut takes the array's closing bracket with it, so the JSON no longer parses, while
        // the first record stays whole.
        runSqlite("UPDATE series SET photosJSON = substr(photosJSON, 1, length(photosJSON) - 5)");
        m_stored = storedText();
        m_model = startModel();
        m_model->patients().clickPatient(m_patientID);
    }

    [[nodiscard]] QString storedText() const { return runSqlite("SELECT hex(photosJSON) FROM series"); }

    // Hex of the damaged list, taken before the restart, so that a rewrite during loading would
    // show too.
    QString m_stored;
};

class DamagedPhotoList : public DamagedListModel, public ::testing::WithParamInterface<SeriesChange> { };

TEST_P(DamagedPhotoList, IsShownAsDamagedAndEveryChangeToItsPhotosIsRefused)
{
    ASSERT_TRUE(m_model->session().series()->photoListDamaged);
    EXPECT_EQ(m_model->photos().seriesDamage(), kDamaged);
    const QString newPhoto = writePhoto("new.png", photoColour(4));
    // Counted after new.png is written, so only files that the change itself adds or removes can
    // alter the number.
    const int filesBefore = static_cast<int>(QDir(LibraryLayout::photoDirectory(dataDirectory())).count());

    const Outcome outcome = GetParam().change(*m_model, newPhoto);

    EXPECT_EQ(outcome.status(), Outcome::Status::refused);
    EXPECT_EQ(outcome.message(), kDamaged);
    EXPECT_EQ(m_model->alert(), kDamaged);
    EXPECT_EQ(storedText(), m_stored) << "the damaged list is byte for byte as it was";
    EXPECT_EQ(runSqlite("SELECT count(*) FROM series"), "1") << "no second series at the stage";
    EXPECT_EQ(QDir(LibraryLayout::photoDirectory(dataDirectory())).count(), filesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    EveryChange, DamagedPhotoList,
    ::testing::Values(
        SeriesChange{"importImage",
                     [](AppModel& m, const QString& photo) { return m.imports().importImage(photo, ABOSlot::ceph); }},
        SeriesChange{"autoSort",
                     [](AppModel& m, const QString& photo) {
                         // The return value is dropped; the refusal is read from the session's
                         // last outcome instead.
                         static_cast<void>(m.imports().autoSort(QStringList{photo}));
                         return m.session().lastOutcome();
                     }},
        SeriesChange{"renameStage", [](AppModel& m, const QString&) { return m.stages().renameStage("T0", "Start"); }},
        SeriesChange{"deleteStage", [](AppModel& m, const QString&) { return m.stages().deleteStage("T0"); }}),
    ByDescription{});

TEST_F(DamagedListModel, ASeriesThatReadsWellIsNotMarked)
{
    m_model.reset();
    runSqlite("UPDATE series SET photosJSON = '[]'");
    m_model = startModel();
    m_model->patients().clickPatient(m_patientID);
    EXPECT_FALSE(m_model->session().series()->photoListDamaged);
    EXPECT_TRUE(m_model->photos().seriesDamage().isEmpty());
}

// The file of a record that can no longer be read may still be that record's only trace: a change
// elsewhere that gives up a file of the same name leaves it.
TEST_F(DamagedListModel, AFileNamedInTheDamagedListIsNotDeletedAsUnused)
{
    const QString damagedText = QString::fromUtf8(QByteArray::fromHex(m_stored.toUtf8()));
    // Takes what follows the first fileRef key and cuts it at the next quote:
    // "fileRef":"a.png","x" gives a.png.
    const QString fileRef = damagedText.section("\"fileRef\":\"", 1, 1).section('"', 0, 0);
    ASSERT_FALSE(fileRef.isEmpty());
    Series later{QUuid::createUuid(), m_patientID, SeriesStage{"T1"}, Timestamp::now(), QString(), {}};
    PhotoRecord sameFile = photoRecord(ABOSlot::ceph);
    sameFile.fileRef = fileRef;
    later.assign(sameFile);
    openStore().save(later);

    m_model->patients().clickPatient(m_patientID);
    // T1 holds the only readable record of the file. Deleting that stage must still leave the
    // file, because T0's damaged text names it.
    ASSERT_TRUE(m_model->stages().deleteStage("T1"));

    EXPECT_TRUE(photoFileExists(sameFile));
    EXPECT_EQ(storedText(), m_stored);
}

} // namespace
} // namespace calipra::testing
