/*
 * Sets many command line processes on one library folder at the same time and compares what each
 * reported with what the database holds afterwards. A test builds a list of argument lists,
 * runAtOnce starts them together and waits for them, and succeeded() then sorts each finished run
 * into done or refused. The time a process waits for the lock is passed in its environment, so the
 * same commands can be made to queue or to give up at once. Results are read with direct database
 * queries, and several tests also run the check command to compare files with records.
 */
#include "CliLibrary.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Several calipra-cli commands on one library at once: each either did its work, and the
// database shows it, or said that the library was locked and changed nothing.
class SharedLibrary : public CliLibrary {
protected:
    struct Run {
        QStringList arguments;
        // A QProcess can be neither copied nor moved, so the pointer is what lets a Run live in a
        // vector.
        std::unique_ptr<QProcess> process;
    };

    [[nodiscard]] QProcessEnvironment environment(int lockWaitSeconds) const
    {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert("CALIPRA_LOCK_WAIT_SECONDS", QString::number(lockWaitSeconds));
        // A folder not meant to exist, so that results don't depend on models installed on the
        // machine.
        variables.insert("CALIPRA_MODEL_DIR", "/nonexistent/models");
        return variables;
    }

    // Starts every command before waiting for any.
    std::vector<Run> runAtOnce(const QList<QStringList>& commands, int lockWaitSeconds) const
    {
        std::vector<Run> runs;
        for (const QStringList& command : commands) {
            Run run{command, std::make_unique<QProcess>()};
            run.process->setProcessEnvironment(environment(lockWaitSeconds));
            // start() returns without waiting for the command to end, which is what makes the runs
            // overlap.
            run.process->start(QStringLiteral(CALIPRA_CLI_PATH),
                               QStringList{"--data-dir", dataDirectory(), "--settings", settingsFile()} + command);
            runs.push_back(std::move(run));
        }
        // The limit is five minutes for each process. A timeout is recorded without stopping the
        // loop, so the others are still waited for.
        for (Run& run : runs)
            EXPECT_TRUE(run.process->waitForFinished(300000)) << run.arguments.join(' ').toStdString();
        return runs;
    }

    // Milliseconds from the start of the first command to the end of the last.
    qint64 timedRunAtOnce(const QList<QStringList>& commands, int lockWaitSeconds, std::vector<Run>& runs) const
    {
        QElapsedTimer clock;
        clock.start();
        // Replaces whatever runs held, so results of an earlier call must be looked at before the
        // next one. The time includes starting the processes.
        runs = runAtOnce(commands, lockWaitSeconds);
        return clock.elapsed();
    }

    // A small photo of its own colour, so that every import is a different picture.
    QString writePhoto(const QString& name, int index, QSize size = QSize(320, 240)) const
    {
        QImage image(size, QImage::Format_RGB32);
        // Steps of 31 around the 360 degrees of hue don't repeat before index 360: index 1 gives
        // 31, index 11 gives 341 and index 12 gives 12.
        image.fill(QColor::fromHsv((index * 31) % 360, 180, 200));
        // The painter is a temporary that ends with this statement, so the painting is finished
        // before the image is saved.
        QPainter(&image).fillRect(40 + index * 5, 40, 80, 60, Qt::white);
        const QString path = outsideFile(name);
        // The name may hold folders, such as "in/3.jpg".
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        EXPECT_TRUE(image.save(path, "JPEG", 90));
        return path;
    }

    // True for a clean success; false for a failure that names the lock. Anything else fails the test.
    static bool succeeded(const Run& run)
    {
        const QString command = run.arguments.join(' ');
        EXPECT_EQ(run.process->exitStatus(), QProcess::NormalExit) << command.toStdString();
        const int code = run.process->exitCode();
        // Reading empties the buffer, so call this function once per run: a second call on a
        // refused run would find no message and fail the test.
        const QString errors = QString::fromUtf8(run.process->readAllStandardError());
        if (code == 0)
            return true;
        EXPECT_EQ(code, 1) << command.toStdString() << ": " << errors.toStdString();
        // The holder is named unless it let go between the refusal and the reading of its name.
        EXPECT_TRUE(errors.contains("The library is locked by"))
            << command.toStdString() << ": " << errors.toStdString();
        return false;
    }
};

struct ParallelAdds {
    std::string description;
    int lockWaitSeconds;
    // True where the wait is long enough for all the writers to get their turn.
    bool allMustLand;
};

class ParallelPatientAdds : public SharedLibrary, public ::testing::WithParamInterface<ParallelAdds> { };

TEST_P(ParallelPatientAdds, EveryAddIsSavedOrRefusedNamingTheHolder)
{
    // Creates the library before the race, so that the commands compete over adding patients and
    // not over setting it up.
    succeed({"patients", "add", "FIRST"});
    QList<QStringList> commands;
    for (int index = 0; index < 20; ++index)
        commands.append({"patients", "add", QStringLiteral("R%1").arg(index)});

    const std::vector<Run> runs = runAtOnce(commands, GetParam().lockWaitSeconds);

    int landed = 0;
    for (const Run& run : runs) {
        const QString code = run.arguments.last();
        const bool ok = succeeded(run);
        landed += ok ? 1 : 0;
        // Checked in both directions: a success must have left its row, and a refused command must
        // have left none.
        EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM patients WHERE code = '%1'").arg(code)), ok ? "1" : "0")
            << code.toStdString();
    }
    // The extra one is FIRST; with all 20 landed the table holds 21.
    EXPECT_EQ(query("SELECT count(*) FROM patients"), QString::number(landed + 1));
    // Without waiting, the number that land depends on timing, but at least one must, since a
    // refusal needs another process holding the lock.
    if (GetParam().allMustLand)
        EXPECT_EQ(landed, 20);
    else
        EXPECT_GE(landed, 1);
    EXPECT_EQ(query("PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Writers, ParallelPatientAdds,
                         ::testing::Values(ParallelAdds{"WaitingForTheLock", 120, true},
                                           ParallelAdds{"NotWaiting", 0, false}),
                         [](const auto& testCase) { return testCase.param.description; });

TEST_F(SharedLibrary, ParallelImportsIntoTheSlotsOfOneSeriesAllLand)
{
    succeed({"patients", "add", "P1"});
    const QStringList slots{"frontalRest",      "frontalSmiling",    "profileRight", "profileLeft",
                            "intraoralFrontal", "intraoralOpenBite", "buccalRight",  "buccalLeft",
                            "occlusalUpper",    "occlusalLower",     "panoramic",    "ceph"};
    QList<QStringList> commands;
    for (int index = 0; index < slots.size(); ++index)
        commands.append(
            {"import", "P1", writePhoto(QStringLiteral("in/%1.jpg").arg(index), index), "--slot", slots[index]});

    const std::vector<Run> runs = runAtOnce(commands, 300);

    for (const Run& run : runs)
        EXPECT_TRUE(succeeded(run));
    const QJsonArray photos = parseJson(succeed({"series", "P1", "--json"}).toUtf8()).object()["photos"].toArray();
    EXPECT_EQ(photos.size(), slots.size());
    // A series keeps its photos in one JSON value, so two imports that overwrote each other's
    // change would show up here as fewer than 12.
    EXPECT_EQ(query("SELECT sum(json_array_length(photosJSON)) FROM series"), QString::number(slots.size()));
    const CliResult check = run({"check"});
    EXPECT_EQ(check.exitCode, 0) << "no file without a record: " << check.standardOutput.toStdString();
}

TEST_F(SharedLibrary, FolderImportBesideALoopOfAddsKeepsEveryPhotoAndPatient)
{
    QList<QStringList> commands;
    // Even indexes go to folder C0 and odd ones to C1, four photos each.
    for (int index = 0; index < 8; ++index)
        writePhoto(QStringLiteral("folder/C%1/%2.jpg").arg(index % 2).arg(index), index);
    commands.append({"import-folder", outsideFile("folder")});
    for (int index = 0; index < 8; ++index)
        commands.append({"patients", "add", QStringLiteral("A%1").arg(index)});

    const std::vector<Run> runs = runAtOnce(commands, 300);

    for (const Run& run : runs)
        EXPECT_TRUE(succeeded(run));
    // Eight from the adds and two, C0 and C1, from the folder import.
    EXPECT_EQ(query("SELECT count(*) FROM patients"), "10");
    EXPECT_EQ(query("SELECT sum(json_array_length(photosJSON)) FROM series"), "8");
    EXPECT_EQ(run({"check"}).exitCode, 0);
}

TEST_F(SharedLibrary, ShortWritersQueuedAtOnceTakeAboutTheSumOfTheirWork)
{
    const QStringList slots{"frontalRest",      "frontalSmiling",    "profileRight", "profileLeft",
                            "intraoralFrontal", "intraoralOpenBite", "buccalRight",  "buccalLeft",
                            "occlusalUpper",    "occlusalLower",     "panoramic",    "ceph"};
    QList<QStringList> imports;
    QList<QStringList> rotates;
    for (const QString& code : {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}) {
        succeed({"patients", "add", code});
        for (int index = 0; index < slots.size(); ++index) {
            // Large enough that turning it is most of a writer's work, as with a camera's photo.
            const QString photo = writePhoto(QStringLiteral("in/%1-%2.jpg").arg(code).arg(index), index, {2400, 1800});
            // Three patients with 12 slots each give 36 imports, and as many rotations that each
            // turn a different photo.
            imports.append({"import", code, photo, "--slot", slots[index]});
            rotates.append({"photo", code, slots[index], "rotate", "1"});
        }
    }
    std::vector<Run> runs;
    // The time is not used; these imports only provide the photos to rotate, so one that fails
    // ends the test.
    timedRunAtOnce(imports, 300, runs);
    for (const Run& run : runs)
        ASSERT_TRUE(succeeded(run));

    // One writer's work, alone: the middle of a few runs.
    std::vector<qint64> alone;
    // Each round turns another photo of P1, with no other writer to wait for.
    for (int round = 0; round < 5; ++round)
        alone.push_back(timedRunAtOnce({rotates[round]}, 10, runs));
    std::sort(alone.begin(), alone.end());
    // The middle of five sorted times, so that one unusually slow or fast run doesn't move the
    // measure.
    const qint64 work = alone[alone.size() / 2];
    // With 400 ms of work, 36 writers need 14,400 ms in turn. The bound is then 43,200 ms and the
    // lock wait 44 s, rounded up; on a fast machine the wait is still at least 10 s.
    const qint64 totalWork = work * rotates.size();

    // Each waits its turn without giving up: the wait is longer than the bound asked of the whole.
    const int lockWaitSeconds = std::max(10, static_cast<int>(std::ceil(3.0 * static_cast<double>(totalWork) / 1000)));
    const qint64 together = timedRunAtOnce(rotates, lockWaitSeconds, runs);
    int refused = 0;
    for (const Run& run : runs)
        refused += succeeded(run) ? 0 : 1;
    EXPECT_EQ(refused, 0);
    // Starting the processes and handing over the lock may take up to twice the work itself.
    // Writers that slept on long after the lock was free would exceed this.
    EXPECT_LE(together, 3 * totalWork) << rotates.size() << " writers of " << work << " ms each took " << together
                                       << " ms";
    EXPECT_EQ(run({"check"}).exitCode, 0);
}

TEST_F(SharedLibrary, LockFileLeftEmptyOrGarbledKeepsNoWriterOut)
{
    succeed({"patients", "add", "P1"});
    const QList<QByteArray> leftovers{"", "\x00\xff garbage\n\n", "calipra\nnot a process\n"};
    for (qsizetype index = 0; index < leftovers.size(); ++index) {
        QFile lock(QDir(dataDirectory()).filePath("calipra.lock"));
        // Truncating drops what the previous round's command may have left, so the file holds this
        // leftover alone.
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(leftovers[index]);
        // Closed before the command starts, so that the command finds the bytes on disk and no one
        // holding the file.
        lock.close();
        const QString code = QStringLiteral("L%1").arg(index);
        // A command that took the leftover for a live holder would give up after two seconds and
        // exit with 1.
        const CliResult add = runCli(
            {"--data-dir", dataDirectory(), "--settings", settingsFile(), "patients", "add", code}, {}, environment(2));
        EXPECT_EQ(add.exitCode, 0) << "lock file " << index << ": " << add.standardError.toStdString();
        // The code is new in each round, so the row counted can only come from this round's
        // command.
        EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM patients WHERE code = '%1'").arg(code)), "1");
    }
}

TEST_F(SharedLibrary, HeldLibraryKeepsWritersOutAndLetsReadersIn)
{
    succeed({"patients", "add", "P1"});
    QProcess holder;
    holder.start(QStringLiteral(CALIPRA_LOCK_HOLDER_PATH), {dataDirectory()});
    // The holder prints its line once it has the lock. Without this wait the add below could get
    // there first and succeed.
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(holder.readLine().trimmed(), "locked");

    // GIVEN another process holds the library, WHEN a command would change it, THEN it names
    // that process and changes nothing.
    const CliResult add = runCli({"--data-dir", dataDirectory(), "--settings", settingsFile(), "patients", "add", "P2"},
                                 {}, environment(1));
    EXPECT_EQ(add.exitCode, 1);
    const QString reason = QString::fromUtf8(add.standardError);
    EXPECT_TRUE(reason.contains("locked by library-lock-holder on")) << reason.toStdString();
    // The process number must be that of the holder just started, so a name alone, or a stale
    // number, isn't enough.
    EXPECT_TRUE(reason.contains(QStringLiteral("process %1").arg(holder.processId()))) << reason.toStdString();
    EXPECT_EQ(query("SELECT count(*) FROM patients WHERE code = 'P2'"), "0");

    // Reading goes on beside it.
    EXPECT_EQ(succeed({"patients", "list"}).trimmed(), "P1");
    EXPECT_EQ(run({"check"}).exitCode, 0);

    // A holder that dies leaves its lock file; the next command takes the lock over.
    holder.kill();
    // The process must be gone before the next command, or the library would still count as held.
    ASSERT_TRUE(holder.waitForFinished());
    // Shows that the file really stayed behind; otherwise the add below would prove nothing about
    // taking over a dead holder's lock.
    ASSERT_TRUE(QFileInfo::exists(QDir(dataDirectory()).filePath("calipra.lock")));
    // The same add that was refused above now goes through and prints the new patient's code.
    EXPECT_EQ(succeed({"patients", "add", "P2"}).trimmed(), "P2");
}

} // namespace
