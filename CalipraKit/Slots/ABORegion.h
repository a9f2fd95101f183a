/*
 * Sorts picture slots into three kinds and converts each kind to and from text.
 */
#pragma once

#include <QString>

#include <optional>

namespace calipra {

enum class ABORegion { extraoral, intraoral, radiograph };

[[nodiscard]] QString rawValue(ABORegion region);
[[nodiscard]] std::optional<ABORegion> regionFromRawValue(const QString& text);

} // namespace calipra
