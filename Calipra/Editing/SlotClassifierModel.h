#pragma once

#include "Calipra/Editing/ClassificationObservation.h"

#include <QImage>
#include <QList>
#include <QString>

#include <memory>

namespace calipra {

// The trained photo classifier: an ONNX image classifier run with OpenCV DNN, stored in a model folder as
// "slot_classifier.onnx" beside "slot_classifier.labels" (one label per line, in the order of the model's
// outputs). The model takes one RGB image scaled to 0–1, NCHW, and gives one probability per label.
class SlotClassifierModel {
public:
    // The OpenCV network with its labels; defined only where OpenCV is included.
    struct Network;

    ~SlotClassifierModel();
    SlotClassifierModel(const SlotClassifierModel&) = delete;
    SlotClassifierModel& operator=(const SlotClassifierModel&) = delete;

    // The model in the folder, or nullptr when it is missing, unreadable or does not match its labels.
    [[nodiscard]] static std::unique_ptr<SlotClassifierModel> load(const QString& folder);
    // The process-wide model from modelFolder(), loaded once on first use from any thread; nullptr
    // when there is none (never retried).
    [[nodiscard]] static const SlotClassifierModel* shared();
    // CALIPRA_MODEL_DIR, else "share/calipra/models" beside the installed executable's folder.
    [[nodiscard]] static QString modelFolder();

    // Every label with its probability, in the model's order, for the centred part of the image that
    // has the model's aspect. Empty when the image is null or the model fails. Safe from any thread.
    [[nodiscard]] QList<ClassificationObservation> classify(const QImage& image) const;

private:
    explicit SlotClassifierModel(std::unique_ptr<Network> network);

    std::unique_ptr<Network> m_network;
};

} // namespace calipra
