#pragma once

#include <QString>

namespace calipra {

// Whether a model may change its library. A library that another process holds is opened for
// viewing only, and every change is refused with the reason given here.
struct LibraryAccess {
    // Empty when changes are allowed.
    QString readOnlyReason;

    [[nodiscard]] static LibraryAccess readWrite() { return {}; }
    [[nodiscard]] static LibraryAccess readOnly(const QString& reason) { return {reason}; }
    [[nodiscard]] bool isReadOnly() const { return !readOnlyReason.isEmpty(); }
};

} // namespace calipra
