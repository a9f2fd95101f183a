/*
 * Checks what the application model makes of its data folder and settings as it starts: an empty
 * place, a library without clinics, stored preferences, a file that cannot be opened as a
 * database, and read-only access. A test first writes what start-up should find, through the
 * store, the settings or raw SQL, and only then starts the model, since the reading happens during
 * the start. It then compares the controllers with the stored state. Some tests start a further
 * model on the same folder to learn what really was saved.
 */
#include "Calipra/tests/ModelFixture.h"

#include "Calipra/App/GuideColor.h"
#include "CalipraKit/Records/Uuid.h"
#include "CalipraKit/Store/StoreError.h"

#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>

namespace calipra::testing {
namespace {

using StartUp = ModelTest;

// Builds the patient in memory only; the caller saves it. Without a clinic ID it stands for a
// patient stored before clinics existed.
Patient storedPatient(const QString& code, double createdAt, std::optional<QUuid> clinicID)
{
    return Patient{QUuid::createUuid(), code,         std::nullopt, Timestamp{createdAt}, QString(), std::nullopt,
                   QString(),           std::nullopt, clinicID};
}

// Builds a series with one photo record for each slot in the list. Nothing is stored until the
// caller saves it.
Series storedSeries(const QUuid& patientID, const QString& stage, const QList<ABOSlot>& filled, double date)
{
    Series series{QUuid::createUuid(), patientID, SeriesStage{stage}, Timestamp{date}, QString(), {}};
    for (const ABOSlot slot : filled)
        series.assign(photoRecord(slot));
    return series;
}

// Nothing is prepared, so the start alone has to create the folders, the database and the clinic.
// A read-only start on the same empty place, tested further down, must create none of them.
TEST_F(StartUp, FirstLaunchCreatesTheLibraryWithOneActiveClinic)
{
    const auto model = startModel();

    EXPECT_TRUE(QFileInfo(dataDirectory()).isDir());
    EXPECT_TRUE(QFileInfo(LibraryLayout::photoDirectory(dataDirectory())).isDir());
    EXPECT_TRUE(QFileInfo::exists(LibraryLayout::databasePath(dataDirectory())));
    ASSERT_EQ(model->clinics().clinics().size(), 1);
    EXPECT_EQ(model->clinics().clinics().first().name, "My clinic");
    EXPECT_EQ(model->session().activeClinicID(), model->clinics().clinics().first().id);
    EXPECT_EQ(model->clinics().clinicName(), "My clinic");
    // Read through a separate store, which shows that the clinic was saved and is not just held by
    // the model.
    EXPECT_EQ(openStore().allClinics(), model->clinics().clinics());
    EXPECT_TRUE(model->patients().listed().isEmpty());
    EXPECT_FALSE(model->session().selectedPatientID());
    EXPECT_EQ(model->session().stage(), SeriesStage::t0());
    // With no patient selected there is no series, although a current stage and the default stages
    // are already on offer.
    EXPECT_FALSE(model->session().series());
    EXPECT_EQ(labels(model->session().displayStages()), QStringList({"T0", "T1", "T2"}));
    EXPECT_EQ(model->trash().count(), 0);
    EXPECT_TRUE(model->patients().patientProgress().isEmpty());
    EXPECT_TRUE(model->alert().isEmpty());
    EXPECT_FALSE(model->imports().bulkProgress());
    EXPECT_FALSE(model->exports().batchProgress());
    EXPECT_TRUE(model->session().lastOutcome().succeeded());
    // Choosing the active clinic at start-up is no switch by the user, so nothing is stored.
    EXPECT_FALSE(openSettings()->contains("activeClinicID"));
}

TEST_F(StartUp, LibraryFromBeforeClinicsMovesIntoAClinicNamedFromTheSettings)
{
    QList<Patient> legacy;
    {
        // The scope ends this store's life before the model starts on the same library.
        LibraryStore store = openStore();
        for (int index = 0; index < 3; ++index) {
            legacy.append(storedPatient(QStringLiteral("P%1").arg(index), 100.0 + index, std::nullopt));
            store.save(legacy.last());
        }
        // P1 goes to the trash so that the move into the clinic is tested on trashed patients as
        // well as listed ones.
        store.trashPatient(legacy[1].id, Timestamp{500.0});
    }
    openSettings()->setValue("clinicName", "North");
    // The unequal sides, 8 by 4, let the size check below recognise this very picture after it has
    // moved.
    ASSERT_TRUE(QImage(8, 4, QImage::Format_RGB32).save(LibraryLayout::legacyClinicLogoPath(dataDirectory()), "PNG"));

    const auto model = startModel();

    ASSERT_EQ(model->clinics().clinics().size(), 1);
    const Clinic north = model->clinics().clinics().first();
    EXPECT_EQ(north.name, "North");
    const LibraryStore store = openStore();
    // Joining the two lists brings P1 into the check along with P0 and P2.
    for (const Patient& patient : store.allPatients() + store.trashedPatients())
        EXPECT_EQ(patient.clinicID, north.id) << patient.code.toStdString();
    EXPECT_EQ(codes(model->patients().listed()), QStringList({"P0", "P2"}));
    EXPECT_EQ(codes(model->trash().trashedPatients()), QStringList({"P1"}));
    // The logo is moved and not merely copied: the old path is empty afterwards, and the new path
    // depends on the clinic's ID.
    EXPECT_FALSE(QFileInfo::exists(LibraryLayout::legacyClinicLogoPath(dataDirectory())));
    EXPECT_TRUE(QFileInfo::exists(LibraryLayout::clinicLogoPath(dataDirectory(), north.id)));
    ASSERT_TRUE(model->clinics().clinicLogo());
    EXPECT_EQ(model->clinics().clinicLogo()->size(), QSize(8, 4));

    // The set-up runs once: a later start finds the clinic and creates none.
    EXPECT_EQ(startModel()->clinics().clinics(), QList<Clinic>{north});
}

TEST_F(StartUp, StoredActiveClinicCountsOnlyWhileItExists)
{
    QUuid oldest;
    QUuid second;
    {
        const auto model = startModel();
        oldest = model->clinics().clinics().first().id;
        ASSERT_TRUE(model->clinics().addClinic("Second"));
        // Adding a clinic also makes it the active one, so its ID can be read from the session.
        second = *model->session().activeClinicID();
    }
    // A new model knows the choice only from the settings, so this shows that adding the clinic
    // stored it.
    EXPECT_EQ(startModel()->session().activeClinicID(), second);

    // A newly made ID matches no clinic. Start-up must then fall back to the oldest clinic and not
    // keep an ID that leads nowhere.
    openSettings()->setValue("activeClinicID", uuidText(QUuid::createUuid()));
    EXPECT_EQ(startModel()->session().activeClinicID(), oldest);
}

TEST_F(StartUp, SelectingAPatientCreatesAndSavesTheSeriesOfTheCurrentStage)
{
    const auto model = startModel();
    addPatient(*model, "FIRST");
    const Patient patient = storedPatient("LATER", 4e9, model->session().activeClinicID());
    LibraryStore store = openStore();
    store.save(patient);
    store.save(storedSeries(patient.id, "T1", {ABOSlot::frontalRest}, 10.0));
    // The patient was saved past the model, which has to read its list again before the patient
    // can be clicked.
    model->patients().reload();

    // The stage is chosen before the click. The patient has a series at T1 only, so the selection
    // finds nothing at T2 and has to create it.
    model->session().setStage(SeriesStage::t2());
    model->patients().clickPatient(patient.id);

    const std::optional<Series> created = seriesAt(store, patient.id, "T2");
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->photos.isEmpty());
    EXPECT_TRUE(created->notes.isEmpty());
    EXPECT_EQ(model->session().series(), created);
    EXPECT_EQ(labels(model->session().displayStages()), QStringList({"T0", "T1", "T2"}));

    // T1 and the new T2 make two series. A third would mean that clicking again had created a
    // duplicate.
    model->patients().clickPatient(patient.id);
    EXPECT_EQ(store.series(patient.id).size(), 2) << "a second selection reuses the series";
}

TEST_F(StartUp, ProgressKeepsEachPatientsBestSeriesAndCountsPhotographicSlotsOnly)
{
    // Holds the radiograph slots too, so a count that included them would exceed the 10 expected
    // for the complete patient.
    QList<ABOSlot> everySlot = ABOSlots::allCases();
    const Patient complete = storedPatient("COMPLETE", 1.0, std::nullopt);
    const Patient partial = storedPatient("PARTIAL", 2.0, std::nullopt);
    const Patient trashed = storedPatient("TRASHED", 3.0, std::nullopt);
    {
        LibraryStore store = openStore();
        for (const Patient& patient : {complete, partial, trashed})
            store.save(patient);
        store.save(storedSeries(complete.id, "T0", everySlot, 10.0));
        // This series has the later date but only two photographic slots, as the ceph does not
        // count. The expected 10 therefore shows that the fullest series wins, not the latest.
        store.save(storedSeries(complete.id, "T1", {ABOSlot::frontalRest, ABOSlot::ceph, ABOSlot::buccalLeft}, 11.0));
        // The panoramic and the ceph drop out, which leaves the profile: 3 - 2 = 1.
        store.save(storedSeries(partial.id, "T0", {ABOSlot::panoramic, ABOSlot::ceph, ABOSlot::profileLeft}, 12.0));
        store.save(storedSeries(trashed.id, "T3", {ABOSlot::frontalRest, ABOSlot::frontalSmiling}, 13.0));
        store.trashPatient(trashed.id, Timestamp{20.0});
    }

    const auto model = startModel();

    EXPECT_EQ(model->patients().patientProgress().value(complete.id), (PatientProgress{10, true}));
    EXPECT_EQ(model->patients().patientProgress().value(partial.id), (PatientProgress{1, false}));
    // A patient in the trash keeps a progress entry, here for its two frontal photos.
    EXPECT_EQ(model->patients().patientProgress().value(trashed.id), (PatientProgress{2, false}));
}

// One start with prepared settings: the raw values written beforehand and what the settings
// controller must then report.
struct StoredPreferences {
    const char* description;
    QVariantMap stored;
    PreferenceValues expected;

    friend void PrintTo(const StoredPreferences& testCase, std::ostream* stream) { *stream << testCase.description; }
};

class PreferenceReading : public ModelTest, public ::testing::WithParamInterface<StoredPreferences> { };

TEST_P(PreferenceReading, TakesOnlyValuesOfTheRightType)
{
    {
        // The scope lets go of this settings object before the model reads the same values.
        const auto settings = openSettings();
        for (auto entry = GetParam().stored.cbegin(); entry != GetParam().stored.cend(); ++entry)
            settings->setValue(entry.key(), entry.value());
    }
    const auto model = startModel();
    const PreferenceValues& expected = GetParam().expected;
    EXPECT_EQ(model->settings().autoCropOnImport(), expected.autoCropOnImport);
    EXPECT_EQ(model->settings().anonymiseOnExport(), expected.anonymiseOnExport);
    EXPECT_DOUBLE_EQ(model->settings().extraoralRatio(), expected.extraoralRatio);
    EXPECT_DOUBLE_EQ(model->settings().intraoralRatio(), expected.intraoralRatio);
    EXPECT_DOUBLE_EQ(model->settings().slotPhotoHeight(), expected.slotPhotoHeight);
    EXPECT_EQ(model->settings().guideColorName(), expected.guideColorName);
    EXPECT_EQ(model->settings().brandingEnabled(), expected.brandingEnabled);
    EXPECT_EQ(model->settings().exportLandscape(), expected.exportLandscape);
    EXPECT_EQ(model->settings().paperSize(), expected.paperSize);
}

// The "wrongTypes" row expects the default throughout. QVariant would readily turn "1.5" into a
// number or 1 into true, so the type has to be checked before the value is converted. The
// "rightTypes" row marks what is still accepted: the integer 200 serves as the height 200.0, and
// "letter" is reported in the known spelling "Letter".
INSTANTIATE_TEST_SUITE_P(
    StartUp, PreferenceReading,
    ::testing::Values(StoredPreferences{"absent", {}, PreferenceValues{}},
                      StoredPreferences{"wrongTypes",
                                        {{"autoCropOnImport", "false"},
                                         {"anonymiseOnExport", 1},
                                         {"extraoralRatio", true},
                                         {"intraoralRatio", "1.5"},
                                         {"slotPhotoHeight", "200"},
                                         {"guideColorName", 3},
                                         {"brandingEnabled", 0},
                                         {"exportLandscape", "true"},
                                         // A paper the application does not know reads as the default.
                                         {"paperSize", "A5"}},
                                        PreferenceValues{}},
                      StoredPreferences{"rightTypes",
                                        {{"autoCropOnImport", false},
                                         {"anonymiseOnExport", true},
                                         {"extraoralRatio", 0.8},
                                         {"intraoralRatio", 1.5},
                                         {"slotPhotoHeight", 200},
                                         {"guideColorName", "Pink"},
                                         {"brandingEnabled", false},
                                         {"exportLandscape", true},
                                         {"paperSize", "letter"}},
                                        PreferenceValues{false, true, 0.8, 1.5, 200.0, "Pink", false, true, "Letter"}}),
    ByDescription());

TEST_F(StartUp, PreferenceSettersStoreAtOnceAndNotifyOnlyOnChange)
{
    const auto model = startModel();
    QSignalSpy heightChanged(&model->settings(), &SettingsController::slotPhotoHeightChanged);
    QSignalSpy colorChanged(&model->settings(), &SettingsController::guideColorNameChanged);

    // 172 is already the height in effect, so setting it again must not notify. The change to 230
    // then gives the single signal counted below.
    model->settings().setSlotPhotoHeight(172.0);
    EXPECT_EQ(heightChanged.count(), 0);
    model->settings().setSlotPhotoHeight(230.0);
    model->settings().setGuideColorName("Teal");
    model->settings().setAnonymiseOnExport(true);
    EXPECT_EQ(heightChanged.count(), 1);
    EXPECT_EQ(colorChanged.count(), 1);
    EXPECT_EQ(model->settings().guideColor(), GuideColor::named("Teal"));

    // The first model is still alive here, so the values can have reached the second only if each
    // setter stored them at once and did not wait for the model to close.
    const auto restarted = startModel();
    EXPECT_DOUBLE_EQ(restarted->settings().slotPhotoHeight(), 230.0);
    EXPECT_EQ(restarted->settings().guideColorName(), "Teal");
    EXPECT_TRUE(restarted->settings().anonymiseOnExport());

    // A name that matches no guide colour is shown as Neutral.
    restarted->settings().setGuideColorName("Mauve");
    EXPECT_EQ(restarted->settings().guideColor(), GuideColor::named("Neutral"));
}

TEST_F(StartUp, UnopenableDatabaseStopsTheStartWithItsReason)
{
    // A folder where the database file should be makes the file unopenable. A stand-in library
    // in memory would lose every change made in it.
    ASSERT_TRUE(QDir().mkpath(LibraryLayout::databasePath(dataDirectory())));

    // Only the exception matters, so the cast drops the result openly.
    EXPECT_THROW(static_cast<void>(startModel()), StoreError);
}

TEST_F(StartUp, DatabaseThatIsNoDatabaseStopsTheStartAsDamaged)
{
    // No model or store has run in this test, so the folder has to be made before a file can be
    // written into it.
    QDir().mkpath(dataDirectory());
    QFile file(LibraryLayout::databasePath(dataDirectory()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The content matters: SQLite takes an empty file for a new database, while 4096 bytes of "x"
    // lack the header it looks for.
    file.write(QByteArray(4096, 'x'));
    file.close();

    // Damage must be reported alike with write access and without it. The model is constructed
    // directly because startModel() takes no access argument.
    for (const LibraryAccess& access : {LibraryAccess::readWrite(), LibraryAccess::readOnly("Held.")}) {
        try {
            AppModel model(dataDirectory(), settingsFile(), &m_prompter, access);
            // Unlike FAIL(), this does not leave the test, so the second kind of access is still
            // tried.
            ADD_FAILURE() << "a file that is no database opened";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.kind(), StoreError::Kind::damaged) << error.what();
            // The message has to name the file, so that the reader learns which one is damaged.
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(LibraryLayout::databasePath(dataDirectory())))
                << error.what();
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains("damaged")) << error.what();
        }
    }
}

// A window on view only, or a reading command, before the first start: nothing to show, nothing
// made up, nothing created.
TEST_F(StartUp, ReadOnlyStartOnAMissingFolderShowsAnEmptyLibraryAndCreatesNothing)
{
    const AppModel model(dataDirectory(), settingsFile(), &m_prompter, LibraryAccess::readOnly("Held."));

    EXPECT_TRUE(model.patients().listed().isEmpty());
    EXPECT_TRUE(model.clinics().clinics().isEmpty()) << "no clinic made up";
    EXPECT_TRUE(model.alert().isEmpty()) << model.alert().toStdString();
    // Not even the folder may appear, which rules out a database or photo folder inside it as
    // well.
    EXPECT_FALSE(QFileInfo::exists(dataDirectory()));
}

// The first release's tables, which a reader sets up in memory only.
TEST_F(StartUp, ReadOnlyStartOnAnOldSchemaShowsItsPatientsAndLeavesTheFileAsItWas)
{
    QDir().mkpath(dataDirectory());
    // This table has no clinic column, and there is no table for series at all. The reader has to
    // supply both without writing to the file.
    runSqlite("CREATE TABLE patients (id TEXT PRIMARY KEY, code TEXT NOT NULL, displayName TEXT, "
              "createdAt DOUBLE NOT NULL);"
              "INSERT INTO patients VALUES ('5a3c1e44-2b9f-4c61-9e0a-1f2d3c4b5a69', 'OLD1', 'Old', 1.0);");
    // Joins the definitions of everything in the database into one text. Any table or column added
    // on disk would change it, so comparing it again at the end shows whether the schema was
    // upgraded in the file.
    const QString schema = runSqlite("SELECT group_concat(sql, ';') FROM sqlite_master");

    AppModel model(dataDirectory(), settingsFile(), &m_prompter, LibraryAccess::readOnly("Held."));
    // On an empty list, value(0) gives a default patient where first() would be undefined, so a
    // failure shows up in the checks below and not as a crash.
    model.patients().clickPatient(model.patients().listed().value(0).id);

    EXPECT_EQ(codes(model.patients().listed()), QStringList{"OLD1"});
    // The old file holds no series, so the one shown for the clicked patient is an empty one that
    // exists in memory only.
    ASSERT_TRUE(model.session().series());
    EXPECT_TRUE(model.session().series()->photos.isEmpty());
    EXPECT_TRUE(model.alert().isEmpty()) << model.alert().toStdString();
    EXPECT_EQ(runSqlite("SELECT group_concat(sql, ';') FROM sqlite_master"), schema);
}

} // namespace
} // namespace calipra::testing
