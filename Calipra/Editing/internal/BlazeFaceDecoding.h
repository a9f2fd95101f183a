#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

#include <array>
#include <span>

namespace calipra::BlazeFaceDecoding {

inline constexpr int kKeypointCount = 6;
// Per anchor: box centre x, y, width, height, then the keypoints as x, y pairs.
inline constexpr int kValuesPerAnchor = 4 + 2 * kKeypointCount;

// One face in the network's square input, normalised to it (0–1, top-left origin, y downwards).
struct Detection {
    QRectF box;
    std::array<QPointF, kKeypointCount> keypoints;
    double score = 0.0;
};

// The anchor centres of a BlazeFace network with the given input side and its two feature-map strides
// (the first for one layer of two anchors, the second for three layers of two anchors each), in the
// order of the network's outputs.
[[nodiscard]] QList<QPointF> anchors(int inputSide, int fineStride, int coarseStride);

// The detections whose score reaches minimumScore. `scores` holds one logit per anchor and
// `regressors` kValuesPerAnchor values per anchor, in input pixels relative to the anchor.
[[nodiscard]] QList<Detection> decode(std::span<const float> scores, std::span<const float> regressors,
                                      const QList<QPointF>& anchors, int inputSide, double minimumScore);

// One detection per face: detections overlapping the best one by more than the threshold (intersection
// over union) are merged into it, weighted by their scores, which keeps the box steady across scales.
[[nodiscard]] QList<Detection> mergeOverlapping(QList<Detection> detections, double overlapThreshold);

} // namespace calipra::BlazeFaceDecoding
