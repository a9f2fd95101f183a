/*
 * Renders each item of a batch and writes it into one folder, under a name built from its patient
 * code and stage label. baseName() replaces unsafe characters, and one namer serves the whole run.
 * The first write that fails ends the batch with an exception; files written before it stay.
 */
#include "CalipraKit/Batch/BatchExporter.h"

#include "CalipraKit/Batch/BatchExportError.h"
#include "CalipraKit/Batch/BatchFileNamer.h"
#include "CalipraKit/Codec/ImageCodec.h"

#include <QDir>

namespace calipra::BatchExporter {
namespace {

bool isUnsafe(char32_t codePoint)
{
    // The bound keeps the cast from cutting a larger code point down to another character: U+1002F
    // would otherwise be looked up as U+002F, a slash.
    if (codePoint < 0x10000 && unsafeCharacters.find(static_cast<char16_t>(codePoint)) != std::u16string_view::npos)
        return true;
    const QChar::Category category = QChar::category(codePoint);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

QString trimmedSpacesAndTabs(const QString& text)
{
    const auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

QString hyphenateUnsafe(const QString& text)
{
    QString result;
    result.reserve(text.size());
    // Whole code points are needed for the category test. Taken as UTF-16 units, the format
    // character U+E0001 would be two surrogates, which are neither control nor format, and would
    // slip through.
    for (const char32_t codePoint : text.toUcs4()) {
        if (isUnsafe(codePoint))
            result.append(QLatin1Char('-'));
        else
            result.append(QString::fromUcs4(&codePoint, 1));
    }
    return result;
}

// A tab is a control character and so becomes a hyphen, but a code of nothing but spaces and
// tabs is blank all the same.
QString sanitise(const QString& code)
{
    return trimmedSpacesAndTabs(code).isEmpty() ? QStringLiteral("untitled") : hyphenateUnsafe(code);
}

// Trimming comes after the hyphenation, so a tab at either end has already become a hyphen and
// stays: a tab followed by "A" gives "-A".
QString fileSafe(const QString& code)
{
    return trimmedSpacesAndTabs(code).isEmpty() ? QStringLiteral("untitled")
                                                : trimmedSpacesAndTabs(hyphenateUnsafe(code));
}

QString baseName(const QString& patientCode, const QString& stageLabel)
{
    // Stage labels are typed by the user; a separator in one must not lead the file elsewhere.
    return sanitise(patientCode) + QLatin1Char('_') + hyphenateUnsafe(stageLabel);
}

QStringList exportBatch(const QList<BatchExportItem>& items, const QString& folder, const QString& extension,
                        const RenderFunction& render)
{
    const QDir destination(folder);
    BatchFileNamer namer;
    QStringList written;
    for (const BatchExportItem& item : items) {
        const QByteArray bytes = render(item.series);
        const QString path
            = destination.filePath(namer.take(baseName(item.patientCode, item.stage.rawValue), extension));
        if (!ImageCodec::writeFileAtomically(path, bytes))
            throw BatchExportError(path);
        // Added only once the file is written, so the result lists paths in item order. After a
        // failure the caller gets no list, just the failed path in the exception.
        written.append(path);
    }
    return written;
}

} // namespace calipra::BatchExporter
