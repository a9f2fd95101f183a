#pragma once

namespace calipra {

// How far a patient's best series has come: its filled photographic slots (0 to 10) and
// whether any of its series is complete.
struct PatientProgress {
    int filled = 0;
    bool complete = false;

    bool operator==(const PatientProgress&) const = default;
};

} // namespace calipra
