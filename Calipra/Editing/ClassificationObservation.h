#pragma once

#include <QString>

namespace calipra {

// One class of an image classifier's output with the model's confidence in it.
struct ClassificationObservation {
    QString label;
    double confidence = 0.0;

    friend bool operator==(const ClassificationObservation&, const ClassificationObservation&) = default;
};

} // namespace calipra
