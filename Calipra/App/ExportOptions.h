#pragma once

namespace calipra {

// The choices that shape every export: eye bars over faces, page orientation, the clinic's name
// and logo on the page.
struct ExportOptions {
    bool anonymise = false;
    bool landscape = false;
    bool branding = true;
};

} // namespace calipra
