// Backs up and restores a generated library of random "photos" and reports, for each direction,
// the time, the peak resident memory it alone needed and the backup's size against the library's;
// then the floor to compare with: `tar -c | age -p` for the backup, and `age -d | tar -x` of our
// own backup for the restore, both through Debian's age, which takes the passphrase at a terminal
// (data/at_terminal.py types it). The floor ends with `sync`: a backup and a restore of ours are on
// the disk when they report done. age -p derives its key with scrypt at 2^18, ours at 2^15.
//
//   CALIPRA_BENCH_LIBRARY_MB   size of the generated library (default 256)
//   CALIPRA_BENCH_DIR          folder to work in (default the system temporary folder)
//
// Everything generated is deleted when the program ends.
#include "CalipraKit/Backup/LibraryBackup.h"
#include "CalipraKit/Backup/LibraryRestore.h"
#include "CalipraKit/Crypto/AgeHeader.h"
#include "CalipraKit/Crypto/PassphraseKey.h"
#include "CalipraKit/Store/LibraryStore.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <random>

using namespace calipra;

namespace {

constexpr qint64 megabyte = 1024 * 1024;
// About the size of a full-resolution clinical photo.
constexpr qint64 photoSize = 8 * megabyte;
const QString passphrase = QStringLiteral("bench passphrase");

qint64 environmentNumber(const char* name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

// Forgets the peak so far, so that the next reading covers only what follows. False where the
// kernel does not allow it; the reading is then the peak of the whole process.
bool resetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

double peakResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

qint64 folderBytes(const QString& folder)
{
    qint64 total = 0;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        total += file.size();
    return total;
}

class GeneratedLibrary {
public:
    GeneratedLibrary(const QString& workFolder, qint64 bytes)
        : m_root(QDir(workFolder).filePath(QStringLiteral("calipra-bench-XXXXXX")))
        , m_source(LibraryFolders::inDataFolder(m_root.filePath(QStringLiteral("Source"))))
        , m_restored(LibraryFolders::inDataFolder(m_root.filePath(QStringLiteral("Restored"))))
        , m_backupPath(m_root.filePath(QStringLiteral("calipra-backup.clcrypt")))
        , m_referenceRestored(m_root.filePath(QStringLiteral("ReferenceRestored")))
    {
        if (!m_root.isValid() || !QDir().mkpath(m_source.libraryFolder) || !QDir().mkpath(m_restored.dataFolder))
            qFatal("cannot create the bench folders");
        std::mt19937_64 random(20240607);
        QByteArray slice(megabyte, Qt::Uninitialized);
        auto* words = reinterpret_cast<std::uint64_t*>(slice.data());
        for (qint64 written = 0, index = 0; written < bytes; ++index) {
            QFile photo(QDir(m_source.libraryFolder).filePath(QStringLiteral("photo-%1.jpg").arg(index)));
            if (!photo.open(QIODevice::WriteOnly))
                qFatal("cannot write a photo");
            for (qint64 filled = 0; filled < photoSize; filled += megabyte) {
                std::generate_n(words, megabyte / 8, random);
                photo.write(slice);
            }
            written += photoSize;
        }
        const QString databasePath = QDir(m_source.dataFolder).filePath(QStringLiteral("calipra.sqlite"));
        LibraryStore database(databasePath);
        for (int index = 0; index < 1000; ++index)
            database.save(Patient{QUuid::createUuid(),
                                  QStringLiteral("CASE-%1").arg(index),
                                  {},
                                  Timestamp{double(index)},
                                  QString(500, u'n'),
                                  {},
                                  {},
                                  {},
                                  {}});
        m_bytes = folderBytes(m_source.libraryFolder) + QFileInfo(databasePath).size();
    }

    void backUp() const { LibraryBackup::writeFile(m_source, m_backupPath, passphrase); }

    void restore() const
    {
        LibraryRestore::restore(m_backupPath, passphrase, m_restored, DatabaseHandover{[] {}, [] {}});
    }

    // The same library through `tar` and `age -p` in one pipeline, then written out.
    void referenceBackUp() const
    {
        runAtTerminal(QStringLiteral("tar -cf - -C \"$0\" Library calipra.sqlite | age -p -o \"$1\" && sync"),
                      {m_source.dataFolder, referencePath()});
    }
    void referenceRestore() const
    {
        QDir(m_referenceRestored).removeRecursively();
        QDir().mkpath(m_referenceRestored);
        runAtTerminal(QStringLiteral("age -d -o - \"$0\" | tar -xf - -C \"$1\" && sync"),
                      {m_backupPath, m_referenceRestored});
    }

    [[nodiscard]] bool hasBackup() const { return QFile::exists(m_backupPath); }
    [[nodiscard]] bool restoredAll() const
    {
        return folderBytes(m_restored.libraryFolder) == folderBytes(m_source.libraryFolder);
    }
    [[nodiscard]] qint64 bytes() const { return m_bytes; }
    [[nodiscard]] double backupToLibrary() const { return double(QFileInfo(m_backupPath).size()) / double(m_bytes); }

private:
    [[nodiscard]] QString referencePath() const { return m_root.filePath(QStringLiteral("reference.tar.age")); }

    // A shell pipeline with its arguments as $0, $1..., at a terminal where the passphrase is typed.
    static void runAtTerminal(const QString& pipeline, const QStringList& arguments)
    {
        QProcess python;
        python.start(QStringLiteral(CALIPRA_SYSTEM_PYTHON3),
                     QStringList{QStringLiteral(CALIPRA_AT_TERMINAL), QStringLiteral("sh"), QStringLiteral("-c"),
                                 QStringLiteral("set -e; ") + pipeline}
                         + arguments);
        python.write(passphrase.toUtf8());
        python.closeWriteChannel();
        if (!python.waitForFinished(-1) || python.exitCode() != 0)
            qFatal("the reference pipeline failed: %s", python.readAllStandardError().constData());
    }

    QTemporaryDir m_root;
    LibraryFolders m_source;
    LibraryFolders m_restored;
    QString m_backupPath;
    QString m_referenceRestored;
    qint64 m_bytes = 0;
};

void reportPeak(benchmark::State& state, bool peakWasReset)
{
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
    state.counters["peak_is_own"] = peakWasReset ? 1 : 0;
}

void backUp(benchmark::State& state, const GeneratedLibrary& library)
{
    const bool peakWasReset = resetPeakResident();
    for (auto _ : state)
        library.backUp();
    reportPeak(state, peakWasReset);
    state.counters["file_to_library"] = library.backupToLibrary();
    state.SetBytesProcessed(library.bytes() * state.iterations());
}

void restore(benchmark::State& state, const GeneratedLibrary& library)
{
    if (!library.hasBackup())
        library.backUp();
    const bool peakWasReset = resetPeakResident();
    for (auto _ : state)
        library.restore();
    reportPeak(state, peakWasReset);
    if (!library.restoredAll())
        state.SkipWithError("the restored library differs in size from the original");
    state.SetBytesProcessed(library.bytes() * state.iterations());
}

// One key derivation of a backup or restore, scrypt as the age file names it.
void deriveKey(benchmark::State& state)
{
    const bool peakWasReset = resetPeakResident();
    for (auto _ : state)
        benchmark::DoNotOptimize(PassphraseKey::scrypt(passphrase, "sixteen byte salt",
                                                       ScryptParameters{AgeHeader::standardLog2Cost, 8, 1}));
    reportPeak(state, peakWasReset);
}

void referenceBackUp(benchmark::State& state, const GeneratedLibrary& library)
{
    for (auto _ : state)
        library.referenceBackUp();
    state.SetBytesProcessed(library.bytes() * state.iterations());
}

void referenceRestore(benchmark::State& state, const GeneratedLibrary& library)
{
    if (!library.hasBackup())
        library.backUp();
    for (auto _ : state)
        library.referenceRestore();
    state.SetBytesProcessed(library.bytes() * state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const GeneratedLibrary library(qEnvironmentVariable("CALIPRA_BENCH_DIR", QDir::tempPath()),
                                   environmentNumber("CALIPRA_BENCH_LIBRARY_MB", 256) * megabyte);
    // One run each: a pass over gigabytes is long enough to time, and repeating it only wears the disk.
    benchmark::RegisterBenchmark("ScryptKeyDerivation", deriveKey)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Backup", backUp, std::cref(library))
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Restore", restore, std::cref(library))
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("TarAgeBackup", referenceBackUp, std::cref(library))
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("AgeTarRestore", referenceRestore, std::cref(library))
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
