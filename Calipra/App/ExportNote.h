#pragma once

#include <QString>

namespace calipra {

// What a finished export wrote, for the window's note: a sentence naming it, and the file or
// the folder it lies in, which the note offers to show in the file manager and to open.
struct ExportNote {
    QString summary;
    QString path;
    bool isFolder = false;

    friend bool operator==(const ExportNote&, const ExportNote&) = default;
};

} // namespace calipra
