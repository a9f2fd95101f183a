#pragma once

#include "CalipraKit/Batch/BatchExportItem.h"
#include "CalipraKit/Records/Series.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <string_view>

namespace calipra::BatchExporter {

// Characters no file name may hold, besides every Unicode control and format character.
inline constexpr std::u16string_view unsafeCharacters = u"/\\:*?\"<>|";

// Each unsafe character becomes one hyphen; nothing else changes.
[[nodiscard]] QString hyphenateUnsafe(const QString& text);
// A patient code made safe for a file name; surrounding spaces are kept, and a name that
// would be blank becomes "untitled".
[[nodiscard]] QString sanitise(const QString& code);
// As sanitise, but with spaces and tabs trimmed at both ends.
[[nodiscard]] QString fileSafe(const QString& code);
// The file name stem of an item: the sanitised code, "_" and the stage label.
[[nodiscard]] QString baseName(const QString& patientCode, const QString& stageLabel);

using RenderFunction = std::function<QByteArray(const Series&)>;

// Renders every item in order and writes one file per item into the folder, replacing files
// of the same name. Returns the paths written, in item order. Stops at the first failure:
// rethrows what the render function threw, or throws BatchExportError when a file cannot be
// written; files written before stay.
QStringList exportBatch(const QList<BatchExportItem>& items, const QString& folder, const QString& extension,
                        const RenderFunction& render);

} // namespace calipra::BatchExporter
