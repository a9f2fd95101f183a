/*
 * Keeps the table of export kinds, finds rows in it by name, and derives the translated texts,
 * proposed file name and filters from a row. Rows hold untranslated text that is only marked for
 * translation; the lookup happens at each call, in the context the text was marked with. A row's
 * start is a lambda without captures that forwards to one ExportsController operation, and only
 * the before-after row uses the stages it is given.
 */
#include "Calipra/App/ExportKinds.h"

#include "Calipra/App/exports/ExportsController.h"
#include "CalipraKit/Batch/BatchExporter.h"

#include <QCoreApplication>

#include <algorithm>
#include <stdexcept>

namespace calipra {

QString ExportKind::translatedTitle() const
{
    return QCoreApplication::translate("ExportKinds", title);
}

// Rows without a menu item hold a null text, which becomes an empty string here; the title has no
// such check because every row sets one.
QString ExportKind::translatedMenuText() const
{
    return menuText != nullptr ? QCoreApplication::translate("ExportMenu", menuText) : QString();
}

// With code A12 and stages Initial and Final, "before-after" gives "A12-Initial-vs-Final.pdf",
// "abo" gives "A12-Initial-ABO.jpg" and "report", which names no stage, gives "A12-report.pdf". It
// is meant for rows with an extension: an empty one would leave the name ending in a dot.
QString ExportKind::proposedName(const QString& code, const QStringList& stages) const
{
    // A code or stage may hold what no file name can ("A/B:1"); batches name files the same way.
    QString fileName = BatchExporter::fileSafe(code);
    // QList::value returns an empty string for a missing stage, where indexing would be out of
    // range.
    if (scope == ExportScope::twoStages)
        fileName += QLatin1Char('-') + stages.value(0) + QStringLiteral("-vs-") + stages.value(1);
    else if (scope == ExportScope::series)
        fileName += QLatin1Char('-') + stages.value(0);
    // The stages joined above are made safe here together with the code; the suffix and extension
    // come from the table and are added afterwards, untouched.
    return BatchExporter::hyphenateUnsafe(fileName) + QLatin1String(nameSuffix) + QLatin1Char('.')
           + QLatin1String(extension);
}

QStringList ExportKind::fileFilters() const
{
    const QString ext = QLatin1String(extension);
    // JPEG files go by either spelling; the first is proposed.
    if (ext == QLatin1String("jpg"))
        return {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")};
    return {QStringLiteral("*.") + ext};
}

namespace ExportKinds {

// Built on the first call and kept, unchanged, until the program ends, so pointers and references
// to its rows stay valid. Values are matched to ExportKind's fields by position: the flag before
// the scope starts a menu group, the one after it means printed, and swapping them would still
// compile.
const QList<ExportKind>& all()
{
    // clang-format off
    static const QList<ExportKind> kinds {
        { "abo", "jpg", "-ABO", QT_TRANSLATE_NOOP("ExportKinds", "Export ABO Record"),
          QT_TRANSLATE_NOOP("ExportMenu", "ABO case record (JPEG)…"), false, ExportScope::series, false,
          [](ExportsController& exports, const QStringList&) { exports.exportABO(); } },
        { "print-pdf", "pdf", "", QT_TRANSLATE_NOOP("ExportKinds", "Print ABO record"),
          QT_TRANSLATE_NOOP("ExportMenu", "Print ABO record…"), false, ExportScope::series, true,
          [](ExportsController& exports, const QStringList&) { exports.printABO(); } },
        { "report", "pdf", "-report", QT_TRANSLATE_NOOP("ExportKinds", "Export Patient Report"),
          QT_TRANSLATE_NOOP("ExportMenu", "Patient report (PDF)…"), false, ExportScope::patient, false,
          [](ExportsController& exports, const QStringList&) { exports.exportPatientReport(); } },
        { "sheet-pdf", "pdf", "", QT_TRANSLATE_NOOP("ExportKinds", "Export Photo Sheet"),
          QT_TRANSLATE_NOOP("ExportMenu", "Sheet PDF…"), true, ExportScope::series, false,
          [](ExportsController& exports, const QStringList&) { exports.exportSheet(true); } },
        { "sheet-png", "png", "", QT_TRANSLATE_NOOP("ExportKinds", "Export Photo Sheet"),
          QT_TRANSLATE_NOOP("ExportMenu", "Sheet PNG…"), false, ExportScope::series, false,
          [](ExportsController& exports, const QStringList&) { exports.exportSheet(false); } },
        { "images", "", "", QT_TRANSLATE_NOOP("ExportKinds", "Export Submission Images"),
          QT_TRANSLATE_NOOP("ExportMenu", "Export submission images…"), false, ExportScope::series, false,
          [](ExportsController& exports, const QStringList&) { exports.exportSubmissionImages(); } },
        { "dicom", "", "", QT_TRANSLATE_NOOP("ExportKinds", "Export DICOM Photographs"),
          QT_TRANSLATE_NOOP("ExportMenu", "DICOM photographs…"), false, ExportScope::series, false,
          [](ExportsController& exports, const QStringList&) { exports.exportDicom(); } },
        { "slides", "pdf", "-slides", QT_TRANSLATE_NOOP("ExportKinds", "Export Slides"),
          QT_TRANSLATE_NOOP("ExportMenu", "Slides (PDF)…"), true, ExportScope::series, false,
          [](ExportsController& exports, const QStringList&) { exports.exportSlides(); } },
        { "before-after", "pdf", "", QT_TRANSLATE_NOOP("ExportKinds", "Export Before/After"),
          nullptr, false, ExportScope::twoStages, false,
          [](ExportsController& exports, const QStringList& stages) { exports.exportBeforeAfter(stages.value(0), stages.value(1)); } },
        { "batch-all", "", "", QT_TRANSLATE_NOOP("ExportKinds", "Export All Series"),
          QT_TRANSLATE_NOOP("ExportMenu", "Batch: all patients…"), false, ExportScope::allPatients, false,
          [](ExportsController& exports, const QStringList&) { exports.batchExportAll(); } },
        { "batch", "", "", QT_TRANSLATE_NOOP("ExportKinds", "Export ABO Records"),
          nullptr, false, ExportScope::selectedPatients, false,
          [](ExportsController& exports, const QStringList&) { exports.batchExportSelectedPatients(); } },
    };
    // clang-format on
    return kinds;
}

// The match is exact and case-sensitive: "abo" is found, "ABO" is not.
const ExportKind* named(QStringView name)
{
    const QList<ExportKind>& kinds = all();
    const auto found = std::find_if(kinds.cbegin(), kinds.cend(),
                                    [&](const ExportKind& kind) { return name == QLatin1String(kind.name); });
    // Points into the table itself, so the caller must not delete it.
    return found != kinds.cend() ? &*found : nullptr;
}

// An unknown name is a programming mistake here and throws std::logic_error; a name that may be
// wrong, such as one typed by the user, belongs with named, which returns null instead.
const ExportKind& get(QStringView name)
{
    const ExportKind* kind = named(name);
    if (kind == nullptr)
        throw std::logic_error("no export kind of that name");
    return *kind;
}

} // namespace ExportKinds
} // namespace calipra
