/*
 * Runs each reading command against a library folder in each of four conditions and checks that
 * exit code, output and error message say what is really there. SetUp brings the folder into the
 * state the case asks for, the single test body runs the command and picks its expectations by
 * that state, and TearDown releases the lock where one was taken. In the locked state a separate
 * sqlite3 process has to keep its transaction open from SetUp until the command has ended.
 */
#include "CliLibrary.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// What the library folder holds before a reading command runs.
enum class State { missingFolder, oldSchema, randomBytes, exclusivelyLocked };

struct ReadingCommand {
    std::string name;
    // Whether these contain OLD1 decides what the missing folder is expected to give: an error or
    // an empty list.
    QStringList arguments;
    // What the command prints of the old library's one patient, OLD1 at T0 with no photo.
    QString oldLibraryOutput;
};

struct Case {
    ReadingCommand command;
    State state;
};

const QList<ReadingCommand> kCommands{
    {"patientsList", {"patients", "list"}, "OLD1\tOld One"},
    {"progress", {"progress"}, "OLD1"},
    {"clinicsList", {"clinics", "list"}, ""},
    {"series", {"series", "OLD1"}, ""},
    {"stagesList", {"stages", "list", "OLD1"}, "T0"},
};

// The tables of the first release: no clinics, no trash, no groups.
constexpr const char* kOldSchema
    = "CREATE TABLE patients (id TEXT PRIMARY KEY, code TEXT NOT NULL, displayName TEXT, createdAt DOUBLE NOT NULL);"
      "CREATE TABLE series (id TEXT PRIMARY KEY, patientID TEXT NOT NULL, stage TEXT NOT NULL, date DOUBLE NOT NULL,"
      " notes TEXT NOT NULL, photosJSON TEXT NOT NULL);"
      "INSERT INTO patients VALUES ('6b1e3c1a-0d4f-4e8a-9c2b-3f5a7d9e1b20', 'OLD1', 'Old One', 100.0);";

class UnreadableLibrary : public CliLibrary, public ::testing::WithParamInterface<Case> {
protected:
    // The old library and the locked one are the same database; they differ only in whether a
    // second process holds it.
    void SetUp() override
    {
        CliLibrary::SetUp();
        if (GetParam().state == State::missingFolder)
            return;
        ASSERT_TRUE(QDir().mkpath(dataDirectory()));
        if (GetParam().state == State::randomBytes) {
            QFile file(databasePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The bytes follow a formula, so each run gets the same damage. They begin 17, 93
            // (7936 % 253), where an SQLite file begins with the text "SQLite format 3".
            QByteArray noise(16384, '\0');
            for (qsizetype i = 0; i < noise.size(); ++i)
                noise[i] = static_cast<char>((i * 7919 + 17) % 253);
            // The write is buffered; the bytes reach the disk when the QFile closes on leaving
            // this block, before the command runs.
            file.write(noise);
            return;
        }
        // sqlite3 leaves the file in its own rollback-journal mode.
        static_cast<void>(query(kOldSchema));
        // The locked state depends on this mode: BEGIN EXCLUSIVE keeps readers out of a
        // rollback-journal database, but in WAL mode they could still read and the command would
        // meet no lock.
        ASSERT_EQ(query("PRAGMA journal_mode"), "delete");
        if (GetParam().state == State::exclusivelyLocked)
            holdExclusively();
    }

    void TearDown() override
    {
        // Only the locked state starts the process, so for the others there is nothing to end.
        if (m_holder.state() == QProcess::Running) {
            m_holder.write("COMMIT;\n.quit\n");
            m_holder.closeWriteChannel();
            EXPECT_TRUE(m_holder.waitForFinished(30000));
        }
    }

    [[nodiscard]] QString databasePath() const { return dataDirectory() + "/calipra.sqlite"; }

    // Another program in the middle of a write: sqlite3 holding an exclusive lock until told.
    void holdExclusively()
    {
        m_holder.start(QStringLiteral("sqlite3"), {"-batch", "-noheader", databasePath()});
        ASSERT_TRUE(m_holder.waitForStarted());
        // Statements run in order, so once "held" comes back the BEGIN has been carried out.
        // Starting the command any earlier could let it read before the lock is there.
        m_holder.write("BEGIN EXCLUSIVE;\nSELECT 'held';\n");
        while (!m_holder.readAllStandardOutput().contains("held"))
            ASSERT_TRUE(m_holder.waitForReadyRead(30000));
    }

    QProcess m_holder;
};

TEST_P(UnreadableLibrary, ReadingCommandTellsTheTruth)
{
    const ReadingCommand& command = GetParam().command;
    const CliResult result = run(command.arguments);
    const QString output = QString::fromUtf8(result.standardOutput);
    const QString error = QString::fromUtf8(result.standardError);

    switch (GetParam().state) {
    case State::missingFolder:
        // As after a first start: an empty library, which a read does not create.
        if (command.arguments.contains("OLD1")) {
            // These commands ask for one patient by code, which an empty library cannot have, so
            // the read fails; the others list nothing and succeed.
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_TRUE(error.contains("no patient with code 'OLD1'")) << error.toStdString();
        } else {
            EXPECT_EQ(result.exitCode, 0) << error.toStdString();
            EXPECT_TRUE(output.trimmed().isEmpty() || output.trimmed() == "[]") << output.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(dataDirectory())) << "a read created the data folder";
        break;
    case State::oldSchema:
        EXPECT_EQ(result.exitCode, 0) << error.toStdString();
        EXPECT_TRUE(output.contains(command.oldLibraryOutput)) << output.toStdString();
        EXPECT_FALSE(output.contains("My clinic")) << "no clinic made up";
        // kOldSchema has no clinics table, so finding one here would mean that the read had
        // upgraded the file.
        EXPECT_EQ(query("SELECT count(*) FROM sqlite_master WHERE name = 'clinics'"), "0")
            << "a read leaves the file as it is";
        break;
    case State::randomBytes:
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(error.contains("damaged")) << error.toStdString();
        EXPECT_TRUE(error.contains(databasePath())) << error.toStdString();
        EXPECT_TRUE(output.isEmpty()) << output.toStdString();
        break;
    case State::exclusivelyLocked:
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(error.contains("locked by another program")) << error.toStdString();
        EXPECT_TRUE(output.isEmpty()) << output.toStdString();
        break;
    }
}

// Pairs the five commands with the four states, giving twenty cases.
QList<Case> everyCommandInEveryState()
{
    QList<Case> cases;
    for (const State state : {State::missingFolder, State::oldSchema, State::randomBytes, State::exclusivelyLocked}) {
        for (const ReadingCommand& command : kCommands)
            cases.append(Case{command, state});
    }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    // Indexed by the enum's value, so the order must match State; a new state needs a name here
    // and a place in the list above. The series command on random bytes becomes
    // "seriesRandomBytes".
    static const char* const states[] = {"MissingFolder", "OldSchema", "RandomBytes", "ExclusivelyLocked"};
    return info.param.command.name + states[static_cast<int>(info.param.state)];
}

INSTANTIATE_TEST_SUITE_P(CommandsAndStates, UnreadableLibrary, ::testing::ValuesIn(everyCommandInEveryState()),
                         caseName);

} // namespace
