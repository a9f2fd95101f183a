/*
 * Checks what `patients list` prints, as text and as JSON, for the active clinic's live and
 * trashed patients. The fixture builds one library through commands and direct SQL and leaves
 * Branch active, so a test about the first clinic must switch to it beforehand. Expected ids are
 * read back from the database rather than written out. The last test does without the fixture,
 * since it needs a data directory that does not exist yet.
 */
#include "CliLibrary.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Two clinics, patients created out of code order, with names and groups, one trashed, one of the
// other clinic and one from before clinics (no clinic: every clinic lists it).
class PatientList : public CliLibrary {
protected:
    void SetUp() override
    {
        CliLibrary::SetUp();
        // The lists are expected in this order; sorted by code, A1 would come before Z9.
        for (const char* code : {"Z9", "A1", "M5", "T3", "OLD"})
            succeed({"patients", "add", code});
        succeed({"patients", "edit", "Z9", "--name", "Zoë Ärger"});
        succeed({"patients", "edit", "M5", "--name", "Mia Maier", "--notes", "crossbite"});
        succeed({"patients", "group", "Retention", "Z9", "M5"});
        succeed({"patients", "trash", "T3"});
        EXPECT_EQ(query("UPDATE patients SET clinicID = NULL WHERE code = 'OLD'"), "");
        succeed({"clinics", "add", "Branch"});
        // `patients add` is given no clinic, so Branch has to be active before B1 and B2 are made.
        succeed({"clinics", "use", "Branch"});
        succeed({"patients", "add", "B1"});
        succeed({"patients", "add", "B2"});
        succeed({"patients", "trash", "B2"});
    }
};

TEST_F(PatientList, ListsTheActiveClinicsLiveOrTrashedPatientsInCreationOrder)
{
    // Each line is code, name and group with tabs between, a missing one left blank. OLD comes
    // first because it was added before B1.
    EXPECT_EQ(succeed({"patients", "list"}), "OLD\t\t\nB1\t\t\n");
    EXPECT_EQ(succeed({"patients", "list", "--trash"}), "B2\t\t\n");
    // Branch was added later, so the oldest createdAt finds the clinic that the first five
    // patients were made in.
    const QString firstClinic = query("SELECT name FROM clinics ORDER BY createdAt LIMIT 1");
    succeed({"clinics", "use", firstClinic});
    EXPECT_EQ(succeed({"patients", "list"}), "Z9\tZoë Ärger\tRetention\nA1\t\t\nM5\tMia Maier\tRetention\nOLD\t\t\n");
    EXPECT_EQ(succeed({"patients", "list", "--trash"}), "T3\t\t\n");
}

TEST_F(PatientList, AClinicWrittenInLowerCaseByAnotherToolIsStillTheSameClinic)
{
    EXPECT_EQ(query("UPDATE patients SET clinicID = lower(clinicID) WHERE code = 'B1'"), "");
    EXPECT_EQ(succeed({"patients", "list"}), "OLD\t\t\nB1\t\t\n");
    EXPECT_EQ(parseJson(succeed({"patients", "list", "--json"}).toUtf8()).array().size(), 2);
}

TEST_F(PatientList, JsonHoldsEveryFieldOfEachListedPatient)
{
    const QString firstClinic = query("SELECT name FROM clinics ORDER BY createdAt LIMIT 1");
    succeed({"clinics", "use", firstClinic});
    const QJsonArray listed = parseJson(succeed({"patients", "list", "--json"}).toUtf8()).array();
    QStringList codes;
    for (const QJsonValue& patient : listed)
        codes.append(patient.toObject()["code"].toString());
    EXPECT_EQ(codes, QStringList({"Z9", "A1", "M5", "OLD"}));
    // Stops here when the count is off, because the fixed positions below (2 for M5, 3 for OLD)
    // depend on it.
    ASSERT_EQ(listed.size(), 4);
    const QJsonObject mia = listed[2].toObject();
    // QJsonObject returns its keys sorted, so the expected names are alphabetical. Fields without
    // a value must be there too, as null.
    EXPECT_EQ(mia.keys(), QStringList({"clinicID", "code", "createdAt", "dateOfBirth", "deletedAt", "displayName",
                                       "group", "id", "notes"}));
    EXPECT_EQ(mia["id"].toString(), query("SELECT id FROM patients WHERE code = 'M5'"));
    EXPECT_EQ(mia["clinicID"].toString(), query("SELECT clinicID FROM patients WHERE code = 'M5'"));
    EXPECT_EQ(mia["displayName"].toString(), "Mia Maier");
    EXPECT_EQ(mia["notes"].toString(), "crossbite");
    EXPECT_EQ(mia["group"].toString(), "Retention");
    EXPECT_TRUE(mia["deletedAt"].isNull());
    EXPECT_TRUE(mia["dateOfBirth"].isNull());
    EXPECT_TRUE(listed[3].toObject()["clinicID"].isNull());

    const QJsonArray trashed = parseJson(succeed({"patients", "list", "--trash", "--json"}).toUtf8()).array();
    ASSERT_EQ(trashed.size(), 1);
    EXPECT_EQ(trashed[0].toObject()["code"].toString(), "T3");
    EXPECT_FALSE(trashed[0].toObject()["deletedAt"].toString().isEmpty());
}

TEST(PatientListOfNoLibrary, IsEmptyAndCreatesNothing)
{
    QTemporaryDir root;
    const QString library = root.filePath("library");
    const CliResult text = runCli({"--data-dir", library, "--settings", root.filePath("s.json"), "patients", "list"});
    EXPECT_EQ(text.exitCode, 0) << text.standardError.toStdString();
    EXPECT_EQ(text.standardOutput, "");
    const CliResult json
        = runCli({"--data-dir", library, "--settings", root.filePath("s.json"), "patients", "list", "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.standardError.toStdString();
    // Qt writes an empty array over two lines, hence the line break between the brackets.
    EXPECT_EQ(json.standardOutput.trimmed(), "[\n]");
    EXPECT_FALSE(QFileInfo::exists(library));
}

} // namespace
