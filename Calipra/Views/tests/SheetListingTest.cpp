/*
 * Checks that the sheet's maps of photo records and slot ratios follow the application model. Each
 * test spies on the change signal, changes the model and reads the map again by slot name.
 */
#include "Calipra/Views/sheet/SheetListing.h"
#include "Calipra/tests/ModelFixture.h"

#include <QSignalSpy>

namespace calipra::testing {
namespace {

class SheetListingTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_model = startModel();
        m_listing.setModel(m_model.get());
    }

    std::unique_ptr<AppModel> m_model;
    SheetListing m_listing;
};

TEST_F(SheetListingTest, RecordsFollowTheSeriesOnShow)
{
    EXPECT_TRUE(m_listing.records().isEmpty());
    const QUuid patientID = addPatient(*m_model, "CASE-1");
    const Series stored = storeSeriesWithFiles(patientID, "T1", {ABOSlot::profileLeft, ABOSlot::ceph});
    QSignalSpy recordsChanged(&m_listing, &SheetListing::recordsChanged);
    m_model->setStage(SeriesStage{"T1"});
    m_model->reloadSeries();
    // Setting the stage and reloading may each announce a change, so the exact number is left
    // open.
    EXPECT_GE(recordsChanged.count(), 1);
    const QVariantMap records = m_listing.records();
    // A QVariantMap sorts its keys, so ceph comes first although it was stored second. Empty slots
    // have no key.
    EXPECT_EQ(records.keys(), (QStringList{"ceph", "profileLeft"}));
    EXPECT_EQ(records.value("ceph").toMap().value("fileRef"), stored.photo(ABOSlot::ceph)->fileRef);
}

TEST_F(SheetListingTest, RatiosFollowThePreferencesExceptForRadiographs)
{
    QSignalSpy ratiosChanged(&m_listing, &SheetListing::ratiosChanged);
    // Read before the changes, to compare with afterwards; the fixed ratio itself need not be
    // known here.
    const double panoramic = m_listing.ratios().value("panoramic").toDouble();
    m_model->setExtraoralRatio(1.25);
    m_model->setIntraoralRatio(1.5);
    EXPECT_EQ(ratiosChanged.count(), 2);
    const QVariantMap ratios = m_listing.ratios();
    EXPECT_DOUBLE_EQ(ratios.value("profileLeft").toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(ratios.value("occlusalLower").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(ratios.value("panoramic").toDouble(), panoramic);
}

} // namespace
} // namespace calipra::testing
