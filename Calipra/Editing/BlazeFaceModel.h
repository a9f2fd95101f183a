#pragma once

#include "Calipra/Editing/FaceObservation.h"

#include <QImage>
#include <QList>
#include <QString>

#include <memory>

namespace calipra {

// MediaPipe's BlazeFace face detector run with OpenCV DNN: its "front" network (128 px input) for faces
// that fill much of the photo and its "back" network (256 px) for small ones, such as the faces of a
// group photo. Each face comes with its box and six keypoints. The networks are
// "face_detection_front_128x128_barracuda.onnx" and "face_detection_back_256x256_barracuda.onnx" in
// one model folder.
class BlazeFaceModel {
public:
    // The two OpenCV networks; defined only where OpenCV is included.
    struct Networks;

    ~BlazeFaceModel();
    BlazeFaceModel(const BlazeFaceModel&) = delete;
    BlazeFaceModel& operator=(const BlazeFaceModel&) = delete;

    // The model in the folder, or nullptr when a network is missing or unreadable.
    [[nodiscard]] static std::unique_ptr<BlazeFaceModel> load(const QString& folder);
    // The process-wide model from modelFolder(), loaded once on first use from any thread; nullptr
    // when it cannot be loaded (never retried).
    [[nodiscard]] static const BlazeFaceModel* shared();
    // CALIPRA_FACE_MODEL_DIR, else "share/calipra/models/blazeface" beside the executable's folder.
    [[nodiscard]] static QString modelFolder();

    // Which faces to look for: those near the camera, filling a good part of the photo, as in a
    // portrait (the front network alone, about a third of the time), or small ones too.
    enum class Range { near, nearAndFar };

    // Every face found in the range, best first, without yaw. Empty for a null image. Safe from any thread.
    [[nodiscard]] QList<FaceObservation> detect(const QImage& image, Range range) const;

private:
    explicit BlazeFaceModel(std::unique_ptr<Networks> networks);

    std::unique_ptr<Networks> m_networks;
};

} // namespace calipra
