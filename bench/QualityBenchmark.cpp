// A quality check of a 12-megapixel photo against the downsampled decode it starts from: the
// check should cost well under half a decode on top of it.
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Quality/ImageQuality.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace calipra;

// A 4000 x 3000 JPEG with gradients, edges and sensor-like noise, so that it carries about as
// much detail as a camera photo. Made once per run.
const QString& photoPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QRandomGenerator noise(12);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grain = static_cast<int>(noise.bounded(24)) - 12;
                const int tile = ((x / 250) + (y / 250)) % 2 == 0 ? 40 : 0;
                row[x] = qRgb(qBound(0, x * 200 / 4000 + tile + grain, 255),
                              qBound(0, y * 180 / 3000 + grain + 30, 255), qBound(0, 120 - tile + grain, 255));
            }
        }
        const QString file = dir.filePath(QStringLiteral("photo.jpg"));
        if (!dir.isValid() || !image.save(file, "JPEG", 92)) {
            std::fprintf(stderr, "cannot write the benchmark photo\n");
            std::exit(1);
        }
        return file;
    }();
    return path;
}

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

void QualityCheck(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(assessForApplication(decodeDownsampled()));
}
BENCHMARK(QualityCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

void AssessDecodedImage(benchmark::State& state)
{
    const QImage image = decodeDownsampled();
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
