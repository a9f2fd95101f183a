#pragma once

#include <QString>

#include <exception>

namespace calipra::WriteFailure {

// Why a library write failed, as a sentence for the user ("The disk is full.").
[[nodiscard]] QString reason(const std::exception& error);
// What a stage whose photo list cannot be read shows, and why each change to it is refused.
[[nodiscard]] QString damagedPhotoList();
// True when the error is about writing a file in the folder, not about what was read.
[[nodiscard]] bool isWriteInto(const std::exception& error, const QString& folder);

} // namespace calipra::WriteFailure
