#pragma once

#include <QString>
#include <QStringList>

// The file a save dialog's answer names.
namespace calipra::SaveFileName {

// The path, with the first pattern's extension appended when its name matches none of the
// patterns (for example "*.pdf"); unchanged without patterns or when the first is not "*.ext".
[[nodiscard]] QString withExtension(const QString& path, const QStringList& patterns);

} // namespace calipra::SaveFileName
