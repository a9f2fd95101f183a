/*
 * Exports or prints the selected patient's photos as a photo sheet, an ABO record, a report, a
 * before/after comparison or slides. The exports to a file ask for the path before any photo is
 * prepared, so cancelling costs little; printing renders first and then asks. Photos come from the
 * closure made by exportImageLoader, which SlotImages::start runs for the slots wanted. The record
 * file, the print and the report all draw on recordImages, so their photos are prepared alike.
 */
#include "Calipra/App/AppModel.h"

#include "Calipra/App/AgeLine.h"
#include "Calipra/App/ExportImages.h"
#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/Prompter.h"
#include "Calipra/Export/ABOExporter.h"
#include "Calipra/Export/BeforeAfterExporter.h"
#include "Calipra/Export/PatientReportExporter.h"
#include "Calipra/Export/RecordPrinter.h"
#include "Calipra/Export/SheetExporter.h"
#include "Calipra/Export/SlideExporter.h"
#include "Calipra/Export/SlotImages.h"
#include "CalipraKit/Slides/SlideLayout.h"

#include <QDateTime>
#include <QPrinter>

#include <algorithm>

namespace calipra {
namespace {

constexpr QSizeF kRecordPortrait { 2480, 3508 };
constexpr QSizeF kA4Portrait { 595, 842 };

// Sizes are kept in portrait and turned here: in landscape 595 × 842 becomes 842 × 595.
QSizeF oriented(QSizeF portrait, bool landscape)
{
    return landscape ? portrait.transposed() : portrait;
}

QString recordTitle(const QString& code, const QString& stage)
{
    return code + QStringLiteral("  ·  ") + stage;
}

// The slots of the record's layout, row by row, so that photos are prepared only for places the
// record has. Built on the first call and kept, which makes the returned reference valid from then
// on.
const QList<ABOSlot>& recordSlots()
{
    static const QList<ABOSlot> slots = [] {
        QList<ABOSlot> all;
        for (const QList<ABOSlot>& row : ABOExporter::layout())
            all.append(row);
        return all;
    }();
    return slots;
}

// The stage must match exactly. When several series share it, the first in the list wins; in a
// list from allSeries that is the first stored one, because the sort there is stable.
std::optional<Series> firstAtStage(const QList<Series>& series, const QString& stage)
{
    const auto found = std::find_if(
        series.cbegin(), series.cend(), [&](const Series& one) { return one.stage.rawValue == stage; });
    return found != series.cend() ? std::optional(*found) : std::nullopt;
}

QStringList only(const QString& extension)
{
    return { QStringLiteral("*.") + extension };
}

} // namespace

void AppModel::exportSheet(bool asPDF)
{
    const std::optional<Patient> patient = selectedPatient();
    if (!m_series || !patient || !m_prompter)
        return;
    const QString stage = m_series->stage.rawValue;
    const QString extension = asPDF ? QStringLiteral("pdf") : QStringLiteral("png");
    const std::optional<QString> path = m_prompter->saveFile(tr("Export Photo Sheet"),
        patient->code + QLatin1Char('-') + stage + QLatin1Char('.') + extension, only(extension));
    if (!path)
        return;
    const QList<ABOSlot>& slots = ABOSlots::allCases();
    // A PDF keeps the photos at full size; the PNG never shows more than its cells.
    const std::optional<QSizeF> cell = asPDF ? std::nullopt
                                             : std::optional(SheetExporter::cellSize(SheetExporter::kPngSize,
                                                 static_cast<qsizetype>(slots.size())));
    // The pairs are asked for with the same slots that were started.
    const QList<SlotImage> pairs = SlotImages::start(slots, exportImageLoader(m_series, cell)).pairs(slots);
    const QString title = patient->code + QStringLiteral(" — ") + stage;
    // Writing the sheet reports nothing, whether it worked or not.
    static_cast<void>(asPDF ? SheetExporter::exportPDF(title, pairs, *path)
                            : SheetExporter::exportPNG(title, pairs, *path));
}

void AppModel::exportABO()
{
    const std::optional<Patient> patient = selectedPatient();
    if (!m_series || !patient || !m_prompter)
        return;
    const QString stage = m_series->stage.rawValue;
    const std::optional<QString> path = m_prompter->saveFile(tr("Export ABO Record"),
        patient->code + QLatin1Char('-') + stage + QStringLiteral("-ABO.jpg"), only(QStringLiteral("jpg")));
    if (!path)
        return;
    if (!exportRecord(m_series, recordTitle(patient->code, stage), recordCanvasSize(), *path))
        setAlert(tr("Couldn't export the ABO record."));
}

void AppModel::printABO()
{
    const std::optional<Patient> patient = selectedPatient();
    if (!m_series || !patient || !m_prompter)
        return;
    // Rendered before the print dialog opens, so a failure is reported without first asking for a
    // printer.
    const std::optional<QImage> record
        = renderRecord(m_series, recordTitle(patient->code, m_series->stage.rawValue), recordCanvasSize());
    if (!record) {
        setAlert(tr("Couldn't prepare the record for printing."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog, so that it opens with the orientation the record was drawn in; both
    // follow the same export setting.
    RecordPrinter::configure(printer, exportLandscape());
    if (m_prompter->print(printer))
        static_cast<void>(RecordPrinter::print(*record, printer));
}

void AppModel::exportPatientReport()
{
    const std::optional<Patient> patient = selectedPatient();
    if (!patient || !m_prompter)
        return;
    QList<Series> withPhotos = allSeries();
    // Works on the list allSeries returned, so the patient's series are untouched. Stages without
    // photos get no place in the report, and if none is left the user isn't asked for a file.
    withPhotos.removeIf([](const Series& series) { return series.filledCount() < 1; });
    if (withPhotos.isEmpty()) {
        setAlert(tr("No photos to put in the report yet."));
        return;
    }
    const std::optional<QString> path = m_prompter->saveFile(tr("Export Patient Report"),
        patient->code + QStringLiteral("-report.pdf"), only(QStringLiteral("pdf")));
    if (!path)
        return;
    // The age is that on the day of the export, not the day of the photos.
    PatientReportContent content { patient->code, patient->displayName,
        AgeLine::of(patient->dateOfBirth, QDateTime::currentDateTime()), patient->notes, {},
        brandedClinicName(), brandedLogo() };
    for (const Series& series : withPhotos) {
        const QString stage = series.stage.rawValue;
        // Stages follow the order of allSeries. A record that could not be rendered is passed on
        // as a missing image, so its stage stays in the report.
        content.stages.append(ReportStage {
            stage, renderRecord(series, recordTitle(patient->code, stage), recordCanvasSize()) });
    }
    // The page is smaller in units than the canvas of the records, but both turn with the same
    // setting, so their orientations agree.
    if (!PatientReportExporter::exportPDF(content, *path, oriented(kA4Portrait, exportLandscape())))
        setAlert(tr("Couldn't create the report."));
}

void AppModel::exportBeforeAfter(const QString& stageA, const QString& stageB)
{
    const std::optional<Patient> patient = selectedPatient();
    if (!patient || !m_prompter)
        return;
    const QList<Series> stored = allSeries();
    const std::optional<Series> before = firstAtStage(stored, stageA);
    const std::optional<Series> after = firstAtStage(stored, stageB);
    // One of the two stages is enough. The loader of the missing one answers none for every slot,
    // which leaves that side without photos.
    if (!before && !after) {
        setAlert(tr("No photos for those stages yet."));
        return;
    }
    const std::optional<QString> path = m_prompter->saveFile(tr("Export Before/After"),
        patient->code + QLatin1Char('-') + stageA + QStringLiteral("-vs-") + stageB + QStringLiteral(".pdf"),
        only(QStringLiteral("pdf")));
    if (!path)
        return;
    // The exporter asks for each photo more than once: each is prepared once, in parallel.
    const QList<ABOSlot>& slots = ABOSlots::allCases();
    // The SlotImages are temporaries that end with this statement, so the providers have to keep
    // what they need by themselves.
    const BeforeAfterContent content { patient->code, stageA, stageB,
        SlotImages::start(slots, exportImageLoader(before, std::nullopt)).provider(),
        SlotImages::start(slots, exportImageLoader(after, std::nullopt)).provider(), brandedClinicName(),
        brandedLogo() };
    if (!BeforeAfterExporter::exportPDF(content, *path, oriented(kRecordPortrait, exportLandscape())))
        setAlert(tr("Couldn't export the before/after."));
}

void AppModel::exportSlides()
{
    const std::optional<Patient> patient = selectedPatient();
    if (!m_series || !patient || !m_prompter)
        return;
    // Worked out before the file is asked for, so a series without slides ends in a message and
    // not in a dialog.
    const QList<SlideSpec> specs = SlideLayout::slides(*m_series, patient->code);
    if (specs.isEmpty()) {
        setAlert(tr("No photos to export yet."));
        return;
    }
    const std::optional<QString> path = m_prompter->saveFile(tr("Export Slides"),
        patient->code + QLatin1Char('-') + m_series->stage.rawValue + QStringLiteral("-slides.pdf"),
        only(QStringLiteral("pdf")));
    if (!path)
        return;
    QList<ABOSlot> slots;
    for (const SlideSpec& spec : specs)
        slots.append(spec.slot);
    // All slots are started together before the first image is asked for. Loading each photo
    // inside the loop below would prepare them one after another.
    const SlotImages images = SlotImages::start(slots, exportImageLoader(m_series, std::nullopt));
    QList<SlideEntry> entries;
    for (const SlideSpec& spec : specs)
        entries.append(SlideEntry { spec.slot, spec.title, images.image(spec.slot) });
    // Writing the deck reports nothing, whether it worked or not.
    static_cast<void>(SlideExporter::exportPDF(entries, *path));
}

QList<Series> AppModel::allSeries() const
{
    if (!m_selectedPatientID)
        return {};
    QList<Series> all = seriesOf(*m_selectedPatientID);
    // Stages compare as text, so "T10" comes before "T2". Equal stages keep the order in which
    // seriesOf gave them.
    std::stable_sort(all.begin(), all.end(),
        [](const Series& a, const Series& b) { return a.stage.rawValue < b.stage.rawValue; });
    return all;
}

// Reads the photo folder and the anonymise setting at the moment of the call, unlike
// exportImageLoader, which fixes them when the loader is made. Without a drawn box the photo isn't
// fitted to a size.
std::optional<QImage> AppModel::imageForExport(const PhotoRecord& photo, std::optional<QSizeF> drawnBox) const
{
    const std::optional<QString> path = storedPhotoPath(photo.fileRef);
    return path ? ExportImages::forExport(*path, photo, anonymiseOnExport(), drawnBox) : std::nullopt;
}

ImageProvider AppModel::exportImageLoader(
    const std::optional<Series>& series, std::optional<QSizeF> drawnBox) const
{
    // The closure captures values and not the model, because it may run in parallel and outlive
    // the call that made it. A setting changed meanwhile doesn't affect it.
    return [photoDirectory = photoDirectory(), series, anonymise = anonymiseOnExport(), drawnBox](
               ABOSlot slot) -> std::optional<QImage> {
        const std::optional<PhotoRecord> photo = series ? series->photo(slot) : std::nullopt;
        const std::optional<QString> path
            = photo ? LibraryLayout::photoPath(photoDirectory, photo->fileRef) : std::nullopt;
        // A path exists only where a photo does, so the photo can be dereferenced here. A missing
        // series, photo or path gives none.
        return path ? ExportImages::forExport(*path, *photo, anonymise, drawnBox) : std::nullopt;
    };
}

SlotImages AppModel::recordImages(const std::optional<Series>& series, QSizeF canvasSize) const
{
    // The box is derived from the canvas, so the canvas size given here has to be the one the
    // record is then drawn on, or the photos would be prepared for the wrong size.
    return SlotImages::start(recordSlots(), exportImageLoader(series, ABOExporter::photoBoxSize(canvasSize)));
}

std::optional<QImage> AppModel::renderRecord(
    const std::optional<Series>& series, const QString& title, QSizeF canvasSize) const
{
    // The SlotImages behind the provider last until the whole expression has been evaluated, and
    // so through the rendering.
    return ABOExporter::render(title, recordImages(series, canvasSize).provider(), canvasSize);
}

bool AppModel::exportRecord(
    const std::optional<Series>& series, const QString& title, QSizeF canvasSize, const QString& path) const
{
    return ABOExporter::exportJPEG(title, recordImages(series, canvasSize).provider(), canvasSize, path);
}

QSizeF AppModel::recordCanvasSize() const
{
    // Follows the orientation setting. The batch export of records passes its own portrait size
    // and doesn't come through here.
    return oriented(kRecordPortrait, exportLandscape());
}

QString AppModel::brandedClinicName() const
{
    // The same switch governs brandedLogo, so with branding off neither name nor logo is handed to
    // an export. With it on, a missing active clinic still gives an empty name.
    if (!brandingEnabled())
        return {};
    const std::optional<Clinic> clinic = activeClinic();
    return clinic ? clinic->name : QString();
}

std::optional<QImage> AppModel::brandedLogo() const
{
    return brandingEnabled() ? clinicLogo() : std::nullopt;
}

} // namespace calipra
