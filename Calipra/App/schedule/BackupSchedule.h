#pragma once

#include "CalipraKit/Schedule/RotationPolicy.h"

#include <QString>
#include <QTime>

#include <chrono>

namespace calipra {

// When and where the library backs itself up, as the settings hold it. The passphrase is not part
// of it: it lives in the desktop's keyring.
struct BackupSchedule {
    enum class Frequency {
        // Every day at `time`, by the user's systemd timer, whether or not the window is open.
        daily,
        // Each time the window closes.
        onWindowClose,
    };

    bool enabled = false;
    QString destination;
    Frequency frequency = Frequency::daily;
    QTime time = QTime(19, 0);
    RotationPolicy keep;

    // How old the last good backup may be before the window warns: a day missed (the computer
    // was off that evening) is not worth a warning, a week without the window closed neither.
    [[nodiscard]] std::chrono::hours allowedAge() const
    {
        return frequency == Frequency::daily ? std::chrono::hours(48) : std::chrono::hours(7 * 24);
    }

    bool operator==(const BackupSchedule&) const = default;
};

} // namespace calipra
