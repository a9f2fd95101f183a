#pragma once

#include "Calipra/Editing/SlotScores.h"

#include <QList>

namespace calipra {

// Turns a raw slot score into the probability that the slot is the photo's place, by Platt's sigmoid
// over the score's log-odds: p = 1 / (1 + exp(−(slope · logit(score) + offset))). It keeps the order
// of the scores, so the best slot stays the best.
struct ScoreCalibration {
    double slope = 1.0;
    double offset = 0.0;

    [[nodiscard]] double operator()(double score) const;
    [[nodiscard]] SlotScores operator()(const SlotScores& scores) const;

    // One raw score with whether its slot was the right one.
    struct Sample {
        double score = 0.0;
        bool right = false;
    };
    // The sigmoid that best predicts the samples (maximum likelihood, with Platt's smoothed targets so
    // that a few samples do not push it to certainty); the identity without both right and wrong ones.
    [[nodiscard]] static ScoreCalibration fitted(const QList<Sample>& samples);

    // The calibration of scores blended with a practice's filed examples, which come out too modest:
    // the blend averages the cold start with the examples' vote, and the two seldom agree fully. The
    // scores read from the photo alone need none (fitted, they give a slope of 1.03 and an offset of 0.06).
    [[nodiscard]] static ScoreCalibration learned();
};

} // namespace calipra
