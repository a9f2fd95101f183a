/*
 * Turns the raw output of a face network into a short list of faces. anchors lays out the
 * reference points, decode pairs output i with anchor i and drops low scores, and mergeOverlapping
 * folds boxes that cover the same face into one. The pairing is by position alone, so the anchors
 * must be built with the strides and the order of the network in use. Coordinates stay normalised
 * to the square input.
 */
#include "Calipra/Editing/internal/BlazeFaceDecoding.h"

#include <algorithm>
#include <cmath>

namespace calipra::BlazeFaceDecoding {

namespace {

constexpr int anchorsPerLayer = 2;
constexpr int coarseLayers = 3;
// Logits beyond this say nothing more and would overflow the exponential.
constexpr double logitLimit = 100.0;

// Appends row by row with x running fastest and the anchors of one cell side by side. The division
// rounds up, so a partial last cell counts: side 128 with stride 16 gives 8 cells, the first
// centred at 0.5 / 8 = 0.0625.
void addGrid(QList<QPointF>& centres, int inputSide, int stride, int anchorsPerCell)
{
    const int cells = (inputSide + stride - 1) / stride;
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            for (int anchor = 0; anchor < anchorsPerCell; ++anchor)
                centres.append({(x + 0.5) / cells, (y + 0.5) / cells});
        }
    }
}

double sigmoid(double logit)
{
    return 1.0 / (1.0 + std::exp(-std::clamp(logit, -logitLimit, logitLimit)));
}

double overlap(const QRectF& a, const QRectF& b)
{
    // Boxes that do not meet give an empty rectangle here and so an overlap of 0.
    const QRectF shared = a.intersected(b);
    const double intersection = shared.width() * shared.height();
    const double unionArea = a.width() * a.height() + b.width() * b.height() - intersection;
    return unionArea > 0 ? intersection / unionArea : 0.0;
}

// Averages edges and keypoints by score. The group must not be empty and its scores must not add
// up to zero. Scores 0.9 and 0.6 with left edges 0.10 and 0.20 give (0.09 + 0.12) / 1.5 = 0.14.
Detection weightedMean(const QList<Detection>& group)
{
    Detection merged;
    double weight = 0.0;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const Detection& detection : group) {
        weight += detection.score;
        left += detection.score * detection.box.left();
        top += detection.score * detection.box.top();
        right += detection.score * detection.box.right();
        bottom += detection.score * detection.box.bottom();
        for (int point = 0; point < kKeypointCount; ++point)
            merged.keypoints[point] += detection.score * detection.keypoints[point];
    }
    merged.box = QRectF(QPointF(left, top) / weight, QPointF(right, bottom) / weight);
    for (QPointF& point : merged.keypoints)
        point /= weight;
    // The first member is the best one, because mergeOverlapping sorts before grouping; weaker
    // members do not pull the score down.
    merged.score = group.first().score;
    return merged;
}

} // namespace

QList<QPointF> anchors(int inputSide, int fineStride, int coarseStride)
{
    QList<QPointF> centres;
    addGrid(centres, inputSide, fineStride, anchorsPerLayer);
    addGrid(centres, inputSide, coarseStride, anchorsPerLayer * coarseLayers);
    return centres;
}

QList<Detection> decode(std::span<const float> scores, std::span<const float> regressors, const QList<QPointF>& anchors,
                        int inputSide, double minimumScore)
{
    QList<Detection> detections;
    // The shortest of the three inputs sets the count, so a truncated output is not read past its
    // end.
    const auto count
        = std::min({qsizetype(scores.size()), qsizetype(regressors.size()) / kValuesPerAnchor, anchors.size()});
    const double side = inputSide;
    for (qsizetype index = 0; index < count; ++index) {
        const double score = sigmoid(scores[std::size_t(index)]);
        if (score < minimumScore)
            continue;
        const std::span<const float> values
            = regressors.subspan(std::size_t(index) * kValuesPerAnchor, kValuesPerAnchor);
        const QPointF anchor = anchors[index];
        const QPointF centre = anchor + QPointF(values[0], values[1]) / side;
        const QSizeF size(values[2] / side, values[3] / side);
        Detection detection;
        // The network gives the centre, while QRectF wants the top-left corner, hence the half
        // size taken off.
        detection.box = QRectF(centre - QPointF(size.width(), size.height()) / 2, size);
        for (int point = 0; point < kKeypointCount; ++point)
            detection.keypoints[point] = anchor + QPointF(values[4 + 2 * point], values[5 + 2 * point]) / side;
        detection.score = score;
        detections.append(detection);
    }
    return detections;
}

QList<Detection> mergeOverlapping(QList<Detection> detections, double overlapThreshold)
{
    // With the best first, the head of the list can lead each group; the stable sort keeps equal
    // scores in anchor order.
    std::stable_sort(detections.begin(), detections.end(),
                     [](const Detection& a, const Detection& b) { return a.score > b.score; });
    QList<Detection> merged;
    while (!detections.isEmpty()) {
        // Candidates are compared with this box, not with the growing group, so a chain of
        // neighbours does not drift together. The head always leaves the list, which ends the
        // loop.
        const QRectF best = detections.first().box;
        QList<Detection> group{detections.first()};
        QList<Detection> rest;
        for (qsizetype index = 1; index < detections.size(); ++index)
            (overlap(best, detections[index].box) > overlapThreshold ? group : rest).append(detections[index]);
        merged.append(weightedMean(group));
        detections = std::move(rest);
    }
    return merged;
}

} // namespace calipra::BlazeFaceDecoding
