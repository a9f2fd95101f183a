/*
 * Checks the summary of the selected patient: title, subtitle, progress of the photos and kind of
 * stage. Each test changes a real model on a temporary library and reads the summary, which was
 * given the model once in the set-up and must follow it by its signals. Series are written
 * straight to the library's database and then reloaded, so a test can fill any slots without
 * importing image files.
 */
#include "Calipra/Views/sheet/PatientSummary.h"
#include "Calipra/App/LibraryLayout.h"
#include "GuiTestApplication.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

namespace calipra {
namespace {

// A model on a fresh library with one patient selected at T0.
class PatientSummaryTest : public testing::Test {
protected:
    void SetUp() override
    {
        ensureGuiApplication();
        ASSERT_TRUE(m_root.isValid());
        m_model = std::make_unique<AppModel>(m_root.filePath(QStringLiteral("Calipra")),
                                             m_root.filePath(QStringLiteral("settings.json")));
        EXPECT_TRUE(m_model->patients().addPatient(QStringLiteral("CASE-1")));
        // Adding a patient also selects it; the tests rely on this when they dereference the
        // selected id, patient and series.
        ASSERT_TRUE(m_model->session().selectedPatientID());
        m_summary.setModel(m_model.get());
    }

    // Replaces the T0 series on screen by one holding photos in the slots.
    void showSeriesWith(const QList<ABOSlot>& filled)
    {
        // Works on a copy that keeps the identity of the series, so saving replaces the stored one
        // rather than adding a second.
        Series series = *m_model->session().series();
        series.photos.clear();
        for (const ABOSlot slot : filled) {
            PhotoRecord photo;
            photo.id = QUuid::createUuid();
            photo.slot = slot;
            // Only the record is made and no such file is written, which is enough for counting
            // filled slots.
            photo.fileRef = photo.id.toString(QUuid::WithoutBraces) + QStringLiteral(".jpg");
            series.assign(photo);
        }
        // The save goes through a store of its own, past the session, so the session shows the new
        // photos only after the reload.
        LibraryStore(LibraryLayout::databasePath(m_model->session().dataDirectory())).save(series);
        m_model->session().reloadSeries();
    }

    // Declared first and so destroyed last, after the model that keeps its library and settings in
    // it.
    QTemporaryDir m_root;
    std::unique_ptr<AppModel> m_model;
    PatientSummary m_summary;
};

TEST_F(PatientSummaryTest, RadiographsCountNeitherForTheRingNorForThePhotosToGo)
{
    QSignalSpy seriesChanges(&m_summary, &PatientSummary::seriesChanged);
    showSeriesWith(
        {ABOSlot::frontalRest, ABOSlot::buccalLeft, ABOSlot::occlusalLower, ABOSlot::panoramic, ABOSlot::ceph});

    // At least one signal is needed; a reload may send more.
    EXPECT_GE(seriesChanges.count(), 1);
    EXPECT_TRUE(m_summary.hasSeries());
    // Five slots are filled, but the panoramic and the ceph are radiographs. That leaves 3 of the
    // 10 photo slots, with 10 − 3 = 7 to go.
    EXPECT_EQ(m_summary.filledPhotos(), 3);
    EXPECT_EQ(m_summary.photoSlotCount(), 10);
    EXPECT_EQ(m_summary.photosToGo(), 7);
    EXPECT_FALSE(m_summary.complete());
}

TEST_F(PatientSummaryTest, EveryPhotoSlotFilledIsCompleteWithoutRadiographs)
{
    showSeriesWith(ABOSlots::photoSlots());

    EXPECT_EQ(m_summary.filledPhotos(), 10);
    EXPECT_EQ(m_summary.photosToGo(), 0);
    EXPECT_TRUE(m_summary.complete());
}

TEST_F(PatientSummaryTest, WithoutAPatientThereIsNoTitleAndNoSeries)
{
    // Deleting the selected patient leaves none selected, and the summary must answer with empty
    // values.
    EXPECT_TRUE(m_model->patients().deletePatient(*m_model->session().selectedPatientID()));

    EXPECT_EQ(m_summary.title(), QString());
    EXPECT_EQ(m_summary.subtitle(), QString());
    EXPECT_FALSE(m_summary.hasSeries());
    EXPECT_EQ(m_summary.filledPhotos(), 0);
    EXPECT_FALSE(m_summary.complete());
}

TEST_F(PatientSummaryTest, TitleAndSubtitleFollowAnEdit)
{
    EXPECT_EQ(m_summary.title(), QStringLiteral("CASE-1"));
    EXPECT_EQ(m_summary.subtitle(), QString());
    QSignalSpy patientChanges(&m_summary, &PatientSummary::patientChanged);

    // The name takes the place of the code as title, though the code stays the same. The note goes
    // into the subtitle behind a memo symbol.
    EXPECT_TRUE(m_model->patients().updatePatient(*m_model->patients().selectedPatient(), QStringLiteral("CASE-1"),
                                                  QStringLiteral("Anna"), QStringLiteral("Class II"), std::nullopt));

    EXPECT_GE(patientChanges.count(), 1);
    EXPECT_EQ(m_summary.title(), QStringLiteral("Anna"));
    EXPECT_EQ(m_summary.subtitle(), QStringLiteral("\U0001F4DD Class II"));
}

// Glyph 0 is a font's "missing" box: the memo symbol must come from an installed font instead.
TEST_F(PatientSummaryTest, EveryCharacterOfTheSubtitleHasAGlyph)
{
    EXPECT_TRUE(m_model->patients().updatePatient(*m_model->patients().selectedPatient(), QStringLiteral("CASE-1"),
                                                  QString(), QStringLiteral("Class II"), Timestamp{1.27e9}));
    // Without the symbol in the text the glyph check below would prove nothing about it.
    ASSERT_TRUE(m_summary.subtitle().contains(QStringLiteral("\U0001F4DD")));

    // The layout picks fallback fonts for characters the default font lacks. It yields a run for
    // each font used, so all the runs are checked.
    QTextLayout layout(m_summary.subtitle(), QGuiApplication::font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_FALSE(runs.isEmpty());
    for (const QGlyphRun& run : runs) {
        for (const quint32 glyph : run.glyphIndexes())
            EXPECT_NE(glyph, 0U) << "no glyph in " << run.rawFont().familyName().toStdString();
    }
}

TEST_F(PatientSummaryTest, OnlyTheAddedStagesAreNotPredefined)
{
    EXPECT_TRUE(m_summary.stagePredefined());
    m_model->session().setStage(SeriesStage::t2());
    EXPECT_TRUE(m_summary.stagePredefined());
    // Created after the move to T2, so only the signal of the added stage is counted.
    QSignalSpy stageChanges(&m_summary, &PatientSummary::stageChanged);

    // Adding a stage also switches to it: the session moves from T2 to the new T3.
    EXPECT_TRUE(m_model->stages().addStage());

    EXPECT_EQ(m_model->session().stage().rawValue, QStringLiteral("T3"));
    EXPECT_EQ(stageChanges.count(), 1);
    EXPECT_FALSE(m_summary.stagePredefined());
}

} // namespace
} // namespace calipra
