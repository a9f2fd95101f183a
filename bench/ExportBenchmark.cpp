// Every kind of export of a patient with all twelve slots of T0 and T1 filled with 12-megapixel
// photos: the old way, each photo decoded at full size one after another, against the export path,
// each photo decoded once at the size it is drawn, several at a time on worker threads. Each
// reports its peak memory growth; with eye bars, faces are looked for on the photos as exported.
#include "Calipra/App/ExportImages.h"
#include "Calipra/Export/ABOExporter.h"
#include "Calipra/Export/BeforeAfterExporter.h"
#include "Calipra/Export/PatientReportExporter.h"
#include "Calipra/Export/RecordPrinter.h"
#include "Calipra/Export/SheetExporter.h"
#include "Calipra/Export/SlideExporter.h"
#include "Calipra/Export/SlotImages.h"
#include "CalipraKit/Codec/ImageCodec.h"

#include "bench/support/PeakMemory.h"
#include "bench/support/SyntheticPhoto.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

using namespace calipra;

constexpr QSizeF kPortrait{2480, 3508};
constexpr QSizeF kA4{595, 842};
constexpr QSizeF kSheetPage{1190, 842};
const QStringList kStages{QStringLiteral("T0"), QStringLiteral("T1")};

QTemporaryDir& workFolder()
{
    static QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot create the benchmark folder\n");
        std::exit(1);
    }
    return folder;
}

QString outputPath(const QString& name)
{
    return workFolder().filePath(name);
}

// A camera-like 12-megapixel JPEG per slot and stage, each tinted its own way. Made once per run.
const std::map<std::pair<QString, ABOSlot>, QString>& photoPaths()
{
    static const std::map<std::pair<QString, ABOSlot>, QString> paths = [] {
        std::map<std::pair<QString, ABOSlot>, QString> files;
        for (const QString& stage : kStages) {
            for (const ABOSlot slot : ABOSlots::allCases()) {
                const int shade = static_cast<int>(slot) * 20 + static_cast<int>(files.size());
                const QImage image = bench::SyntheticPhoto::make(7 + static_cast<quint32>(files.size()),
                                                                 {.green = shade / 4, .blue = shade / 2});
                const QString file = outputPath(stage + rawValue(slot) + QStringLiteral(".jpg"));
                const std::optional<QByteArray> jpeg = ImageCodec::encode(image, ImageCodec::ImageFormat::jpeg, 92);
                if (!jpeg || !ImageCodec::writeFileAtomically(file, *jpeg)) {
                    std::fprintf(stderr, "cannot write the benchmark photos\n");
                    std::exit(1);
                }
                files.emplace(std::pair(stage, slot), file);
            }
        }
        return files;
    }();
    return paths;
}

// How an export gets its photos: the old way or the export path, with eye bars or without.
struct PhotoSource {
    bool downsampled;
    bool eyeBars;

    // Reads one photo of the stage for a renderer that draws it into the box.
    [[nodiscard]] ImageProvider loader(const QString& stage, DrawnBox box) const
    {
        return [stage, box, *this](ABOSlot slot) {
            PhotoRecord photo;
            photo.slot = slot;
            return ExportImages::forExport(photoPaths().at({stage, slot}), photo, eyeBars,
                                           downsampled ? std::optional(box) : std::nullopt);
        };
    }

    // For renderers that load on their own pool, the old way is every photo decoded at full size one
    // after another before the page is drawn, all held at once.
    [[nodiscard]] ImageProvider decodedFirst(const QString& stage, const QList<ABOSlot>& slots, DrawnBox box) const
    {
        const ImageProvider load = loader(stage, box);
        if (downsampled)
            return load;
        auto images = std::make_shared<std::map<ABOSlot, std::optional<QImage>>>();
        for (const ABOSlot slot : slots)
            images->emplace(slot, load(slot));
        return [images](ABOSlot slot) {
            const auto found = images->find(slot);
            return found == images->end() ? std::nullopt : found->second;
        };
    }

    // The photos of one stage, prepared on the export pool the export path's way.
    [[nodiscard]] ImageProvider photos(const QString& stage, const QList<ABOSlot>& slots, DrawnBox box) const
    {
        const ImageProvider load = loader(stage, box);
        return downsampled ? SlotImages::start(slots, load).provider() : load;
    }
};

QList<ABOSlot> recordSlots()
{
    QList<ABOSlot> slots;
    for (const QList<ABOSlot>& row : ABOExporter::layout())
        slots.append(row);
    return slots;
}

QList<SlotImage> sheetPairs(const ImageProvider& photos)
{
    QList<SlotImage> pairs;
    for (const ABOSlot slot : ABOSlots::allCases())
        pairs.append(SlotImage{slot, photos(slot)});
    return pairs;
}

std::optional<QImage> renderRecord(const PhotoSource& source, const QString& stage, QSizeF canvas)
{
    return ABOExporter::render(QStringLiteral("P001  \u00b7  ") + stage,
                               source.photos(stage, recordSlots(), DrawnBox{ABOExporter::photoBoxSize(canvas)}),
                               canvas);
}

bool writeRecord(const PhotoSource& source, const QString& stage, const QString& path)
{
    return ABOExporter::exportJPEG(QStringLiteral("P001  \u00b7  ") + stage,
                                   source.photos(stage, recordSlots(), DrawnBox{ABOExporter::photoBoxSize(kPortrait)}),
                                   kPortrait, path);
}

// --- one writer per kind ---

bool exportRecord(const PhotoSource& source)
{
    return writeRecord(source, kStages[0], outputPath(QStringLiteral("record.jpg")));
}

bool exportSheet(const PhotoSource& source, bool asPDF)
{
    const qsizetype count = ABOSlots::allCases().size();
    const QList<SlotImage> pairs = sheetPairs(
        source.photos(kStages[0], ABOSlots::allCases(),
                      asPDF ? SheetExporter::pdfPhotoBox(kSheetPage, count) : SheetExporter::pngPhotoBox(count)));
    return asPDF
               ? SheetExporter::exportPDF(QStringLiteral("P001 — T0"), pairs, outputPath(QStringLiteral("sheet.pdf")),
                                          kSheetPage)
               : SheetExporter::exportPNG(QStringLiteral("P001 — T0"), pairs, outputPath(QStringLiteral("sheet.png")));
}

bool exportReport(const PhotoSource& source)
{
    PatientReportContent content{QStringLiteral("P001"), QStringLiteral("Jane Doe"), std::nullopt, {}, {}, {}, {}};
    for (const QString& stage : kStages)
        content.stages.append(ReportStage{stage, [source, stage] { return renderRecord(source, stage, kPortrait); }});
    return PatientReportExporter::exportPDF(content, outputPath(QStringLiteral("report.pdf")), kA4);
}

bool exportBeforeAfter(const PhotoSource& source, bool landscape)
{
    const QSizeF page = landscape ? kPortrait.transposed() : kPortrait;
    const DrawnBox box = BeforeAfterExporter::photoBox(page);
    const BeforeAfterContent content{QStringLiteral("P001"),
                                     kStages[0],
                                     kStages[1],
                                     source.decodedFirst(kStages[0], ABOSlots::photoSlots(), box),
                                     source.decodedFirst(kStages[1], ABOSlots::photoSlots(), box),
                                     ABOSlots::photoSlots(),
                                     {},
                                     {}};
    return BeforeAfterExporter::exportPDF(content, outputPath(QStringLiteral("compare.pdf")), page);
}

bool exportSlides(const PhotoSource& source)
{
    QList<SlideEntry> slides;
    for (const ABOSlot slot : ABOSlots::allCases())
        slides.append(SlideEntry{slot, localizedName(slot)});
    return SlideExporter::exportPDF(QStringLiteral("P001 — T0"), slides,
                                    source.decodedFirst(kStages[0], ABOSlots::allCases(), SlideExporter::photoBox()),
                                    outputPath(QStringLiteral("slides.pdf")));
}

bool printRecord(const PhotoSource& source)
{
    const std::optional<QImage> record = renderRecord(source, kStages[0], kPortrait);
    QPrinter printer(QPrinter::HighResolution);
    RecordPrinter::configure(printer, false, PaperSize::a4, QStringLiteral("P001 — T0"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(outputPath(QStringLiteral("printed.pdf")));
    return record && RecordPrinter::print(*record, printer);
}

// The batch of every series: a sheet PDF for each stage.
bool exportBatch(const PhotoSource& source)
{
    for (const QString& stage : kStages) {
        const QList<SlotImage> pairs = sheetPairs(source.photos(
            stage, ABOSlots::allCases(), SheetExporter::pdfPhotoBox(kSheetPage, ABOSlots::allCases().size())));
        if (SheetExporter::pdfData(stage, pairs, kSheetPage).isEmpty())
            return false;
    }
    return true;
}

// Runs one export per iteration and reports its peak memory growth in MB.
void measure(benchmark::State& state, const std::function<bool()>& write)
{
    photoPaths();
    long long highest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long long start = bench::PeakMemory::startMeasuring();
        state.ResumeTiming();
        if (!write())
            state.SkipWithError("the export failed");
        state.PauseTiming();
        highest = std::max(highest, bench::PeakMemory::peakResidentBytes() - start);
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = static_cast<double>(highest) / 1e6;
}

constexpr PhotoSource kFullDecodeSerial{false, false};
constexpr PhotoSource kExportPath{true, false};
constexpr PhotoSource kFullDecodeSerialEyeBars{false, true};
constexpr PhotoSource kExportPathEyeBars{true, true};

// Each kind twice: the old way first, the export path second.
void registerKind(const char* name, const std::function<bool(const PhotoSource&)>& write, bool eyeBars = false)
{
    const std::pair<const char*, PhotoSource> sources[] = {
        {"FullDecodeSerial", eyeBars ? kFullDecodeSerialEyeBars : kFullDecodeSerial},
        {"ExportPath", eyeBars ? kExportPathEyeBars : kExportPath},
    };
    for (const auto& [way, source] : sources) {
        benchmark::RegisterBenchmark(
            (std::string(name) + "/" + way).c_str(),
            [write, source](benchmark::State& state) { measure(state, [&] { return write(source); }); })
            ->Unit(benchmark::kMillisecond)
            // CPU is every thread's, so that it shows the work an export does, apart from how
            // much of it the workers overlap on a machine that others share.
            ->MeasureProcessCPUTime()
            ->UseRealTime()
            ->Iterations(2);
    }
}

void registerEveryKind()
{
    registerKind("Record", exportRecord);
    registerKind("SheetPng", [](const PhotoSource& source) { return exportSheet(source, false); });
    registerKind("SheetPdf", [](const PhotoSource& source) { return exportSheet(source, true); });
    registerKind("Report", exportReport);
    registerKind("BeforeAfter", [](const PhotoSource& source) { return exportBeforeAfter(source, false); });
    registerKind(
        "BeforeAfterLandscapeEyeBars", [](const PhotoSource& source) { return exportBeforeAfter(source, true); }, true);
    registerKind("Slides", exportSlides);
    registerKind("SlidesEyeBars", exportSlides, true);
    registerKind("PrintPdf", printRecord);
    registerKind("BatchOfEverySeries", exportBatch);
}

} // namespace

int main(int argc, char** argv)
{
    bench::PeakMemory::returnFreedMemoryToTheSystem();
    // Eye bars need the face model; the source tree's copy unless one is named.
    if (qEnvironmentVariableIsEmpty("CALIPRA_FACE_MODEL_DIR"))
        qputenv("CALIPRA_FACE_MODEL_DIR", CALIPRA_FACE_MODEL_SOURCE_DIR);
    // Text on the pages needs the platform's fonts.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerEveryKind();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
