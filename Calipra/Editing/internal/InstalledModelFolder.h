#pragma once

#include <QString>

namespace calipra {

// Where a model is looked for: the folder the environment variable names, else the folder
// "share/calipra/models" (plus the sub-folder) beside the running program's folder, as the programs
// are installed; empty without either.
[[nodiscard]] QString installedModelFolder(const char* environmentVariable, const QString& subfolder = {});

} // namespace calipra
