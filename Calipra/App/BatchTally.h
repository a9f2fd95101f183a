#pragma once

#include <QString>

namespace calipra {

// What an export run has written so far.
struct BatchTally {
    int written = 0;
    int failed = 0;
    // Why the first failed write failed, as a sentence; set on the writes' thread, read once
    // they are done.
    QString firstFailure;

    // The message followed by the reason, when there is one.
    [[nodiscard]] QString withReason(const QString& message) const
    {
        return firstFailure.isEmpty() ? message : message + QLatin1Char(' ') + firstFailure;
    }
};

} // namespace calipra
