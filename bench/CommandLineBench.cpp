// Whole-process cost of quick commands, as a script running one command per photo pays it:
// `calipra-cli slots` (goal: under 50 ms), and `calipra-cli strip` of a 12-megapixel camera JPEG
// against `vips copy IN OUT[strip,Q=95]` of libvips on the same file (goal: at most 0.7 times its
// time; the strip moves the compressed image losslessly where vips decodes and encodes it). Each
// reports the wall time and the child's peak resident memory.
#include "bench/support/ApplicationMain.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/SyntheticPhoto.h"

#include "CalipraKit/Codec/ImageCodec.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace {

using namespace calipra;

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
    pid_t child = 0;
    if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0)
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

BENCHMARK(BM_SlotsCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_StripCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_LibvipsCopyStrip)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

int main(int argc, char** argv)
{
    bench::PeakMemory::returnFreedMemoryToTheSystem();
    return bench::runInApplication(argc, argv);
}
