#include "Calipra/tests/PhotoTestSupport.h"
#include "Calipra/tests/SamplePhotos.h"

namespace calipra::testing {
namespace {

// Every photo file in the library belongs to a record: a file whose record goes, goes too.
class PhotoFiles : public PhotoModelTest {
protected:
    void SetUp() override
    {
        PhotoModelTest::SetUp();
        m_model->settings().setAutoCropOnImport(false);
    }
};

TEST_F(PhotoFiles, ReplacingASlotsPhotoDeletesTheReplacedFile)
{
    EXPECT_TRUE(m_model->imports().importImage(writePhoto("a.png", photoColour(0)), ABOSlot::buccalLeft));
    const PhotoRecord first = photoIn(ABOSlot::buccalLeft);

    EXPECT_TRUE(m_model->imports().importImage(writePhoto("b.png", photoColour(1)), ABOSlot::buccalLeft));

    EXPECT_EQ(storedFiles(), QStringList{photoIn(ABOSlot::buccalLeft).fileRef});
    EXPECT_FALSE(photoFileExists(first));
    EXPECT_TRUE(m_model->alert().isEmpty()) << m_model->alert().toStdString();
}

TEST_F(PhotoFiles, PurgingAPatientLeavesNoneOfItsFiles)
{
    // GIVEN a patient whose photos were replaced, anonymised and spread over two stages
    EXPECT_TRUE(m_model->imports().importImage(writePhoto("a.png", photoColour(0)), ABOSlot::buccalLeft));
    EXPECT_TRUE(m_model->imports().importImage(writePhoto("b.png", photoColour(1)), ABOSlot::buccalLeft));
    EXPECT_TRUE(m_model->imports().importImage(samplePhotos::path("astronaut.png"), ABOSlot::frontalRest));
    EXPECT_TRUE(m_model->photos().anonymise(ABOSlot::frontalRest));
    m_model->session().setStage(SeriesStage{"T1"});
    m_model->session().reloadSeries();
    EXPECT_TRUE(m_model->imports().importImage(writePhoto("c.png", photoColour(2)), ABOSlot::buccalRight));
    ASSERT_EQ(storedFiles().size(), 3);

    // WHEN it is trashed and purged
    EXPECT_TRUE(m_model->patients().deletePatient(m_patientID));
    EXPECT_TRUE(m_model->trash().permanentlyDelete(m_patientID));

    // THEN nothing of it is left for a backup to carry
    EXPECT_TRUE(storedFiles().isEmpty()) << storedFiles().join(' ').toStdString();
    EXPECT_TRUE(m_model->trash().trashedPatients().isEmpty());
}

TEST_F(PhotoFiles, AFileTwoRecordsShareStaysUntilTheLastGoes)
{
    EXPECT_TRUE(m_model->imports().importImage(writePhoto("a.png", photoColour(0)), ABOSlot::buccalLeft));
    const PhotoRecord shared = photoIn(ABOSlot::buccalLeft);
    // Another tool may have written a second record of the same file.
    Series copy{QUuid::createUuid(), m_patientID, SeriesStage{"T5"}, Timestamp::now(), QString(), {shared}};
    openStore().save(copy);

    EXPECT_TRUE(m_model->photos().removePhoto(ABOSlot::buccalLeft));

    EXPECT_TRUE(photoFileExists(shared));
}

TEST_F(PhotoFiles, ADeletionCutShortIsFinishedWhenTheLibraryIsNextOpened)
{
    EXPECT_TRUE(m_model->imports().importImage(writePhoto("a.png", photoColour(0)), ABOSlot::buccalLeft));
    EXPECT_TRUE(m_model->imports().importImage(writePhoto("b.png", photoColour(1)), ABOSlot::buccalRight));
    const QStringList files = storedFiles();
    ASSERT_EQ(files.size(), 2);
    // GIVEN the records went and the program died before the files did
    m_model.reset();
    openStore().deletePatient(m_patientID);
    EXPECT_EQ(storedFiles(), files);

    // WHEN the library is opened for changes again, THEN the files go
    m_model = startModel();
    EXPECT_TRUE(storedFiles().isEmpty()) << storedFiles().join(' ').toStdString();
    EXPECT_TRUE(openStore().deletedPhotoFiles().isEmpty());
}

TEST_F(PhotoFiles, DeletingAStageKeepsAFileAnotherStageStillNames)
{
    EXPECT_TRUE(m_model->imports().importImage(writePhoto("a.png", photoColour(0)), ABOSlot::buccalLeft));
    const PhotoRecord shared = photoIn(ABOSlot::buccalLeft);
    Series copy{QUuid::createUuid(), m_patientID, SeriesStage{"T5"}, Timestamp::now(), QString(), {shared}};
    openStore().save(copy);

    EXPECT_TRUE(m_model->stages().deleteStage("T0"));

    EXPECT_TRUE(photoFileExists(shared));
    EXPECT_TRUE(openStore().deletedPhotoFiles().isEmpty()) << "the note is done with";
}

} // namespace
} // namespace calipra::testing
