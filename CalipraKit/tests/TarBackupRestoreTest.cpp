/*
 * Checks restoring a library from an age-encrypted tar, both when it succeeds and when it must
 * refuse. The first two tests restore a backup made with the tar and age programs, then one made
 * by LibraryBackup, which is damaged and tried again. The parameterised test builds a backup for
 * its case, either by altering a good one or by passing a member list through tarOf and ageFileOf.
 * It then expects an exact failure and a live library left as it was. The fixture's root folder
 * holds the backups and the libraries, so the live library has to be in place before a snapshot of
 * it is taken.
 */
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/LibraryBackup.h"
#include "CalipraKit/Backup/LibraryRestore.h"
#include "CalipraKit/Crypto/AgeEncryptingDevice.h"
#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include "AgeAtTerminal.h"
#include "BackupTestFiles.h"
#include "LibraryFolderFixture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <variant>

namespace calipra {
namespace {

using namespace testing_files;

// Does nothing on either side of the handover, for restores where the test does not watch it. The
// refusal test passes a counting callback instead.
const DatabaseHandover noDatabase{[] {}, [] {}};

// A member of a tar stream written by Python's tarfile (data/make_tar.py).
struct TarMember {
    QString name;
    QByteArray data = {};
    // One of the words used here: "file", "symlink", "hardlink", "fifo" or "folder". Only the two
    // link types set a target.
    QString type = "file";
    QString target = {};
};

// Hands the members to the script as JSON on its standard input and reads back the tar it leaves
// in a temporary folder. Data goes through Latin-1, which maps each byte 0–255 to one character,
// so the binary database fits into a JSON string without loss. A failed script is recorded as a
// test failure, and a tar that can't be read comes back as empty bytes.
QByteArray tarOf(const QList<TarMember>& members)
{
    QTemporaryDir folder;
    // An array keeps the members' order and allows a name twice; the cases on the manifest and on
    // duplicates depend on both.
    QJsonArray list;
    for (const TarMember& member : members)
        list.append(QJsonObject{{"name", member.name},
                                {"data", QString::fromLatin1(member.data)},
                                {"type", member.type},
                                {"target", member.target}});
    QProcess python;
    python.start(CALIPRA_SYSTEM_PYTHON3,
                 {QStringLiteral(CALIPRA_TEST_DATA_DIR "/make_tar.py"), folder.filePath("made.tar")});
    python.write(QJsonDocument(list).toJson());
    // Marks the end of the input. A script reading to end of file would otherwise wait until the
    // 60-second limit.
    python.closeWriteChannel();
    EXPECT_TRUE(python.waitForFinished(60000) && python.exitCode() == 0) << python.readAllStandardError().toStdString();
    return readBytes(folder.filePath("made.tar")).value_or(QByteArray());
}

QByteArray ageFileOf(const QByteArray& payload, const QString& passphrase = "pass")
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    AgeEncryptingDevice device(sink, passphrase, 10);
    EXPECT_TRUE(device.open(QIODevice::WriteOnly));
    EXPECT_EQ(device.write(payload), payload.size());
    // Finishes the stream before the sink's bytes are taken, since age marks its last chunk as
    // final.
    EXPECT_TRUE(device.finish());
    return sink.data();
}

QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A manifest describing these members as they are.
TarMember manifestOf(const QList<TarMember>& members)
{
    QJsonArray list;
    for (const TarMember& member : members)
        list.append(QJsonObject{{"name", member.name}, {"size", member.data.size()}, {"sha256", sha256(member.data)}});
    // The manifest does not list itself. Sizes and digests are those of the data at the time of
    // the call, so a member changed afterwards no longer matches.
    return {"manifest.json",
            QJsonDocument(QJsonObject{{"formatVersion", 3}, {"createdAt", "2026-05-01T10:00:00Z"}, {"members", list}})
                .toJson()};
}

class TarBackupRestore : public LibraryFolderFixture {
protected:
    // Puts in place the library that a restore would replace. "OLD" and "current" appear in none
    // of the backups, so content that was overwritten can be told from content that was kept.
    void createLiveLibrary()
    {
        writeLibraryDatabase(dataPath("calipra.sqlite"), {"OLD"});
        ASSERT_TRUE(writeBytes(libraryPath("photo.jpg"), "current"));
    }

    // Returns the path even when writing fails; the failed expectation is then what marks the
    // test.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_root.filePath(name);
        EXPECT_TRUE(writeBytes(path, bytes));
        return path;
    }
};

TEST_F(TarBackupRestore, ALibraryTarredByTarAndEncryptedByAgeRestores)
{
    // Made by hand as the README says: the data folder tarred with "./" in front of every name,
    // without a manifest, encrypted to a passphrase by age's default work factor.
    const QString made = m_root.filePath("made");
    ASSERT_TRUE(QDir().mkpath(made + "/Library"));
    writeLibraryDatabase(made + "/calipra.sqlite", {"CASE-1", "CASE-2"});
    ASSERT_TRUE(writeBytes(made + "/Library/tarred.jpg", "tarred by tar"));
    ASSERT_TRUE(writeBytes(made + "/clinic_logo_7.png", "logo"));
    const QString backup = m_root.filePath("by-age.clcrypt");
    // The list fills $0 with the folder and $1 with the backup's path. age -p asks for its
    // passphrase at the terminal because its standard input is the tar, so a plain pipe would not
    // be enough.
    ASSERT_TRUE(runShellAtTerminal("pass", "tar -c -C \"$0\" . | age -p -o \"$1\"", {made, backup}));
    createLiveLibrary();

    const RestoreReport report = LibraryRestore::restore(backup, "pass", m_folders, noDatabase);

    // The database, one photo and the logo. The folder entries tar also writes, "./" and
    // "./Library/", are not counted.
    EXPECT_EQ(report.restoredCount, 3);
    EXPECT_EQ(patientCodes(dataPath("calipra.sqlite")), QStringList({"CASE-1", "CASE-2"}));
    EXPECT_EQ(readBytes(libraryPath("tarred.jpg")), "tarred by tar");
    EXPECT_EQ(readBytes(libraryPath("photo.jpg")), "current") << "photos not in the backup stay";
    EXPECT_EQ(readBytes(dataPath("clinic_logo_7.png")), "logo");
    // The exact listing also shows that the restore left no work file behind in the data folder.
    EXPECT_EQ(entries(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite", "clinic_logo_7.png"}));
}

TEST_F(TarBackupRestore, TheBackupIsReadOnceAndADamagedChunkStopsTheRead)
{
    // 4 MiB fills 64 age chunks of 65536 bytes, so the damage made below lies many chunks before
    // the end.
    ASSERT_TRUE(writeBytes(libraryPath("large.jpg"), randomBytes(4 << 20)));
    writeLibraryDatabase(dataPath("calipra.sqlite"), {"CASE-1"});
    const QString backup = m_root.filePath("b.clcrypt");
    LibraryBackup::writeFile(m_folders, backup, "pass");
    const qint64 size = QFileInfo(backup).size();
    qint64 lastDone = 0;
    qint64 lastTotal = 0;
    const BackupProgress progress = [&](qint64 done, qint64 total) {
        EXPECT_GE(done, lastDone) << "a second pass started";
        lastDone = done;
        lastTotal = total;
    };
    const LibraryFolders restored = LibraryFolders::inDataFolder(m_root.filePath("Restored"));
    ASSERT_TRUE(QDir().mkpath(restored.dataFolder));

    (void)LibraryRestore::restore(backup, "pass", restored, noDatabase, progress);
    EXPECT_EQ(lastTotal, size);
    EXPECT_EQ(lastDone, size);

    // A flipped bit a quarter of the way in: the rest is never read.
    QByteArray damaged = readBytes(backup).value();
    // Changes a single bit. age authenticates each chunk, so the chunk holding this byte fails to
    // decrypt.
    damaged[size / 4] = char(damaged[size / 4] ^ 0x04);
    ASSERT_TRUE(writeBytes(backup, damaged));
    // The finished restore left this at the full size. Without the reset, the first report of the
    // next run would look like a step backwards.
    lastDone = 0;
    // Taken after the successful restore, so the refused one must leave that restored library
    // intact.
    const QMap<QString, QByteArray> before = tree(m_root.filePath("Restored"));
    EXPECT_THROW((void)LibraryRestore::restore(backup, "pass", restored, noDatabase, progress), LibraryCryptoError);
    // The damage is at a quarter of the file and the limit at half, which leaves room for some
    // reading ahead but not for reading to the end.
    EXPECT_LT(lastDone, size / 2);
    EXPECT_EQ(tree(m_root.filePath("Restored")), before);
}

using Failure = std::variant<LibraryCryptoError::Kind, BackupError::Kind>;

struct RefusedTarBackup {
    const char* name;
    // The file as it is restored from, made from a good backup of the library where needed.
    std::function<QByteArray(const QByteArray& goodBackup)> file;
    // Comparing the variant checks which exception type was thrown as well as its kind.
    Failure failure;
    // The name the error must give; when empty, the detail is not compared.
    QString detail = {};
};

// gtest finds this by the argument's type and prints the case's name in its messages.
void PrintTo(const RefusedTarBackup& backup, std::ostream* stream)
{
    *stream << backup.name;
}

class RefusedTarRestore : public TarBackupRestore, public testing::WithParamInterface<RefusedTarBackup> { };

TEST_P(RefusedTarRestore, LeavesTheLibraryByteForByteAndSaysWhy)
{
    const RefusedTarBackup& backup = GetParam();
    // A backup of another library, large enough for several chunks.
    const LibraryFolders other = LibraryFolders::inDataFolder(m_root.filePath("Other"));
    ASSERT_TRUE(QDir().mkpath(other.libraryFolder));
    writeLibraryDatabase(QDir(other.dataFolder).filePath("calipra.sqlite"), {"CASE-1"});
    // 300000 bytes need at least five chunks of 65536, so cutting the file after two whole chunks
    // really loses data.
    ASSERT_TRUE(writeBytes(QDir(other.libraryFolder).filePath("backup-photo.jpg"), randomBytes(300000)));
    const QString good = m_root.filePath("good.clcrypt");
    LibraryBackup::writeFile(other, good, "pass");
    const QString path = write("b.clcrypt", backup.file(readBytes(good).value()));
    createLiveLibrary();
    const QMap<QString, QByteArray> before = tree(m_folders.dataFolder);
    int closed = 0;

    // Stays empty when the restore throws nothing, so a backup accepted by mistake fails the
    // comparison below.
    std::optional<Failure> failure;
    QString detail;
    try {
        LibraryRestore::restore(path, "pass", m_folders, DatabaseHandover{[&] { ++closed; }, [] {}});
    } catch (const LibraryCryptoError& error) {
        failure = error.kind();
    } catch (const BackupError& error) {
        failure = error.kind();
        detail = error.detail();
    }

    EXPECT_EQ(failure, backup.failure);
    if (!backup.detail.isEmpty()) {
        EXPECT_EQ(detail, backup.detail);
    }
    EXPECT_EQ(closed, 0) << "the database was never let go";
    EXPECT_EQ(tree(m_folders.dataFolder), before) << "no photo, database or work file changed";
}

// The size must lie between 0 and the file's length, as QByteArray::first requires.
QByteArray truncated(const QByteArray& file, qsizetype size)
{
    return file.first(size);
}

// Takes the file by value, so the caller's bytes stay as they were. The position must lie inside
// the file.
QByteArray flipped(QByteArray file, qsizetype at)
{
    file[at] = char(file[at] ^ 0x20);
    return file;
}

// Built once before the tests run and shared by the cases, so that a refusal is due to the member
// under test and not to a missing database.
const QByteArray database = libraryDatabaseBytes({"CASE-1"}).value_or(QByteArray());

// An age file around a tar of these members, with a manifest describing them first.
QByteArray describedTar(const QList<TarMember>& members)
{
    return ageFileOf(tarOf(QList<TarMember>{manifestOf(members)} + members));
}

// Leaves out the manifest, so the member is refused for its own name or type and not for differing
// from a list.
QByteArray withMember(const TarMember& member)
{
    return ageFileOf(tarOf({{"calipra.sqlite", database}, member}));
}

// The lambda copies the member because it runs long after this call has returned. The name shown
// can differ from the one given: the folder "Other" is reported as "Other/".
RefusedTarBackup refusedMember(const char* name, const TarMember& member, const QString& shownAs)
{
    return {name, [member](const QByteArray&) { return withMember(member); }, BackupError::unrestorableMember, shownAs};
}

// The cuts follow age's layout. The header's last line is "---", a space, 43 characters of MAC and
// a newline, so it ends 4 + 45 = 49 bytes after the newline before the dashes. A 16-byte nonce
// follows, then chunks of 65536 bytes with a 16-byte tag each; two of them take 131104 bytes. A
// cut exactly there leaves chunks that are intact one by one, and only the missing final mark
// shows the loss.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTarRestore,
    testing::Values(
        RefusedTarBackup{"TruncatedInsideAChunk", [](const QByteArray& f) { return truncated(f, f.size() - 1000); },
                         LibraryCryptoError::corrupt},
        RefusedTarBackup{"TruncatedAtAChunkBoundary",
                         [](const QByteArray& f) {
                             // The header, then two whole chunks.
                             return truncated(f, f.indexOf("\n---") + 4 + 45 + 16 + 2 * (65536 + 16));
                         },
                         LibraryCryptoError::corrupt},
        RefusedTarBackup{"OnlyTheHeader", [](const QByteArray& f) { return truncated(f, f.indexOf("\n---") + 49); },
                         LibraryCryptoError::corrupt},
        RefusedTarBackup{"BitFlippedInTheMiddle", [](const QByteArray& f) { return flipped(f, f.size() / 2); },
                         LibraryCryptoError::corrupt},
        RefusedTarBackup{"BitFlippedInTheLastChunk", [](const QByteArray& f) { return flipped(f, f.size() - 20); },
                         LibraryCryptoError::corrupt},
        RefusedTarBackup{"WrongPassphrase", [](const QByteArray&) { return ageFileOf("x", "other"); },
                         LibraryCryptoError::wrongPassphrase},
        RefusedTarBackup{"NotATar", [](const QByteArray&) { return ageFileOf(randomBytes(5000)); },
                         BackupError::notAnArchive},
        RefusedTarBackup{"NoDatabase",
                         [](const QByteArray&) {
                             // The manifest matches its one member, which leaves the missing
                             // database as the only reason to refuse.
                             return describedTar({{"Library/a.jpg", "a"}});
                         },
                         BackupError::noDatabase},
        RefusedTarBackup{"MemberUnlikeTheManifest",
                         [](const QByteArray&) {
                             QList<TarMember> members{{"calipra.sqlite", database}, {"Library/a.jpg", "a"}};
                             // Made before the data changes. "a" and "b" are both one byte long,
                             // so the size still agrees and only the digest can reveal the
                             // difference.
                             const TarMember manifest = manifestOf(members);
                             members[1].data = "b";
                             return ageFileOf(tarOf(QList<TarMember>{manifest} + members));
                         },
                         BackupError::unrestorableMember, "Library/a.jpg"},
        RefusedTarBackup{"MemberTheManifestListsMissing",
                         [](const QByteArray&) {
                             const QList<TarMember> members{{"calipra.sqlite", database}, {"Library/a.jpg", "a"}};
                             // The manifest lists two members and the tar holds only the first, so
                             // the error has to name one that never arrived.
                             return ageFileOf(tarOf({manifestOf(members), members[0]}));
                         },
                         BackupError::unrestorableMember, "Library/a.jpg"},
        RefusedTarBackup{"MemberTheManifestDoesNotList",
                         [](const QByteArray&) {
                             const QList<TarMember> members{{"calipra.sqlite", database}};
                             // The reverse: the manifest knows only the database, and the extra
                             // photo has an otherwise acceptable name.
                             return ageFileOf(tarOf({manifestOf(members), members[0], {"Library/extra.jpg", "x"}}));
                         },
                         BackupError::unrestorableMember, "Library/extra.jpg"},
        RefusedTarBackup{"ManifestNotJson",
                         [](const QByteArray&) {
                             return ageFileOf(tarOf({{"manifest.json", "{"}, {"calipra.sqlite", database}}));
                         },
                         BackupError::notAnArchive},
        RefusedTarBackup{
            "MemberTwice",
            [](const QByteArray&) {
                // The two copies differ in content and there is no manifest, so the repeated name
                // alone must cause the refusal.
                return ageFileOf(tarOf({{"calipra.sqlite", database}, {"Library/a.jpg", "1"}, {"Library/a.jpg", "2"}}));
            },
            BackupError::unrestorableMember, "Library/a.jpg"},
        refusedMember("ParentFolder", {"Library/../../outside.txt", "x"}, "Library/../../outside.txt"),
        refusedMember("Absolute", {"/etc/passwd", "x"}, "/etc/passwd"),
        refusedMember("SubFolder", {"Library/sub/x.jpg", "x"}, "Library/sub/x.jpg"),
        refusedMember("UnknownTopFile", {"notes.txt", "x"}, "notes.txt"),
        refusedMember("WriteAheadLog", {"calipra.sqlite-wal", "x"}, "calipra.sqlite-wal"),
        refusedMember("SymbolicLink", {"Library/link.jpg", {}, "symlink", "/etc/passwd"}, "Library/link.jpg"),
        refusedMember("HardLink", {"Library/hard.jpg", {}, "hardlink", "calipra.sqlite"}, "Library/hard.jpg"),
        refusedMember("NamedPipe", {"Library/pipe.jpg", {}, "fifo"}, "Library/pipe.jpg"),
        refusedMember("UnknownFolder", {"Other", {}, "folder"}, "Other/")),
    [](const testing::TestParamInfo<RefusedTarBackup>& backup) { return std::string(backup.param.name); });

} // namespace
} // namespace calipra
