#pragma once

#include <QString>

namespace calipra {

// Where a model is looked for: the folder the environment variable names, else the installed folder
// "share/calipra/models" (plus the sub-folder), found from the running program's folder, bin/ or
// libexec/calipra/; empty without an application.
[[nodiscard]] QString installedModelFolder(const char* environmentVariable, const QString& subfolder = {});

} // namespace calipra
