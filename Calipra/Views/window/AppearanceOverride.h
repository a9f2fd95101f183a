#pragma once

#include <QByteArray>

namespace calipra {

// Applies an appearance chosen in the CALIPRA_APPEARANCE environment variable ("light" or
// "dark") for desktops that do not report theirs; any other value keeps the desktop's palette.
void applyAppearanceOverride(const QByteArray& appearance);

} // namespace calipra
