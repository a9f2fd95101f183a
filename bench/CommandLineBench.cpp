// Whole-process cost of commands, as a script running one command per photo pays it:
// `calipra-cli slots` (goal: under 50 ms), and `calipra-cli strip` of a 12-megapixel camera JPEG
// against `vips copy IN OUT[strip,Q=95]` of libvips on the same file (goal: at most 0.7 times its
// time; the strip moves the compressed image losslessly where vips decodes and encodes it). On
// libraries of 1,000 and 20,000 patients (see ScaleLibrary), whose filed photos' features are kept
// as imports keep them: `series CODE` and `patients list` against sqlite3 running the same query on
// the database (goals: at most 80 ms, 5 times sqlite3's time and 1.5 times the figure at 1,000
// patients), and `autosort` of one camera JPEG (goals: at most 0.3 s and 150 MB, 1.5 times the
// figure at 1,000 patients). Each reports the wall time and the child's peak resident memory.
#include "bench/support/ApplicationMain.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/ScaleLibrary.h"
#include "bench/support/SyntheticPhoto.h"

#include "Calipra/App/FiledPhotoFeatures.h"
#include "Calipra/App/PhotoIntake.h"
#include "Calipra/Editing/PhotoClassifier.h"
#include "CalipraKit/Codec/ImageCodec.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace {

using namespace calipra;

// As many of each slot's filed photos as auto-sort learns from.
constexpr int kExamplesPerSlot = 1000;

// Runs the program to its end; its peak resident memory in kilobytes, or none when it failed.
std::optional<long> run(const QStringList& command)
{
    std::vector<QByteArray> encoded;
    for (const QString& part : command)
        encoded.push_back(QFile::encodeName(part));
    std::vector<char*> arguments;
    for (QByteArray& part : encoded)
        arguments.push_back(part.data());
    arguments.push_back(nullptr);
    // The child's peak counts this process's resident set up to the moment it starts the program, so
    // that set is kept small and its high-water mark forgotten.
    bench::PeakMemory::startMeasuring();
    // What the command prints goes nowhere, as it does for a script that only checks the exit code.
    posix_spawn_file_actions_t toNowhere;
    posix_spawn_file_actions_init(&toNowhere);
    posix_spawn_file_actions_addopen(&toNowhere, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, arguments[0], &toNowhere, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&toNowhere);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return usage.ru_maxrss;
}

void measure(benchmark::State& state, const QStringList& command)
{
    long peak = 0;
    for (auto _ : state) {
        const std::optional<long> childPeak = run(command);
        if (!childPeak) {
            state.SkipWithError(qPrintable(QStringLiteral("failed: ") + command.join(u' ')));
            return;
        }
        peak = std::max(peak, *childPeak);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024;
}

// A 12-megapixel JPEG as a camera writes it, written once: the size, quality 97 and 4:2:2 of a
// Nikon D90's finest setting, with the EXIF, GPS and maker notes of a real D90 photo when
// exiftool is there to copy them.
const QString& cameraPhoto()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("camera.jpg"));
        const QImage photo = bench::SyntheticPhoto::make(7).scaled(4288, 2848);
        const std::optional<QByteArray> jpeg
            = ImageCodec::encode(photo, ImageCodec::ImageFormat::jpeg, 97, ImageCodec::ChromaSampling{2, 1});
        if (!jpeg || !ImageCodec::writeFileAtomically(file, *jpeg))
            return QString();
        const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
        if (!exiftool.isEmpty()) {
            static_cast<void>(run({exiftool, QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                   QStringLiteral("-tagsFromFile"),
                                   QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/camera-nikon-d90-intraoralFrontal.jpg"),
                                   QStringLiteral("-all:all"), file}));
        }
        return file;
    }();
    return path;
}

QString output(const char* name)
{
    static QTemporaryDir folder;
    return folder.filePath(QString::fromLatin1(name));
}

void BM_SlotsCommand(benchmark::State& state)
{
    measure(state, {QStringLiteral(CALIPRA_CLI_PATH), QStringLiteral("slots")});
}

void BM_StripCommand(benchmark::State& state)
{
    measure(state, {QStringLiteral(CALIPRA_CLI_PATH), QStringLiteral("strip"), cameraPhoto(), output("stripped.jpg")});
}

void BM_LibvipsCopyStrip(benchmark::State& state)
{
    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vips"));
    if (vips.isEmpty()) {
        state.SkipWithError("vips is not installed (libvips-tools)");
        return;
    }
    measure(state, {vips, QStringLiteral("copy"), cameraPhoto(), output("vips.jpg") + QStringLiteral("[strip,Q=95]")});
}

// The library of that many patients, with the features of the photos filed last in each slot kept
// as the imports that filed them would have kept them (all its photos are one picture).
QString library(benchmark::State& state)
{
    const int patients = static_cast<int>(state.range(0));
    const QString dataDirectory = bench::ScaleLibrary::of(patients, "command", [](const QString& written) {
        const std::optional<QImage> image = ImageCodec::decodeDownsampled(bench::ScaleLibrary::photoFile(written, 1),
                                                                          PhotoIntake::kAnalysisPixelSize);
        if (!image)
            bench::ScaleLibrary::fail("cannot read the library's photo");
        const PhotoFeatures features = PhotoFeatures::of(*image, PhotoClassifier::slotScores(*image));
        QList<std::pair<FiledPhoto, PhotoFeatures>> filed;
        for (const FiledPhoto& photo :
             LibraryStore(LibraryLayout::databasePath(written)).recentlyFiledPhotos(kExamplesPerSlot))
            filed.append({photo, features});
        FiledPhotoFeatures(LibraryLayout::filedPhotoFeaturesPath(written), LibraryLayout::photoDirectory(written))
            .remember(filed);
    });
    qputenv("CALIPRA_DATA_DIR", QFile::encodeName(dataDirectory));
    qputenv("CALIPRA_SETTINGS", QFile::encodeName(output("settings.json")));
    state.counters["patients"] = patients;
    return dataDirectory;
}

void sqlite(benchmark::State& state, const char* query)
{
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        state.SkipWithError("sqlite3 is not installed");
        return;
    }
    measure(state, {sqlite3, LibraryLayout::databasePath(library(state)), QString::fromLatin1(query)});
}

// A patient in the middle of the list.
QString middleCode(benchmark::State& state)
{
    return QStringLiteral("P%1").arg(state.range(0) / 2, 5, 10, QLatin1Char('0'));
}

void BM_SeriesCommand(benchmark::State& state)
{
    library(state);
    measure(state, {QStringLiteral(CALIPRA_CLI_PATH), QStringLiteral("series"), middleCode(state)});
}

void BM_SqliteSeries(benchmark::State& state)
{
    const std::string query = "SELECT photosJSON FROM series WHERE stage = 'T0' AND patientID = (SELECT id FROM "
                              "patients WHERE code = '"
                              + middleCode(state).toStdString() + "' AND deletedAt IS NULL ORDER BY createdAt LIMIT 1)";
    sqlite(state, query.c_str());
}

void BM_PatientsListCommand(benchmark::State& state)
{
    library(state);
    measure(state, {QStringLiteral(CALIPRA_CLI_PATH), QStringLiteral("patients"), QStringLiteral("list")});
}

void BM_SqlitePatientsList(benchmark::State& state)
{
    sqlite(state, "SELECT code, displayName, groupName FROM patients WHERE deletedAt IS NULL AND clinicID = "
                  "(SELECT id FROM clinics ORDER BY createdAt LIMIT 1) ORDER BY createdAt");
}

// Each sort goes into the next patient's T2, so that it finds free slots as a sort of new photos does.
void BM_AutoSortCommand(benchmark::State& state)
{
    library(state);
    static int patient = 0;
    long peak = 0;
    for (auto _ : state) {
        patient = patient % static_cast<int>(state.range(0)) + 1;
        const std::optional<long> childPeak = run({QStringLiteral(CALIPRA_CLI_PATH), QStringLiteral("autosort"),
                                                   QStringLiteral("P%1").arg(patient, 5, 10, QLatin1Char('0')),
                                                   cameraPhoto(), QStringLiteral("--stage"), QStringLiteral("T2")});
        if (!childPeak) {
            state.SkipWithError("the sort failed");
            return;
        }
        peak = std::max(peak, *childPeak);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024;
}

BENCHMARK(BM_SlotsCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_StripCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_LibvipsCopyStrip)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_SeriesCommand)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_SqliteSeries)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_PatientsListCommand)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_SqlitePatientsList)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_AutoSortCommand)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    bench::PeakMemory::returnFreedMemoryToTheSystem();
    return bench::runInApplication(argc, argv);
}
