// A quality check of a 12-megapixel photo against the downsampled decode it starts from: the
// check should cost well under half a decode on top of it.
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Quality/ImageQuality.h"

#include "bench/support/SyntheticPhoto.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace calipra;

// A camera-like 12-megapixel JPEG, made once per run.
const QString& photoPath()
{
    // Constructed before the path below, whose initialiser writes into it; being static, the
    // folder and its photo last until the process exits.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QImage image = bench::SyntheticPhoto::make(12);
        const QString file = dir.filePath(QStringLiteral("photo.jpg"));
        if (!dir.isValid() || !image.save(file, "JPEG", 92)) {
            std::fprintf(stderr, "cannot write the benchmark photo\n");
            std::exit(1);
        }
        return file;
    }();
    return path;
}

// A failed decode becomes a null image instead of an error, so a caller that needs real pixels has
// to test isNull().
QImage decodeDownsampled()
{
    return ImageCodec::decodeDownsampled(photoPath(), ImageQuality::kMaxPixelSize).value_or(QImage());
}

QualityReport assessForApplication(const QImage& image)
{
    return ImageQuality::assess(image, ImageQuality::kBlurThreshold, ImageQuality::kDarkThreshold,
                                ImageQuality::kBrightThreshold);
}

void DownsampledDecode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeDownsampled());
}
BENCHMARK(DownsampledDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// Decodes again in every iteration, so this time minus that of DownsampledDecode is what the check
// adds to a decode.
void QualityCheck(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(assessForApplication(decodeDownsampled()));
}
BENCHMARK(QualityCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

void AssessDecodedImage(benchmark::State& state)
{
    // Decoded once, ahead of the timed loop, so that neither writing the photo nor decoding it
    // counts and the loop times the assessment alone.
    const QImage image = decodeDownsampled();
    // Without this stop, a failed decode would have the loop time the assessment of an empty
    // image.
    if (image.isNull()) {
        state.SkipWithError("cannot decode the benchmark photo");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(assessForApplication(image));
}
BENCHMARK(AssessDecodedImage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
