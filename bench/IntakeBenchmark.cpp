// Thumbnails and imports of a 12-megapixel camera JPEG, each against its natural baseline:
//   thumbnail: the codec facade's downsampled decode, against a full decode plus scale and
//              against libjpeg-turbo's own DCT-scaled decode called directly;
//   import:    ImportService (read, strip, write to the library) against a plain Qt decode
//              plus encode of the same image at the same quality, with peak memory for both;
//   sampling:  stripping a camera JPEG at 4:2:0, 4:2:2 and 4:4:4, which keeps its sampling,
//              against encoding the same pixels at each sampling: the cost of keeping 4:2:2 or
//              4:4:4 is its row against the 4:2:0 row, what every photo was stored as before.
// Run from a Release build folder: bench/intake_benchmark --benchmark_repetitions=5. On a machine
// busy with other jobs, `chrt -f 10 bench/intake_benchmark ...` keeps their scheduling out of the
// wall times; the CPU times are comparable either way.

#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Import/EXIFStripper.h"
#include "CalipraKit/Import/ImportService.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/SyntheticPhoto.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace {

using namespace calipra;

constexpr int kThumbnailSize = 900;
constexpr int kPhotoWidth = bench::SyntheticPhoto::kCameraSize.width();
constexpr int kPhotoHeight = bench::SyntheticPhoto::kCameraSize.height();
constexpr double kDecodedBytes = double(kPhotoWidth) * kPhotoHeight * 4; // RGB32
constexpr int kCameraQuality = 92;
constexpr int kLibraryQuality = 95;

// 4:2:0, 4:2:2 and 4:4:4, the benchmarks' argument.
constexpr std::array<ImageCodec::ChromaSampling, 3> kSamplings{{{2, 2}, {2, 1}, {1, 1}}};

// The two source files, made once: an upright photo and the same photo stored sideways with
// orientation tag 6, which costs the import a turn of the full image.
class Photos {
public:
    static const Photos& instance()
    {
        static const Photos photos;
        return photos;
    }

    QString upright;
    QString sideways;
    QString library;
    // The photo as a camera writes it at each sampling, and its pixels decoded.
    std::array<QByteArray, 3> bySampling;
    QImage decoded;

private:
    Photos()
    {
        if (!m_folder.isValid())
            throw std::runtime_error("no temporary folder");
        const std::optional<QByteArray> jpeg
            = ImageCodec::encode(bench::SyntheticPhoto::make(1), ImageCodec::ImageFormat::jpeg, kCameraQuality);
        if (!jpeg)
            throw std::runtime_error("could not encode the test photo");
        upright = m_folder.filePath(QStringLiteral("upright.jpg"));
        sideways = m_folder.filePath(QStringLiteral("sideways.jpg"));
        library = m_folder.filePath(QStringLiteral("Library"));
        if (!ImageCodec::writeFileAtomically(upright, *jpeg)
            || !ImageCodec::writeFileAtomically(sideways, bench::SyntheticPhoto::withOrientationTag6(*jpeg)))
            throw std::runtime_error("could not write the test photo");
        std::printf("test photo: %dx%d, %.1f MB at quality %d\n", kPhotoWidth, kPhotoHeight, jpeg->size() / 1e6,
                    kCameraQuality);
        decoded = bench::SyntheticPhoto::make(1);
        for (std::size_t i = 0; i < bySampling.size(); ++i) {
            const std::optional<QByteArray> camera
                = ImageCodec::encode(decoded, ImageCodec::ImageFormat::jpeg, kCameraQuality, kSamplings[i]);
            if (!camera)
                throw std::runtime_error("could not encode the test photo");
            bySampling[i] = *camera;
        }
    }

    QTemporaryDir m_folder;
};

// --- thumbnails ---

void BM_ThumbnailThroughTheCodec(benchmark::State& state)
{
    const QString& path = Photos::instance().upright;
    for (auto _ : state) {
        std::optional<QImage> thumbnail = ImageCodec::decodeDownsampled(path, kThumbnailSize);
        if (!thumbnail || std::max(thumbnail->width(), thumbnail->height()) != kThumbnailSize)
            state.SkipWithError("wrong thumbnail");
        benchmark::DoNotOptimize(thumbnail);
    }
}

void BM_ThumbnailFromFullDecodeAndScale(benchmark::State& state)
{
    const QString& path = Photos::instance().upright;
    for (auto _ : state) {
        QImageReader reader(path);
        QImage full = reader.read();
        QImage thumbnail = full.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(thumbnail);
    }
}

// libjpeg-turbo on its own: header, M/8 scaling to the smallest size at or above the target,
// RGB scanlines into one buffer. Entropy decoding of the whole file dominates and is the floor.
void BM_ThumbnailLibjpegScaledDecode(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(Photos::instance().upright);
    const int scaleNumerator = int(std::ceil(8.0 * kThumbnailSize / std::max(kPhotoWidth, kPhotoHeight)));
    std::vector<JSAMPLE> pixels;
    unsigned decodedWidth = 0;
    for (auto _ : state) {
        FILE* file = std::fopen(path.constData(), "rb");
        if (!file) {
            state.SkipWithError("cannot open the test photo");
            break;
        }
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        jpeg_read_header(&info, TRUE);
        info.scale_num = static_cast<unsigned>(scaleNumerator);
        info.scale_denom = 8;
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        decodedWidth = info.output_width;
        const std::size_t rowBytes = std::size_t(info.output_width) * info.output_components;
        pixels.resize(rowBytes * info.output_height);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.data() + rowBytes * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["decoded_width"] = decodedWidth;
}

// --- imports ---

// Runs one operation per iteration and reports its peak memory growth, in MB and as a
// multiple of the decoded image; `cleanUp` runs untimed after each operation.
template <typename Operation, typename CleanUp>
void measureWithPeakMemory(benchmark::State& state, Operation operation, CleanUp cleanUp)
{
    long long highest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long long start = bench::PeakMemory::startMeasuring();
        state.ResumeTiming();
        operation();
        state.PauseTiming();
        highest = std::max(highest, bench::PeakMemory::peakResidentBytes() - start);
        cleanUp();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = double(highest) / 1e6;
    state.counters["peak_x_decoded"] = double(highest) / kDecodedBytes;
}

void importPhoto(benchmark::State& state, const QString& source)
{
    const ImportService service(Photos::instance().library);
    QString stored;
    measureWithPeakMemory(
        state,
        [&] {
            try {
                stored = service.importPhoto(source).fileRef;
            } catch (const std::exception& error) {
                state.SkipWithError(error.what());
            }
        },
        [&] { QFile::remove(QDir(service.libraryDirectory()).filePath(stored)); });
}

void BM_ImportUprightPhoto(benchmark::State& state)
{
    importPhoto(state, Photos::instance().upright);
}

void BM_ImportSidewaysPhoto(benchmark::State& state)
{
    importPhoto(state, Photos::instance().sideways);
}

// What the import does at its core, written plainly with Qt: decode (turned upright when
// the file says so, as the import does) and encode at the library's quality, in memory.
void plainDecodeAndEncode(benchmark::State& state, const QString& path)
{
    measureWithPeakMemory(
        state,
        [&] {
            QImageReader reader(path);
            reader.setAutoTransform(true);
            const QImage image = reader.read();
            QByteArray encoded;
            QBuffer buffer(&encoded);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "jpeg");
            writer.setQuality(kLibraryQuality);
            if (!writer.write(image))
                state.SkipWithError("encoding failed");
            benchmark::DoNotOptimize(encoded.data());
        },
        [] {});
}

void BM_PlainDecodeAndEncodeUpright(benchmark::State& state)
{
    plainDecodeAndEncode(state, Photos::instance().upright);
}

void BM_PlainDecodeAndEncodeSideways(benchmark::State& state)
{
    plainDecodeAndEncode(state, Photos::instance().sideways);
}

// --- chroma sampling ---

void BM_StripKeepingTheSampling(benchmark::State& state)
{
    const QByteArray& source = Photos::instance().bySampling.at(static_cast<std::size_t>(state.range(0)));
    QByteArray stored;
    for (auto _ : state) {
        stored = EXIFStripper::strip(source);
        benchmark::DoNotOptimize(stored.data());
    }
    state.counters["source_MB"] = double(source.size()) / 1e6;
    state.counters["stored_MB"] = double(stored.size()) / 1e6;
}

void BM_EncodeAtSampling(benchmark::State& state)
{
    const QImage& image = Photos::instance().decoded;
    const ImageCodec::ChromaSampling sampling = kSamplings.at(static_cast<std::size_t>(state.range(0)));
    std::optional<QByteArray> stored;
    for (auto _ : state) {
        stored = ImageCodec::encode(image, ImageCodec::ImageFormat::jpeg, kLibraryQuality, sampling);
        benchmark::DoNotOptimize(stored);
    }
    state.counters["stored_MB"] = stored ? double(stored->size()) / 1e6 : 0.0;
}

} // namespace

BENCHMARK(BM_ThumbnailThroughTheCodec)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailFromFullDecodeAndScale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailLibjpegScaledDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDecodeAndEncodeUpright)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportUprightPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDecodeAndEncodeSideways)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportSidewaysPhoto)->Unit(benchmark::kMillisecond);
// Argument 0 is 4:2:0, 1 is 4:2:2, 2 is 4:4:4.
BENCHMARK(BM_StripKeepingTheSampling)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeAtSampling)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    bench::PeakMemory::returnFreedMemoryToTheSystem();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Photos::instance();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
