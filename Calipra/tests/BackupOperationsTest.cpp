/*
 * Drives encrypted backup, verification and restore through a complete AppModel and compares the
 * library on disk, the patient lists and the alerts before and after. The helpers read the
 * database with the sqlite3 program and the photo folder byte by byte, so those checks do not rest
 * on the model's own view. A test scripts the prompter's answers, starts an operation through
 * runToEnd, which waits for the finished signal, and then inspects the result. BackupOperations
 * supplies a small library and one backup path; the fixtures derived from it add damaged backups,
 * dismissed dialogs, passphrases typed twice, or a library that has changed since its backup.
 */
#include "Calipra/tests/ModelFixture.h"

#include "CalipraKit/Backup/LibraryBackup.h"
#include "CalipraKit/Backup/LibraryFolders.h"
#include "CalipraKit/Backup/RestoreWorkspace.h"
#include "CalipraKit/tests/BackupTestFiles.h"

#include "Calipra/App/AgeLine.h"

#include <QImage>
#include <QMap>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>

namespace calipra::testing {
namespace {

using testing_files::randomBytes;
using testing_files::writeBytes;


// Every row of the database file as sqlite3 reads it, table by table in id order.
QString databaseRows(const QString& dataDirectory)
{
    // A process of its own reads the file, so the text shows what has reached the database and not
    // what the model holds in memory. The sqlite3 program must be found on the PATH; if it cannot
    // start, waitForFinished returns false and the test fails.
    QProcess sqlite;
    // The fixed order by id makes two dumps comparable as plain strings. Just these three tables
    // are read, so a difference elsewhere in the database would not show.
    sqlite.start(QStringLiteral("sqlite3"), {"-batch", "-noheader", LibraryLayout::databasePath(dataDirectory),
                                             "SELECT * FROM clinics ORDER BY id; SELECT * FROM patients ORDER BY id; "
                                             "SELECT * FROM series ORDER BY id;"});
    // EXPECT and not ASSERT, because the fatal assertions of GoogleTest can stand only in
    // functions that return void.
    EXPECT_TRUE(sqlite.waitForFinished(30000));
    EXPECT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    return QString::fromUtf8(sqlite.readAllStandardOutput());
}

// The files of the photo folder with their bytes.
QMap<QString, QByteArray> photoFiles(const QString& dataDirectory)
{
    QMap<QString, QByteArray> files;
    const QDir photos(LibraryLayout::photoDirectory(dataDirectory));
    // Hidden files count too, so a leftover whose name starts with a dot would show up in a
    // comparison. Subfolders are not entered.
    for (const QString& name : photos.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(photos.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        files.insert(name, file.readAll());
    }
    return files;
}

// Whatever is not backup work gets one common name, enough to make a dialog opened for the wrong
// kind of work fail the text comparison.
QString workName(FileWork work)
{
    return work == FileWork::backups ? "backups" : "other work";
}

// Everything below the folder but SQLite's shared-memory index, which readers write too.
QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    QMap<QString, QByteArray> files = testing_files::tree(folder);
    // The write-ahead log stays in the comparison, so a write not yet folded into the database
    // file still counts as a difference.
    files.removeIf([](const auto& entry) { return entry.key().endsWith("-shm"); });
    return files;
}

// Notes every question in the order asked and answers it at once from the fields.
class RecordingPrompter final : public Prompter {
public:
    // The reply runs before this call returns, so an operation can move on to its next question
    // from inside this one. An unset file answers as a cancelled dialog does.
    void openFile(FileWork work, const QString&, const QStringList& nameFilters, QObject*,
                  Reply<QString> reply) override
    {
        questions.append(QString("open file (%1), filters: ").arg(workName(work)) + nameFilters.join(' '));
        reply(file);
    }
    void saveFile(FileWork work, const QString&, const QString& proposedName, const QStringList& nameFilters, QObject*,
                  Reply<QString> reply) override
    {
        questions.append(QString("save file (%1) ").arg(workName(work)) + proposedName
                         + ", filters: " + nameFilters.join(' '));
        reply(file);
    }
    // Answered as cancelled and not noted, so a folder question would leave no trace in questions.
    // The same holds for print below.
    void folder(FileWork, const QString&, const QString&, QObject*, Reply<QString> reply) override
    {
        reply(std::nullopt);
    }
    void print(std::shared_ptr<QPrinter>, QObject*, std::function<void(bool)> reply) override { reply(false); }
    void passphrase(const QString& title, const QString& message, QObject*, Reply<QString> reply) override
    {
        questions.append("passphrase " + title + ": " + message);
        reply(answer);
    }
    void newPassphrase(const QString& title, const QString& message, QObject*, Reply<PassphraseTwice> reply) override
    {
        questions.append("new passphrase " + title + ": " + message);
        // One answer fills both fields, so they match; an unset answer cancels the dialog.
        reply(answer ? std::optional(PassphraseTwice{*answer, *answer}) : std::nullopt);
    }
    void confirm(const QString& title, const QString&, const QString& acceptLabel, QObject*,
                 std::function<void(bool)> reply) override
    {
        // Only the title and the accept label are noted; the message is dropped. The answer is
        // yes, so a restore that asks goes ahead.
        questions.append("confirm " + title + " " + acceptLabel);
        reply(true);
    }

    // Shared by the open and the save dialog, so a backup followed by a restore uses the same path
    // without a change here.
    std::optional<QString> file;
    // Shared by both passphrase dialogs, so what a backup is written under is also what a restore
    // is given.
    std::optional<QString> answer;
    QStringList questions;
};

// Runs the operation to its finished signal, which may come from the event loop; its outcome.
bool runToEnd(AppModel& model, void (BackupController::*operation)(), void (BackupController::*finished)(bool))
{
    // The spy must be connected before the operation starts, since the signal may be emitted while
    // the call is still running and would then be missed.
    QSignalSpy ended(&model.backup(), finished);
    (model.backup().*operation)();
    // QSignalSpy::wait waits for a further emission. Called after the signal had already come, it
    // would sit out the 60 seconds and report a failure.
    if (ended.isEmpty()) {
        EXPECT_TRUE(ended.wait(60000));
    }
    EXPECT_EQ(ended.size(), 1);
    // Without a signal the list is empty and constFirst must not be called on it, so the size is
    // tested first and a timeout counts as failure.
    return !ended.isEmpty() && ended.constFirst().constFirst().toBool();
}

// Has the signature of DismissedCase::operation, as restoreToEnd has, so a table of cases can
// point to either.
bool backUpToEnd(AppModel& model)
{
    return runToEnd(model, &BackupController::exportEncryptedBackup, &BackupController::encryptedBackupFinished);
}

bool restoreToEnd(AppModel& model)
{
    return runToEnd(model, &BackupController::restoreEncryptedBackup, &BackupController::backupRestoreFinished);
}

class BackupOperations : public ModelTest {
protected:
    // The one path that backUp writes and restore reads. Some tests also take its existence as the
    // sign that a backup was written.
    [[nodiscard]] QString backupFile() const { return outsideFile("calipra-backup.clcrypt"); }

    // Patients A and B, A with photos in two slots whose files hold bytes of their own.
    QUuid addPatientsWithPhotos(AppModel& model)
    {
        const QUuid a = addPatient(model, "A");
        addPatient(model, "B");
        const Series series = storeSeriesWithFiles(a, "T1", {ABOSlot::frontalRest, ABOSlot::panoramic});
        // Each file gets its own random 3000 bytes, so a restore that exchanged the two photos
        // would fail the byte comparison even though both names were present.
        for (const PhotoRecord& photo : series.photos)
            EXPECT_TRUE(writeBytes(*LibraryLayout::photoPath(model.session().photoDirectory(), photo.fileRef),
                                   randomBytes(3000)));
        return a;
    }

    // Returns nothing because ASSERT_TRUE needs a void function. It fails the test when the backup
    // fails, so it suits only backups that must succeed.
    void backUp(AppModel& model, const QString& passphrase)
    {
        m_prompter.setPassphraseAnswer(passphrase);
        m_prompter.setSaveFileAnswer(backupFile());
        ASSERT_TRUE(backUpToEnd(model));
        EXPECT_EQ(model.alert(), "Encrypted backup saved.");
        // Cleared so that a later check of the alert sees the text of the operation under test and
        // not the one of this preparation.
        model.setAlert({});
    }

    // Hands the outcome back instead of asserting it, since FailedRestore expects false. The
    // replace question is accepted in advance; tests about that question set their answers
    // themselves and call restoreToEnd.
    bool restore(AppModel& model, const QString& passphrase)
    {
        m_prompter.setOpenFileAnswer(backupFile());
        m_prompter.setPassphraseAnswer(passphrase);
        m_prompter.setConfirmAnswer(true);
        return restoreToEnd(model);
    }
};

// After the backup the library changes in several ways: a patient is added, the selection moves,
// one photo is edited and one deleted. None of this may survive the restore.
TEST_F(BackupOperations, RestoreBringsBackTheRowsAndPhotosOfTheBackup)
{
    const auto model = startModel();
    const QUuid a = addPatientsWithPhotos(*model);
    backUp(*model, "correct horse");
    const QString backedUpRows = databaseRows(dataDirectory());
    const QMap<QString, QByteArray> backedUpPhotos = photoFiles(dataDirectory());
    // Two files are needed so that firstKey and lastKey name different photos, the first to be
    // overwritten and the last to be removed.
    ASSERT_EQ(backedUpPhotos.size(), 2);

    addPatient(*model, "LATER");
    // B is in the backup too, yet a restore starts the selection afresh.
    model->patients().clickPatient(model->patients().listed()[1].id);
    // With B clicked before, this makes a selection of several patients, which the restore has to
    // clear.
    model->patients().commandClickPatient(a);
    const QDir photos(model->session().photoDirectory());
    ASSERT_TRUE(writeBytes(photos.filePath(backedUpPhotos.firstKey()), "edited"));
    ASSERT_TRUE(QFile::remove(photos.filePath(backedUpPhotos.lastKey())));

    ASSERT_TRUE(restore(*model, "correct horse"));

    // Only the two ends of the message are compared, because the path of the kept backup stands
    // between them.
    EXPECT_TRUE(model->alert().startsWith("Backup restored. The library it replaced is kept in"))
        << model->alert().toStdString();
    // The photo deleted behind the library's back could not be kept, and did not stop the restore.
    EXPECT_TRUE(model->alert().endsWith("These photos it named were already missing, so they are not in it: "
                                        + backedUpPhotos.lastKey()))
        << model->alert().toStdString();
    EXPECT_EQ(databaseRows(dataDirectory()), backedUpRows);
    EXPECT_EQ(photoFiles(dataDirectory()), backedUpPhotos);
    EXPECT_EQ(codes(model->patients().listed()), QStringList({"A", "B"}));
    // A is the first patient in the restored list and becomes the single selected one, while the
    // multiple selection is left empty.
    EXPECT_EQ(model->session().selectedPatientID(), a);
    EXPECT_TRUE(model->patients().selectedPatientIDs().isEmpty());
    ASSERT_TRUE(model->session().series());
    EXPECT_EQ(model->session().series()->patientID, a);
    // The model works on the restored file, not on the in-memory stand-in.
    addPatient(*model, "AFTER");
    EXPECT_EQ(codes(openStore().allPatients()), QStringList({"A", "B", "AFTER"}));
}

TEST_F(BackupOperations, VerifyTellsWhatTheBackupHoldsAndLeavesTheLibraryAlone)
{
    const auto model = startModel();
    addPatientsWithPhotos(*model);
    backUp(*model, "pass");
    // Makes library and backup differ: the library now lists 3 patients, yet the message below
    // must say 2, so the count has to come from the backup file.
    addPatient(*model, "LATER");
    const QString rows = databaseRows(dataDirectory());
    const QMap<QString, QByteArray> photos = photoFiles(dataDirectory());
    m_prompter.setOpenFileAnswer(backupFile());
    m_prompter.setPassphraseAnswer("pass");

    ASSERT_TRUE(runToEnd(*model, &BackupController::verifyBackup, &BackupController::backupVerifyFinished));
    // Success is told through the session's last outcome, failure further down through the alert.
    // The comparison stops before the date, which changes from run to run.
    EXPECT_TRUE(model->session().lastOutcome().message().startsWith(
        "The backup is intact: 2 patients and 2 photos, 0 clinic logos. It was made on "))
        << model->session().lastOutcome().message().toStdString();

    // Only the passphrase changes; the file answer set above is still in force for the second run.
    m_prompter.setPassphraseAnswer("wrong");
    EXPECT_FALSE(runToEnd(*model, &BackupController::verifyBackup, &BackupController::backupVerifyFinished));
    EXPECT_EQ(model->alert(), "The backup failed its check — wrong passphrase or corrupt file.");
    // Compared once after both runs, so neither the successful nor the failed check may have
    // written to the library.
    EXPECT_EQ(databaseRows(dataDirectory()), rows);
    EXPECT_EQ(photoFiles(dataDirectory()), photos);
    EXPECT_EQ(codes(model->patients().listed()), QStringList({"A", "B", "LATER"}));
}

TEST_F(BackupOperations, RestoreForgetsTheThumbnailsOfTheLibraryItReplaces)
{
    const auto model = startModel();
    const QUuid a = addPatient(*model, "A");
    const PhotoRecord photo = storeSeriesWithFiles(a, "T0", {ABOSlot::frontalRest}).photos.first();
    // A real picture is stored because the random bytes used elsewhere could not be decoded into a
    // thumbnail.
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(*LibraryLayout::photoPath(model->session().photoDirectory(), photo.fileRef), "PNG"));
    backUp(*model, "pass");
    // The first call fills the cache and the second proves it. Without that proof, the final
    // expectation could pass on a cache that had been empty throughout.
    ASSERT_TRUE(model->images().thumbnail(photo, 16).has_value());
    ASSERT_TRUE(model->images().cachedThumbnail(photo, 16).has_value());

    ASSERT_TRUE(restore(*model, "pass"));

    // The very same photo is in the restored library, so its entry disappears only if the restore
    // drops thumbnails regardless of whether the photo still exists.
    EXPECT_FALSE(model->images().cachedThumbnail(photo, 16).has_value());
}

TEST_F(BackupOperations, RestoringOnAnotherComputerShowsTheClinicsOfTheBackup)
{
    const auto model = startModel();
    EXPECT_TRUE(model->clinics().renameActiveClinic("North"));
    addPatientsWithPhotos(*model);
    backUp(*model, "pass");
    const QString otherDirectory = outsideFile("other computer");
    // A data directory and a settings file of its own stand for the second computer. The prompter
    // is shared, so restore can script the answers for this model too.
    AppModel other(otherDirectory, outsideFile("other settings.json"), &m_prompter);
    // Checked before the restore, so that the name North found afterwards can only have come out
    // of the backup.
    ASSERT_EQ(other.clinics().clinicName(), "My clinic");

    ASSERT_TRUE(restore(other, "pass"));

    EXPECT_EQ(other.clinics().clinics(), model->clinics().clinics());
    EXPECT_EQ(other.clinics().clinicName(), "North");
    EXPECT_EQ(codes(other.patients().listed()), QStringList({"A", "B"}));
    // The dump starts with the clinics table and includes the ids, so the clinics must arrive as
    // the same rows and not merely under the same names.
    EXPECT_EQ(databaseRows(otherDirectory), databaseRows(dataDirectory()));
    EXPECT_EQ(photoFiles(otherDirectory), photoFiles(dataDirectory()));
}

TEST_F(BackupOperations, StartingOnAnInterruptedRestoreCompletesIt)
{
    // Built from the same data directory the model will use, so the files planted by hand lie
    // where the next start looks for them.
    const LibraryFolders folders{dataDirectory(), LibraryLayout::photoDirectory(dataDirectory())};
    const RestoreWorkspace workspace = RestoreWorkspace::of(folders);
    {
        // The inner block destroys the model, and with it the database connection, before the file
        // is copied.
        const auto model = startModel();
        addPatient(*model, "A");
        addPatient(*model, "B");
    }
    // The database as a restore had staged it, before the library moved on. Copied with no
    // connection open, so that its write-ahead log is folded into the file.
    const QString stagedDatabase = outsideFile("staged.sqlite");
    ASSERT_TRUE(QFile::copy(LibraryLayout::databasePath(dataDirectory()), stagedDatabase));
    {
        // Adds LATER to the live database only. The list at the end then tells which database won:
        // A and B alone mean the staged one.
        const auto model = startModel();
        addPatient(*model, "LATER");
    }
    ASSERT_TRUE(QDir().mkpath(workspace.staged.libraryFolder));
    ASSERT_TRUE(QFile::copy(stagedDatabase, QDir(workspace.staged.dataFolder).filePath("calipra.sqlite")));
    ASSERT_TRUE(writeBytes(QDir(workspace.staged.libraryFolder).filePath("staged.jpg"), "staged"));
    // Written after the staged files are in place, since it records a swap under way, and the next
    // start acts on it by moving those files in.
    workspace.writeJournal(RestoreWorkspace::Step::swapping);

    const auto model = startModel();

    EXPECT_EQ(codes(model->patients().listed()), QStringList({"A", "B"}));
    EXPECT_TRUE(photoFiles(dataDirectory()).contains("staged.jpg"));
    EXPECT_FALSE(QFileInfo::exists(workspace.folder));
    EXPECT_TRUE(model->alert().isEmpty());
}

// Ways in which a backup can be unfit to restore. writeFaultyBackup produces each one and the
// Faults table pairs it with the expected alert.
enum class BackupFault { wrongPassphrase, truncatedFile, missingFile, photosOnly, unopenableDatabase };

struct FaultCase {
    std::string description;
    BackupFault fault;
    QString message;

    // GoogleTest finds this function by argument-dependent lookup and prints the description for a
    // failing case instead of the raw bytes of the struct.
    friend void PrintTo(const FaultCase& testCase, std::ostream* stream) { *stream << testCase.description; }
};

class FailedRestore : public BackupOperations, public ::testing::WithParamInterface<FaultCase> {
protected:
    // A backup under "secret" that cannot be restored as the case says.
    void writeFaultyBackup(AppModel& model)
    {
        // The test later restores with the passphrase "secret" whatever the fault is, so each
        // branch has to prepare a file that fails under exactly that passphrase.
        switch (GetParam().fault) {
        case BackupFault::wrongPassphrase:
            backUp(model, "not the secret");
            break;
        case BackupFault::truncatedFile:
            backUp(model, "secret");
            // Cuts a good backup down to its first 20 bytes, so the passphrase is right and the
            // content is what fails.
            ASSERT_TRUE(QFile::resize(backupFile(), 20));
            break;
        case BackupFault::missingFile:
            break;
        // Properly encrypted under the right passphrase, with a photo but no database. It gets
        // past decryption and must be refused for what it lacks.
        case BackupFault::photosOnly:
            ASSERT_TRUE(testing_files::writeEncryptedArchive(
                backupFile(), testing_files::archiveOf({{"lib/photo.jpg", randomBytes(100)}}), "secret"));
            break;
        // The archive has a member at the database's place, but its 4096 random bytes are no
        // SQLite file, so the refusal must come from trying to use it.
        case BackupFault::unopenableDatabase:
            // The photos reuse the library's names, which a refused restore must not touch.
            QList<std::pair<QString, QByteArray>> members{{"db/calipra.sqlite", randomBytes(4096)}};
            for (const QString& name : photoFiles(dataDirectory()).keys())
                members.append({"lib/" + name, randomBytes(100)});
            ASSERT_TRUE(
                testing_files::writeEncryptedArchive(backupFile(), testing_files::archiveOf(members), "secret"));
            break;
        }
    }
};

TEST_P(FailedRestore, LeavesTheLibraryAndTheSelectionAsTheyWere)
{
    const auto model = startModel();
    const QUuid a = addPatientsWithPhotos(*model);
    // Written before LATER is added, so a restore that went through after all would be noticed by
    // the missing patient.
    writeFaultyBackup(*model);
    const QUuid later = addPatient(*model, "LATER");
    // LATER is still selected from being added, so adding A gives the two selected patients
    // asserted below, with LATER remaining the session's patient.
    model->patients().commandClickPatient(a);
    const QString rows = databaseRows(dataDirectory());
    const QMap<QString, QByteArray> photos = photoFiles(dataDirectory());
    const QSet<QUuid> multiSelection = model->patients().selectedPatientIDs();
    ASSERT_EQ(multiSelection.size(), 2);

    EXPECT_FALSE(restore(*model, "secret"));

    EXPECT_EQ(model->alert(), GetParam().message);
    EXPECT_EQ(databaseRows(dataDirectory()), rows);
    EXPECT_EQ(photoFiles(dataDirectory()), photos);
    EXPECT_EQ(codes(model->patients().listed()), QStringList({"A", "B", "LATER"}));
    EXPECT_EQ(model->session().selectedPatientID(), later);
    EXPECT_EQ(model->patients().selectedPatientIDs(), multiSelection);
    // The previous database is open again.
    addPatient(*model, "AFTER");
    // Read through a store opened separately, so AFTER appears only if the model's write reached
    // the library's file.
    EXPECT_EQ(codes(openStore().allPatients()), QStringList({"A", "B", "LATER", "AFTER"}));
}

// WrongPassphrase and TruncatedFile share one message that names both causes. The other faults are
// told apart and each has its own text.
INSTANTIATE_TEST_SUITE_P(Faults, FailedRestore,
                         ::testing::Values(FaultCase{"WrongPassphrase", BackupFault::wrongPassphrase,
                                                     "Couldn't restore — wrong passphrase or corrupt file."},
                                           FaultCase{"TruncatedFile", BackupFault::truncatedFile,
                                                     "Couldn't restore — wrong passphrase or corrupt file."},
                                           FaultCase{"MissingFile", BackupFault::missingFile,
                                                     "Couldn't restore — the backup file cannot be read."},
                                           FaultCase{"PhotosOnly", BackupFault::photosOnly,
                                                     "Couldn't restore — the backup holds no library."},
                                           FaultCase{"UnopenableDatabase", BackupFault::unopenableDatabase,
                                                     "Couldn't restore — the library in the backup is damaged."}),
                         ByDescription());

struct DismissedCase {
    std::string description;
    bool (*operation)(AppModel&);
    // Without a value the passphrase dialog is cancelled; with an empty value it is accepted with
    // nothing typed. Either way the operation must stop silently.
    std::optional<QString> passphrase;
    // False cancels the file dialog, which is the save dialog for a backup and the open dialog for
    // a restore.
    bool fileChosen;

    friend void PrintTo(const DismissedCase& testCase, std::ostream* stream) { *stream << testCase.description; }
};

class DismissedDialog : public BackupOperations, public ::testing::WithParamInterface<DismissedCase> { };

TEST_P(DismissedDialog, StopsWithoutAMessage)
{
    const DismissedCase& dismissed = GetParam();
    const auto model = startModel();
    addPatientsWithPhotos(*model);
    // A backup that the restore cases could read, under the very passphrase they give.
    const QString existingBackup = outsideFile("existing.clcrypt");
    // Written directly, without dialogs, and to a path other than backupFile(). The later check
    // that backupFile() does not exist therefore speaks only about the operation under test.
    LibraryBackup::writeFile(LibraryFolders{dataDirectory(), model->session().photoDirectory()}, existingBackup,
                             dismissed.passphrase.value_or(QString()));
    addPatient(*model, "LATER");
    const QString rows = databaseRows(dataDirectory());
    m_prompter.setPassphraseAnswer(dismissed.passphrase);
    // Both file answers are set because the cases mix backups and restores, and each operation
    // asks for only one of them.
    m_prompter.setOpenFileAnswer(dismissed.fileChosen ? std::optional(existingBackup) : std::nullopt);
    m_prompter.setSaveFileAnswer(dismissed.fileChosen ? std::optional(backupFile()) : std::nullopt);

    EXPECT_FALSE(dismissed.operation(*model));

    EXPECT_TRUE(model->alert().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(backupFile()));
    EXPECT_EQ(databaseRows(dataDirectory()), rows);
    EXPECT_EQ(codes(model->patients().listed()), QStringList({"A", "B", "LATER"}));
}

// Each case dismisses exactly one dialog and answers the other properly, so the stop can be put
// down to that dialog. BackupSaveCancelled, for instance, gives a passphrase but no file.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DismissedDialog,
    ::testing::Values(DismissedCase{"BackupPassphraseCancelled", &backUpToEnd, std::nullopt, true},
                      DismissedCase{"BackupPassphraseEmpty", &backUpToEnd, QString(), true},
                      DismissedCase{"BackupSaveCancelled", &backUpToEnd, QString("secret"), false},
                      DismissedCase{"RestoreFileCancelled", &restoreToEnd, QString("secret"), false},
                      DismissedCase{"RestorePassphraseCancelled", &restoreToEnd, std::nullopt, true},
                      DismissedCase{"RestorePassphraseEmpty", &restoreToEnd, QString(), true}),
    ByDescription());

// The photo a removal keeps aside for undo is no photo of the library: the backup leaves it out.
// A restore replaces the library, and nothing of the one replaced can be undone into it.
TEST_F(BackupOperations, FilesKeptForUndoStayOutOfTheBackupAndARestoreForgetsTheChanges)
{
    std::unique_ptr<AppModel> model = startModel();
    // Called ahead of the changes, so that they are on record when canUndo is asked further down.
    model->undo().keepHistory();
    const QUuid a = addPatientsWithPhotos(*model);
    // removePhoto is given only a slot, so the patient and the stage it applies to have to be
    // selected first.
    model->patients().clickPatient(a);
    model->session().setStage(SeriesStage{"T1"});
    ASSERT_TRUE(model->photos().removePhoto(ABOSlot::frontalRest));
    const QMap<QString, QByteArray> backedUp = photoFiles(dataDirectory());
    // Of the two photos one is left: the removed file is no longer in the photo folder, although
    // it is still kept for undo.
    ASSERT_EQ(backedUp.size(), 1);
    backUp(*model, "secret");

    // Restoring into a separate library shows what the backup really contains, untouched by files
    // that already lie in the first one.
    AppModel other(outsideFile("Other"), outsideFile("other.json"), &m_prompter);
    ASSERT_TRUE(restore(other, "secret"));
    EXPECT_EQ(photoFiles(outsideFile("Other")), backedUp);

    // Asserted right before the restore, so that the opposite answer after it is the restore's
    // doing.
    ASSERT_TRUE(model->undo().canUndo());
    ASSERT_TRUE(restore(*model, "secret"));
    EXPECT_FALSE(model->undo().canUndo());
    EXPECT_FALSE(QFileInfo::exists(LibraryLayout::undoDirectory(dataDirectory())));
}

TEST_F(BackupOperations, DialogsComeInOrderWithTheirTexts)
{
    // Declared before the model, which holds a pointer to it, and so destroyed after it.
    RecordingPrompter prompter;
    AppModel model(dataDirectory(), settingsFile(), &prompter);
    const QString newPassphraseQuestion = "new passphrase Encrypted backup: Choose a passphrase. You'll need it to "
                                          "restore — it cannot be recovered.";

    prompter.answer = "secret";
    prompter.file = backupFile();
    ASSERT_TRUE(backUpToEnd(model));
    // The library is empty: nothing to ask before it is replaced.
    ASSERT_TRUE(restoreToEnd(model));

    // A backup asks for the passphrase before the file, a restore for the file before the
    // passphrase. The list has no confirm entry, which shows that the empty library was replaced
    // unasked.
    EXPECT_EQ(prompter.questions,
              QStringList({newPassphraseQuestion, "save file (backups) calipra-backup.clcrypt, filters: *.clcrypt",
                           "open file (backups), filters: *.clcrypt *",
                           "passphrase Restore encrypted backup: Enter the backup's passphrase."}));
}

// The library of the backup: A and B, A with two photos. The library then gains LATER, in the trash.
class ReplacingRestore : public BackupOperations {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, since startModel and the paths used below
        // belong to it.
        BackupOperations::SetUp();
        m_model = startModel();
        addPatientsWithPhotos(*m_model);
        backUp(*m_model, "pass");
        // Rows and photos are recorded before LATER is added, so they describe the state a
        // successful restore has to produce.
        m_backedUpRows = databaseRows(dataDirectory());
        m_backedUpPhotos = photoFiles(dataDirectory());
        const QUuid later = addPatient(*m_model, "LATER");
        storeSeriesWithFiles(later, "T0", {ABOSlot::frontalSmiling});
        // The patient goes to the trash but still belongs to the library, so its row and photo
        // count in the restore question and must survive in the kept backup.
        EXPECT_TRUE(m_model->patients().deletePatient(later).succeeded());
    }

    // The kept backup of the library the restore replaced: the only file beside the data folder
    // whose name says so.
    [[nodiscard]] QStringList keptFiles() const
    {
        // Searches the parent of the data folder, because the kept backup has to lie outside the
        // folder that the restore replaces.
        return QDir(QFileInfo(dataDirectory()).absolutePath()).entryList({"Calipra before restore *.clcrypt"});
    }

    std::unique_ptr<AppModel> m_model;
    QString m_backedUpRows;
    QMap<QString, QByteArray> m_backedUpPhotos;
};

TEST_F(ReplacingRestore, AsksNamingBothLibrariesTheFileAndWhereTheLibraryIsKept)
{
    m_prompter.setOpenFileAnswer(backupFile());
    m_prompter.setPassphraseAnswer("pass");

    // The prompter was given no answer to the replace question, and the restore must then end
    // without success.
    EXPECT_FALSE(restoreToEnd(*m_model));

    ASSERT_EQ(m_prompter.confirmQuestions().size(), 1);
    // One entry holds the title, the message and the accept label, in this order.
    const QStringList& question = m_prompter.confirmQuestions().constFirst();
    const QLocale locale;
    // Made a moment ago, as the backup itself says.
    const QString today = locale.toString(QDate::currentDate(), AgeLine::mediumDateFormat(locale));
    // The trash is counted: A, B and LATER make 3 patients, and A's two photos with LATER's one
    // make 3. The backup was made before LATER, hence its 2 patients.
    EXPECT_TRUE(question[0].startsWith("Replace this library (3 patients, 3 photos) with the backup of " + today))
        << question[0].toStdString();
    EXPECT_TRUE(question[0].endsWith(" (2 patients)?")) << question[0].toStdString();
    EXPECT_TRUE(question[1].startsWith("Backup: “calipra-backup.clcrypt”.\nThe current library is first kept as "
                                       "“Calipra before restore "))
        << question[1].toStdString();
    EXPECT_TRUE(question[1].endsWith(".clcrypt” in " + QFileInfo(dataDirectory()).absolutePath()
                                     + ", encrypted with the same passphrase."))
        << question[1].toStdString();
    EXPECT_EQ(question[2], "Replace Library");
}

TEST_F(ReplacingRestore, DeclinedLeavesEveryFileByteForByte)
{
    // The parent folder takes in the data folder and its neighbours, so a kept backup or a working
    // folder left behind by the declined restore would show as a difference.
    const QString root = QFileInfo(dataDirectory()).absolutePath();
    const QMap<QString, QByteArray> before = filesBelow(root);
    m_prompter.setOpenFileAnswer(backupFile());
    m_prompter.setPassphraseAnswer("pass");
    m_prompter.setConfirmAnswer(false);

    EXPECT_FALSE(restoreToEnd(*m_model));

    EXPECT_EQ(filesBelow(root), before);
    EXPECT_TRUE(m_model->alert().isEmpty()) << m_model->alert().toStdString();
    // Declining must also end the running state, not just leave the files alone.
    EXPECT_FALSE(m_model->backup().restoring());
    EXPECT_TRUE(keptFiles().isEmpty());
    EXPECT_EQ(codes(m_model->trash().trashedPatients()), QStringList({"LATER"}));
    // Still on the library's own database.
    addPatient(*m_model, "AFTER");
    EXPECT_EQ(codes(openStore().allPatients()), QStringList({"A", "B", "AFTER"}));
}

TEST_F(ReplacingRestore, TheKeptBackupIsPrivateAndRestoresTheLibraryItReplaced)
{
    // Taken with LATER in the trash. The second restore has to bring back exactly this state.
    const QString rowsBefore = databaseRows(dataDirectory());
    const QMap<QString, QByteArray> photosBefore = photoFiles(dataDirectory());
    ASSERT_TRUE(restore(*m_model, "pass"));
    // Makes sure the first restore did replace the library; otherwise the comparison at the end
    // would hold without the kept backup having done anything.
    ASSERT_EQ(databaseRows(dataDirectory()), m_backedUpRows);
    const QStringList kept = keptFiles();
    ASSERT_EQ(kept.size(), 1);
    const QString keptPath = QDir(QFileInfo(dataDirectory()).absolutePath()).filePath(kept.constFirst());
    EXPECT_TRUE(m_model->alert().endsWith("The library it replaced is kept in “" + keptPath + "”."))
        << m_model->alert().toStdString();
    // Owner access is required, and reading or writing by group and others is ruled out. Execute
    // bits are not looked at.
    const QFileDevice::Permissions mode = QFileInfo(keptPath).permissions();
    EXPECT_TRUE(mode.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(
        mode & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));

    // Only the file changes. The passphrase "pass" and the accepted question remain from the first
    // restore, and the kept backup opens because it was encrypted with the passphrase typed then.
    m_prompter.setOpenFileAnswer(keptPath);
    ASSERT_TRUE(restoreToEnd(*m_model));

    EXPECT_EQ(databaseRows(dataDirectory()), rowsBefore);
    EXPECT_EQ(photoFiles(dataDirectory()), photosBefore);
    EXPECT_EQ(codes(m_model->trash().trashedPatients()), QStringList({"LATER"}));
}

TEST_F(BackupOperations, AnEmptyLibraryIsReplacedWithoutAQuestionOrAKeptCopy)
{
    const auto model = startModel();
    addPatientsWithPhotos(*model);
    backUp(*model, "pass");
    // The data folder gets a parent of its own, so a kept copy beside it would be the only file
    // found there.
    AppModel empty(outsideFile("empty/Calipra"), outsideFile("empty settings.json"), &m_prompter);

    ASSERT_TRUE(restore(empty, "pass"));

    EXPECT_TRUE(m_prompter.confirmQuestions().isEmpty());
    // Compared in full, so the sentence about the kept library must be absent.
    EXPECT_EQ(empty.alert(), "Backup restored.");
    EXPECT_EQ(QDir(outsideFile("empty")).entryList(QDir::Files), QStringList());
    EXPECT_EQ(codes(empty.patients().listed()), QStringList({"A", "B"}));
}

struct TypedTwiceCase {
    std::string description;
    // The pairs typed into the two fields, one for each time the dialog is shown; when they run
    // out, the next dialog is cancelled.
    QList<PassphraseTwice> typed;
    // The passphrase the backup is written under; none when no backup is written.
    std::optional<QString> written;
    // How often the passphrase is asked for, counting the first time.
    int questions;

    friend void PrintTo(const TypedTwiceCase& testCase, std::ostream* stream) { *stream << testCase.description; }
};

class BackupPassphraseTypedTwice : public BackupOperations, public ::testing::WithParamInterface<TypedTwiceCase> { };

TEST_P(BackupPassphraseTypedTwice, IsTakenOnlyWhenBothFieldsMatch)
{
    const TypedTwiceCase& typed = GetParam();
    const auto model = startModel();
    addPatientsWithPhotos(*model);
    for (const PassphraseTwice& answer : typed.typed)
        m_prompter.queueNewPassphrase(answer);
    // Once the queued answers are used up, the dialog is cancelled.
    m_prompter.setPassphraseAnswer(std::nullopt);
    m_prompter.setSaveFileAnswer(backupFile());

    EXPECT_EQ(backUpToEnd(*model), typed.written.has_value());

    ASSERT_EQ(m_prompter.passphraseQuestions().size(), typed.questions);
    // Starts at 1 because the first question carries the ordinary text; only the repeated ones
    // explain that the passphrases differed.
    for (int asked = 1; asked < typed.questions; ++asked)
        EXPECT_EQ(m_prompter.passphraseQuestions()[asked],
                  "Encrypted backup: The two passphrases differ. Type the same passphrase in both fields.");
    EXPECT_EQ(QFileInfo::exists(backupFile()), typed.written.has_value());
    // Restoring into a fresh library proves that the backup was written under the expected
    // passphrase and not under one from an earlier, mismatched attempt.
    if (typed.written) {
        AppModel other(outsideFile("other/Calipra"), outsideFile("other settings.json"), &m_prompter);
        EXPECT_TRUE(restore(other, *typed.written));
        EXPECT_EQ(codes(other.patients().listed()), QStringList({"A", "B"}));
    }
}

// MismatchThenCancel runs like this: "one" and "two" differ, the dialog comes a second time, no
// answer is queued and it is cancelled, so 2 questions and no backup. OnlyTheRepetitionTyped
// counts as a mismatch and is asked again, while BothEmpty stops after 1 question, also without a
// backup.
INSTANTIATE_TEST_SUITE_P(
    Typing, BackupPassphraseTypedTwice,
    ::testing::Values(TypedTwiceCase{"MatchingAtOnce", {{"same", "same"}}, QString("same"), 1},
                      TypedTwiceCase{"MismatchThenCancel", {{"one", "two"}}, std::nullopt, 2},
                      TypedTwiceCase{"MismatchThenMatch", {{"one", "two"}, {"three", "three"}}, QString("three"), 2},
                      TypedTwiceCase{"OnlyTheRepetitionTyped", {{"", "typo"}}, std::nullopt, 2},
                      TypedTwiceCase{"BothEmpty", {{"", ""}}, std::nullopt, 1}),
    ByDescription());

TEST_F(BackupOperations, UnwritableDestinationReportsTheFailure)
{
    const auto model = startModel();
    m_prompter.setPassphraseAnswer("secret");
    // The folder in this path does not exist, so the operation gets through its dialogs and fails
    // only when it writes.
    m_prompter.setSaveFileAnswer(outsideFile("no such folder/calipra-backup.clcrypt"));

    EXPECT_FALSE(backUpToEnd(*model));

    // The reason follows the failure, so the user learns what to change.
    EXPECT_TRUE(model->alert().startsWith("Couldn't create encrypted backup. ")) << model->alert().toStdString();
    // The alert must be longer than its fixed beginning; the wording of the reason itself is left
    // open.
    EXPECT_GT(model->alert().size(), QString("Couldn't create encrypted backup. ").size());
}

} // namespace
} // namespace calipra::testing
