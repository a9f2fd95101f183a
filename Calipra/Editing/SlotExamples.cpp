#include "Calipra/Editing/SlotExamples.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

namespace calipra {

namespace {

// A feature that hardly varies over the examples is not blown up by standardising.
constexpr double minimumSpread = 1e-3;
// The examples decide at most this much of a photo's scores, reached as the practice files more
// photos of each view: a view with n examples gets n / (n + halfWay) of it.
constexpr double fullExampleWeight = 0.95;
constexpr double halfWay = 2.0;
// The kernel's width against the typical distance between two examples: narrow enough that the
// examples of the photo's own view outvote the rest, wide enough that several of them vote.
constexpr double bandwidthShare = 0.25;
constexpr double coldStartWeight = 0.3;
constexpr qsizetype bandwidthSample = 200;

} // namespace

struct SlotExamples::Model {
    std::vector<double> mean;
    // Per feature: one over its spread among the examples, and over the square root of its part's
    // length, so that distances come out in standardised units with every part weighing alike.
    std::vector<double> scale;
    double bandwidth = 1.0;
    bool buccalsMirrored = false;
};

struct SlotExamples::Cache {
    std::once_flag fitted;
    std::optional<Model> model;
};

namespace {

using Example = SlotExamples::Example;

// Each part of the features (coarse and fine edges, colours, tooth measures, cold-start scores) weighs
// alike in the metric, whatever its length, so that the hundreds of edge directions do not drown the
// few measures of the teeth; the cold-start scores weigh less, since the blend counts them already
// and they go wrong together on a practice's unusual habit. Returns the factor for one feature.
double partScale(int index)
{
    constexpr int coarse = PhotoFeatures::kCoarseCells * PhotoFeatures::kDirections;
    constexpr int fine = PhotoFeatures::kFineCells * PhotoFeatures::kDirections;
    constexpr int tooth = PhotoFeatures::kToothMeasuresStart + PhotoFeatures::kToothMeasures;
    if (index < coarse)
        return 1.0 / std::sqrt(double(coarse));
    if (index < coarse + fine)
        return 1.0 / std::sqrt(double(fine));
    if (index < PhotoFeatures::kToothMeasuresStart)
        return 1.0 / std::sqrt(double(PhotoFeatures::kColourStatistics));
    if (index < tooth)
        return 1.0 / std::sqrt(double(PhotoFeatures::kToothMeasures));
    return std::sqrt(coldStartWeight / double(PhotoFeatures::kLength - tooth));
}

double weighedDistance(const std::vector<double>& scale, const std::vector<float>& a, const std::vector<float>& b)
{
    double sum = 0;
    for (std::size_t index = 0; index < scale.size(); ++index) {
        const double difference = (double(a[index]) - b[index]) * scale[index];
        sum += difference * difference;
    }
    return sum;
}

bool mirroredBuccals(const QList<Example>& examples)
{
    // The cold start expects a right view's front teeth on the image's right.
    double rightMinusLeft = 0;
    for (const Example& example : examples) {
        const double side = example.features.values[std::size_t(PhotoFeatures::kFrontSide)];
        rightMinusLeft += example.slot == ABOSlot::buccalRight ? side : example.slot == ABOSlot::buccalLeft ? -side : 0;
    }
    return rightMinusLeft < 0;
}

} // namespace

SlotExamples::Model SlotExamples::fitted(const QList<Example>& examples)
{
    const std::size_t length = std::size_t(PhotoFeatures::kLength);
    SlotExamples::Model fit;
    fit.mean.assign(length, 0.0);
    std::vector<double> spread(length, 0.0);
    for (const Example& example : examples) {
        for (std::size_t index = 0; index < length; ++index)
            fit.mean[index] += example.features.values[index];
    }
    for (double& mean : fit.mean)
        mean /= double(examples.size());
    for (const Example& example : examples) {
        for (std::size_t index = 0; index < length; ++index) {
            const double difference = example.features.values[index] - fit.mean[index];
            spread[index] += difference * difference;
        }
    }
    fit.scale.resize(length);
    for (std::size_t index = 0; index < length; ++index) {
        const double deviation = std::max(minimumSpread, std::sqrt(spread[index] / double(examples.size())));
        fit.scale[index] = partScale(int(index)) / deviation;
    }
    // The typical distance between two examples, from an even sample of a large library.
    const qsizetype stride = std::max<qsizetype>(1, examples.size() / bandwidthSample);
    std::vector<double> pairs;
    for (qsizetype first = 0; first < examples.size(); first += stride) {
        for (qsizetype second = first + stride; second < examples.size(); second += stride)
            pairs.push_back(std::sqrt(
                weighedDistance(fit.scale, examples[first].features.values, examples[second].features.values)));
    }
    if (!pairs.empty()) {
        const auto median = pairs.begin() + std::ptrdiff_t(pairs.size() / 2);
        std::nth_element(pairs.begin(), median, pairs.end());
        fit.bandwidth = std::max(*median * bandwidthShare, minimumSpread);
    }
    fit.buccalsMirrored = mirroredBuccals(examples);
    return fit;
}

void SlotExamples::add(ABOSlot slot, PhotoFeatures features)
{
    if (features.values.size() != std::size_t(PhotoFeatures::kLength) || region(slot) == ABORegion::radiograph)
        return;
    m_examples.append({slot, std::move(features)});
    m_cache.reset();
}

const SlotExamples::Model& SlotExamples::model() const
{
    // Scoring threads share the one fit; the examples do not change while they score.
    static std::mutex creating;
    std::shared_ptr<Cache> cache;
    {
        const std::lock_guard lock(creating);
        if (!m_cache)
            m_cache = std::make_shared<Cache>();
        cache = m_cache;
    }
    std::call_once(cache->fitted, [&] { cache->model = fitted(m_examples); });
    return *cache->model;
}

SlotScores SlotExamples::nearestScores(const PhotoFeatures& features) const
{
    if (m_examples.isEmpty() || features.values.size() != std::size_t(PhotoFeatures::kLength))
        return {};
    const Model& fit = model();
    std::vector<double> distances;
    distances.reserve(std::size_t(m_examples.size()));
    for (const Example& example : m_examples)
        distances.push_back(weighedDistance(fit.scale, features.values, example.features.values));
    // Each slot votes by its nearest example, so that a view the practice has filed more often does
    // not outvote the others by numbers; relative to the nearest of all, so that a photo far from every
    // example still gets a verdict.
    QMap<ABOSlot, double> nearestOfSlot;
    for (std::size_t index = 0; index < distances.size(); ++index) {
        const ABOSlot slot = m_examples[qsizetype(index)].slot;
        const auto known = nearestOfSlot.constFind(slot);
        nearestOfSlot[slot] = known == nearestOfSlot.constEnd() ? distances[index] : std::min(*known, distances[index]);
    }
    const double nearest = *std::min_element(distances.cbegin(), distances.cend());
    const double width = 2 * fit.bandwidth * fit.bandwidth;
    SlotScores votes;
    double total = 0;
    for (auto slot = nearestOfSlot.cbegin(); slot != nearestOfSlot.cend(); ++slot) {
        votes[slot.key()] = std::exp(-(slot.value() - nearest) / width);
        total += votes[slot.key()];
    }
    for (double& vote : votes)
        vote /= total;
    return votes;
}

bool SlotExamples::buccalsMirrored() const
{
    return !m_examples.isEmpty() && model().buccalsMirrored;
}

SlotScores SlotExamples::combine(const SlotScores& coldStart, const PhotoFeatures& features) const
{
    if (m_examples.isEmpty() || features.values.size() != std::size_t(PhotoFeatures::kLength))
        return coldStart;
    SlotScores ownWay = coldStart;
    if (buccalsMirrored()) {
        ownWay[ABOSlot::buccalRight] = coldStart.value(ABOSlot::buccalLeft);
        ownWay[ABOSlot::buccalLeft] = coldStart.value(ABOSlot::buccalRight);
    }
    QMap<ABOSlot, int> views;
    for (const Example& example : m_examples)
        ++views[example.slot];
    // The examples speak for the views they show: for a photo the cold start takes for a view without
    // examples (an extraoral one, when only intraoral photos are filed) they count for little.
    double covered = 0;
    double perView = 0;
    for (auto view = views.cbegin(); view != views.cend(); ++view) {
        covered += ownWay.value(view.key());
        perView += ownWay.value(view.key()) * view.value();
    }
    double total = 0;
    for (const double score : ownWay)
        total += score;
    // The examples of the views the photo may show, as many as the practice has filed of them.
    const double filed = covered > 0 ? perView / covered : 0.0;
    const double weight = fullExampleWeight * (total > 0 ? covered / total : 0.0) * filed / (filed + halfWay);
    const SlotScores votes = nearestScores(features);
    SlotScores combined;
    for (const ABOSlot slot : ABOSlots::photoSlots())
        combined[slot] = (1 - weight) * ownWay.value(slot) + weight * votes.value(slot);
    return combined;
}

} // namespace calipra
