/*
 * Turns raw slot scores into probabilities through a two-parameter sigmoid over log-odds, and
 * finds those parameters from labelled samples. Both call operators rest on the same pair of
 * helpers, and the fit judges each candidate through the operator that later applies it, so what
 * is fitted is exactly what is used.
 */
#include "Calipra/Editing/ScoreCalibration.h"

#include <algorithm>
#include <cmath>

namespace calipra {

namespace {

// Scores of exactly 0 or 1 stay finite in log-odds.
constexpr double scoreLimit = 1e-6;
constexpr int fitSteps = 50;

double logit(double score)
{
    // A score of 0 becomes 1e-6 and gives about -13.8; a score of 1 gives about +13.8.
    const double clamped = std::clamp(score, scoreLimit, 1 - scoreLimit);
    return std::log(clamped / (1 - clamped));
}

double sigmoid(double value)
{
    return 1.0 / (1.0 + std::exp(-value));
}

} // namespace

double ScoreCalibration::operator()(double score) const
{
    return sigmoid(slope * logit(score) + offset);
}

SlotScores ScoreCalibration::operator()(const SlotScores& scores) const
{
    // Each slot is calibrated independently, so the results need not add up to 1. An empty map
    // stays empty.
    SlotScores calibrated;
    for (auto score = scores.cbegin(); score != scores.cend(); ++score)
        calibrated.insert(score.key(), (*this)(score.value()));
    return calibrated;
}

ScoreCalibration ScoreCalibration::fitted(const QList<Sample>& samples)
{
    const auto rights
        = std::count_if(samples.cbegin(), samples.cend(), [](const Sample& sample) { return sample.right; });
    const auto wrongs = samples.size() - rights;
    if (rights == 0 || wrongs == 0)
        return {};
    // With 8 right and 2 wrong samples the targets are 9/10 and 1/4 rather than 1 and 0.
    const double rightTarget = (double(rights) + 1) / (double(rights) + 2);
    const double wrongTarget = 1 / (double(wrongs) + 2);
    // Newton's method on the log-likelihood of the two parameters, stepping back where a step would
    // not improve it.
    ScoreCalibration fit;
    const auto loss = [&](const ScoreCalibration& candidate) {
        double sum = 0;
        for (const Sample& sample : samples) {
            // Keeps both logarithms finite where the sigmoid saturates.
            const double p = std::clamp(candidate(sample.score), 1e-12, 1 - 1e-12);
            const double target = sample.right ? rightTarget : wrongTarget;
            sum -= target * std::log(p) + (1 - target) * std::log(1 - p);
        }
        return sum;
    };
    double current = loss(fit);
    for (int step = 0; step < fitSteps; ++step) {
        // The tiny diagonal terms offset the zero determinant that samples sharing one score would
        // give.
        double gradientSlope = 0, gradientOffset = 0, hessianSS = 1e-9, hessianSO = 0, hessianOO = 1e-9;
        for (const Sample& sample : samples) {
            const double x = logit(sample.score);
            const double p = fit(sample.score);
            const double error = p - (sample.right ? rightTarget : wrongTarget);
            const double weight = p * (1 - p);
            gradientSlope += error * x;
            gradientOffset += error;
            hessianSS += weight * x * x;
            hessianSO += weight * x;
            hessianOO += weight;
        }
        const double determinant = hessianSS * hessianOO - hessianSO * hessianSO;
        if (std::abs(determinant) < 1e-12)
            break;
        // Solves the two-by-two system of Hessian and gradient in closed form; the step is
        // subtracted because the loss is minimised.
        const double stepSlope = (hessianOO * gradientSlope - hessianSO * gradientOffset) / determinant;
        const double stepOffset = (hessianSS * gradientOffset - hessianSO * gradientSlope) / determinant;
        double length = 1.0;
        ScoreCalibration next{fit.slope - stepSlope, fit.offset - stepOffset};
        // Halves the step at most 14 times, since 1/16384 is the first length below 1e-4.
        while (loss(next) > current && length > 1e-4) {
            length /= 2;
            next = {fit.slope - length * stepSlope, fit.offset - length * stepOffset};
        }
        const double improved = loss(next);
        // Even the shortest step made things worse, so the last accepted parameters stand.
        if (improved > current)
            break;
        // Must be computed before current is overwritten below.
        const bool settled = current - improved < 1e-10;
        fit = next;
        current = improved;
        if (settled)
            break;
    }
    return fit;
}

ScoreCalibration ScoreCalibration::learned()
{
    // Fitted by sort-eval --transformed --learn over every slot's score of the development photos, each
    // patient held out with the others filed.
    return {1.877, 0.698};
}

} // namespace calipra
