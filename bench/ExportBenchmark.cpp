// One case record from eight 12-megapixel photos, rendered and written as a JPEG: photos decoded
// downsampled to at most twice the size they are drawn at and several at a time, against decoding each at
// full size one after another. Also a batch of 20 such records the fast way.
#include "Calipra/Export/ABOExporter.h"
#include "Calipra/Export/ExportDecodeSize.h"
#include "Calipra/Export/FitGeometry.h"
#include "Calipra/Export/SlotImages.h"
#include "CalipraKit/Codec/ImageCodec.h"

#include "bench/support/SyntheticPhoto.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

using namespace calipra;

constexpr QSizeF kPortrait { 2480, 3508 };

QTemporaryDir& workFolder()
{
    static QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot create the benchmark folder\n");
        std::exit(1);
    }
    return folder;
}

// A camera-like 12-megapixel JPEG per slot of the record, each tinted its own way. Made once per run.
const std::map<ABOSlot, QString>& photoPaths()
{
    static const std::map<ABOSlot, QString> paths = [] {
        std::map<ABOSlot, QString> files;
        for (const QList<ABOSlot>& row : ABOExporter::layout()) {
            for (const ABOSlot slot : row) {
                const int shade = static_cast<int>(slot) * 20;
                const QImage image = bench::SyntheticPhoto::make(7 + static_cast<quint32>(slot),
                                                                 {.green = shade / 4, .blue = shade / 2});
                const QString file = workFolder().filePath(rawValue(slot) + QStringLiteral(".jpg"));
                const std::optional<QByteArray> jpeg
                    = ImageCodec::encode(image, ImageCodec::ImageFormat::jpeg, 92);
                if (!jpeg || !ImageCodec::writeFileAtomically(file, *jpeg)) {
                    std::fprintf(stderr, "cannot write the benchmark photos\n");
                    std::exit(1);
                }
                files.emplace(slot, file);
            }
        }
        return files;
    }();
    return paths;
}

QList<ABOSlot> recordSlots()
{
    QList<ABOSlot> slots;
    for (const QList<ABOSlot>& row : ABOExporter::layout())
        slots.append(row);
    return slots;
}

std::optional<QImage> fullDecode(ABOSlot slot)
{
    return ImageCodec::decode(photoPaths().at(slot));
}

std::optional<QImage> downsampledDecode(ABOSlot slot)
{
    const QString& path = photoPaths().at(slot);
    const std::optional<QSize> stored = ImageCodec::pixelSize(path);
    if (!stored)
        return std::nullopt;
    // The photo is drawn aspect-fit into its box and never needs more pixels than it shows there.
    const QSizeF drawn
        = FitGeometry::aspectFit(*stored, QRectF(QPointF(0, 0), ABOExporter::photoBoxSize(kPortrait))).size();
    const int longSide = std::max(stored->width(), stored->height());
    const double needed = longSide * drawn.width() / stored->width();
    return ImageCodec::decodeDownsampled(path, ExportDecodeSize::forPhoto(longSide, needed));
}

bool exportRecord(const ImageProvider& provider, const QString& path)
{
    return ABOExporter::exportJPEG(QStringLiteral("P001  \u00b7  T0"), provider, kPortrait, path);
}

void exportDownsampledInParallel(benchmark::State& state, int recordCount)
{
    for (int record = 0; record < recordCount; ++record) {
        const SlotImages images = SlotImages::start(recordSlots(), downsampledDecode);
        if (!exportRecord(
                images.provider(), workFolder().filePath(QStringLiteral("fast-%1.jpg").arg(record))))
            state.SkipWithError("cannot export the record");
    }
}

void RecordFullDecodeSerial(benchmark::State& state)
{
    photoPaths();
    for (auto _ : state) {
        if (!exportRecord(fullDecode, workFolder().filePath(QStringLiteral("full.jpg"))))
            state.SkipWithError("cannot export the record");
    }
}
BENCHMARK(RecordFullDecodeSerial)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void RecordDownsampledParallel(benchmark::State& state)
{
    photoPaths();
    for (auto _ : state)
        exportDownsampledInParallel(state, 1);
}
BENCHMARK(RecordDownsampledParallel)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BatchOf20RecordsDownsampledParallel(benchmark::State& state)
{
    photoPaths();
    for (auto _ : state)
        exportDownsampledInParallel(state, 20);
}
BENCHMARK(BatchOf20RecordsDownsampledParallel)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    // Text on the record needs the platform's fonts.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
