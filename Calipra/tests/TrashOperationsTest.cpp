/*
 * Checks what can become of patients in the trash: emptying it, restoring one patient, or deleting
 * one for good. Patients are added and trashed through the model, and the outcome is read both
 * from the model and from a separately opened store, so that the lists shown and the database have
 * to agree.
 */
#include "Calipra/tests/ModelFixture.h"

namespace calipra::testing {
namespace {

using TrashOperations = ModelTest;

TEST_F(TrashOperations, EmptyingTheTrashLeavesOtherClinicsTrashAlone)
{
    const auto model = startModel();
    const QUuid home = *model->session().activeClinicID();
    EXPECT_TRUE(model->patients().deletePatient(addPatient(*model, "A1")));
    EXPECT_TRUE(model->patients().deletePatient(addPatient(*model, "A2")));
    // The new clinic becomes the active one, so B1 is created and trashed there, and the count of
    // 1 leaves out A1 and A2.
    ASSERT_TRUE(model->clinics().addClinic("Other"));
    EXPECT_TRUE(model->patients().deletePatient(addPatient(*model, "B1")));
    EXPECT_EQ(model->trash().count(), 1);
    model->clinics().setActiveClinic(home);
    EXPECT_EQ(model->trash().count(), 2);
    EXPECT_EQ(codes(model->trash().trashedPatients()), QStringList({"A1", "A2"}));

    EXPECT_TRUE(model->trash().emptyTrash());

    EXPECT_EQ(model->trash().count(), 0);
    // The store's list spans the clinics, unlike the model's, so B1 shows up here although another
    // clinic is active.
    EXPECT_EQ(codes(openStore().trashedPatients()), QStringList({"B1"}));
}

TEST_F(TrashOperations, RestoringPutsThePatientBackInCreationOrder)
{
    const auto model = startModel();
    addPatient(*model, "A");
    // B is the middle one of three, so a restore that merely appended it would give A, C, B.
    const QUuid b = addPatient(*model, "B");
    addPatient(*model, "C");
    EXPECT_TRUE(model->patients().deletePatient(b));
    ASSERT_EQ(codes(model->patients().listed()), QStringList({"A", "C"}));

    EXPECT_TRUE(model->trash().restorePatient(b));

    EXPECT_EQ(codes(model->patients().listed()), QStringList({"A", "B", "C"}));
    EXPECT_EQ(model->trash().count(), 0);
    EXPECT_FALSE(openStore().allPatients()[1].deletedAt);
}

TEST_F(TrashOperations, PermanentDeletionRemovesEverySeriesAndPhotoFile)
{
    const auto model = startModel();
    const QUuid kept = addPatient(*model, "KEPT");
    const QUuid gone = addPatient(*model, "GONE");
    // This file must survive, which shows that the deletion stops at the patient it was asked for.
    const Series keptSeries = storeSeriesWithFiles(kept, "T1", {ABOSlot::frontalRest});
    const Series first = storeSeriesWithFiles(gone, "T1", {ABOSlot::frontalRest, ABOSlot::ceph});
    const Series second = storeSeriesWithFiles(gone, "T2", {ABOSlot::profileLeft});
    EXPECT_TRUE(model->patients().deletePatient(gone));
    // T1 holds two photos, but ceph does not count, so the best series gives 1.
    ASSERT_EQ(model->patients().patientProgress().value(gone).filled, 1) << "trashed patients keep their progress";

    EXPECT_TRUE(model->trash().permanentlyDelete(gone));

    for (const PhotoRecord& photo : first.photos + second.photos)
        EXPECT_FALSE(photoFileExists(photo));
    EXPECT_TRUE(photoFileExists(keptSeries.photos.first()));
    const LibraryStore store = openStore();
    EXPECT_TRUE(store.series(gone).isEmpty());
    EXPECT_TRUE(store.trashedPatients().isEmpty());
    EXPECT_FALSE(model->patients().patientProgress().contains(gone));
    EXPECT_EQ(codes(model->patients().listed()), QStringList({"KEPT"}));
}

} // namespace
} // namespace calipra::testing
