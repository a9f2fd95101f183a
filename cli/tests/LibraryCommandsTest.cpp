/*
 * Drives calipra-cli's clinic, patient and stage commands and checks both what they print and what
 * they store. The first test runs a long chain of commands in which later steps depend on earlier
 * ones, then inspects the database with SQL. The refusal suite runs one command per case on a
 * small prepared library and expects exit 1 with the reason on stderr. The last test reaches a
 * library through environment variables instead of options.
 */
#include "CliLibrary.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

TEST_F(CliLibrary, TwoClinicsWithTrashAndStagesLeaveTheExpectedDatabase)
{
    succeed({"clinics", "rename", "North"});
    EXPECT_EQ(succeed({"patients", "add"}), "CASE-1\n");
    EXPECT_EQ(succeed({"patients", "add", "P-2"}), "P-2\n");
    // The spaces around the name, and around the group in the next command, must be trimmed: the
    // later list and the queries on displayName match the bare words.
    succeed({"patients", "edit", "CASE-1", "--name", " Ann ", "--dob", "2010-03-12", "--notes", "crossbite"});
    succeed({"patients", "group", " Ortho ", "CASE-1", "P-2"});
    // Adding a clinic also makes it the active one: the next patient lands in South without a
    // "clinics use", and its automatic code starts again at CASE-1.
    succeed({"clinics", "add", "South"});
    EXPECT_EQ(succeed({"patients", "add"}), "CASE-1\n") << "codes count per clinic";
    succeed({"patients", "add", "GONE"});
    // purge accepts only codes that are in the trash, so this step has to come first.
    succeed({"patients", "trash", "GONE"});
    succeed({"patients", "purge", "GONE"});
    succeed({"clinics", "use", "North"});
    EXPECT_EQ(succeed({"clinics", "list"}), "* North\n  South\n");

    succeed({"patients", "trash", "P-2"});
    const QJsonArray trashed
        = QJsonDocument::fromJson(succeed({"patients", "list", "--trash", "--json"}).toUtf8()).array();
    ASSERT_EQ(trashed.size(), 1);
    EXPECT_EQ(trashed[0].toObject()["code"].toString(), "P-2");
    EXPECT_TRUE(trashed[0].toObject()["deletedAt"].isString());
    succeed({"patients", "restore", "P-2"});
    // Columns are code, name and group, split by tabs; P-2 has no name, hence its two tabs in a
    // row.
    EXPECT_EQ(succeed({"patients", "list"}), "CASE-1\tAnn\tOrtho\nP-2\t\tOrtho\n");

    // The rename moves the patient's series to Baseline, yet T0 is still offered in the list that
    // follows.
    succeed({"stages", "rename", "CASE-1", "T0", "Baseline"});
    EXPECT_EQ(succeed({"stages", "list", "CASE-1"}), "Baseline\nT0\nT1\nT2\n");

    const QRegularExpression upperUuid(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QStringList ids = query("SELECT id FROM patients UNION ALL SELECT clinicID FROM patients UNION ALL "
                                  "SELECT id FROM clinics UNION ALL SELECT id FROM series UNION ALL "
                                  "SELECT patientID FROM series")
                                .split('\n');
    // Three patients give 3 ids and 3 clinic ids, two clinics give 2 more, and a single series row
    // supplies the last 2, so at least 10 values. Without this floor the loop could pass on a
    // result that lacks rows.
    EXPECT_GE(ids.size(), 3 + 3 + 2 + 2);
    for (const QString& id : ids)
        EXPECT_TRUE(upperUuid.match(id).hasMatch()) << id.toStdString();
    // UNION drops duplicates, so a lone "real" means that every value in the three columns is
    // stored as a floating-point number.
    EXPECT_EQ(query("SELECT DISTINCT typeof(createdAt) FROM patients UNION SELECT DISTINCT typeof(createdAt) FROM "
                    "clinics UNION SELECT DISTINCT typeof(date) FROM series"),
              "real");
    EXPECT_EQ(query("SELECT typeof(dob), typeof(deletedAt), notes FROM patients WHERE displayName = 'Ann'"),
              "real|null|crossbite");
    // Without a WHERE clause, exactly three rows also prove that purge deleted the record of GONE.
    EXPECT_EQ(query("SELECT c.name, p.code, typeof(p.displayName), p.groupName FROM patients p "
                    "JOIN clinics c ON c.id = p.clinicID ORDER BY p.createdAt"),
              "North|CASE-1|text|Ortho\nNorth|P-2|null|Ortho\nSouth|CASE-1|null|");
    EXPECT_EQ(query("SELECT count(*) FROM series s JOIN patients p ON p.id = s.patientID "
                    "WHERE p.displayName = 'Ann' AND s.stage = 'Baseline'"),
              "1");
}

struct RefusedCommand {
    const char* description;
    QStringList arguments;
    const char* message;

    // GoogleTest finds this through argument-dependent lookup and prints the description instead
    // of the raw bytes of the struct.
    friend void PrintTo(const RefusedCommand& command, std::ostream* stream) { *stream << command.description; }
};

class CliRefusal : public CliLibrary, public ::testing::WithParamInterface<RefusedCommand> { };

TEST_P(CliRefusal, PrintsTheReasonAndExitsWithOne)
{
    succeed({"patients", "add", "CASE-1"});
    // Creates stage T3, the name that the takenStage case tries to give to T0.
    succeed({"stages", "add", "CASE-1"});

    const CliResult result = run(GetParam().arguments);

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardError.contains(GetParam().message)) << result.standardError.toStdString();
}

// Each description becomes part of a test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    CliLibrary, CliRefusal,
    ::testing::Values(
        RefusedCommand{"unknownCode", {"patients", "trash", "CASE-1", "NOPE"}, "no patient with code 'NOPE'"},
        RefusedCommand{"liveCodeIsNotInTheTrash", {"patients", "purge", "CASE-1"}, "in the active clinic's trash"},
        RefusedCommand{"onlyClinic", {"clinics", "delete", "My clinic"}, "You can't delete your only clinic."},
        RefusedCommand{"unknownClinic", {"clinics", "use", "Nowhere"}, "no clinic named 'Nowhere'"},
        RefusedCommand{
            "takenStage", {"stages", "rename", "CASE-1", "T0", "T3"}, "A stage with that name already exists."},
        RefusedCommand{"blankCode", {"patients", "edit", "CASE-1", "--code", " "}, "Patient code can't be empty."},
        RefusedCommand{"badDate", {"patients", "edit", "CASE-1", "--dob", "12/03/2010"}, "YYYY-MM-DD"},
        RefusedCommand{"notAnImage", {"clinics", "logo", "/dev/null"}, "is not a readable image"}),
    [](const ::testing::TestParamInfo<RefusedCommand>& testCase) { return std::string(testCase.param.description); });

TEST_F(CliLibrary, EnvironmentNamesTheLibraryWhenNoOptionDoes)
{
    succeed({"patients", "add", "FROM-OPTIONS"});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CALIPRA_DATA_DIR", dataDirectory());
    environment.insert("CALIPRA_SETTINGS", settingsFile());

    // The call goes straight to runCli with neither --data-dir nor --settings. Finding the patient
    // that was added before shows that the variables lead to the same library.
    const CliResult result = runCli({"patients", "list"}, {}, environment);

    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(result.standardOutput, "FROM-OPTIONS\t\t\n");
}

} // namespace
