#pragma once

#include "Calipra/Export/PaperSize.h"

namespace calipra {

// The choices that shape every export: eye bars over faces, page orientation, the clinic's name
// and logo on the page, the paper pages are laid out for.
struct ExportOptions {
    bool anonymise = false;
    bool landscape = false;
    bool branding = true;
    PaperSize paper = PaperSize::a4;
};

} // namespace calipra
