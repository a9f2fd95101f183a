#pragma once

#include <QString>

#include <memory>

namespace calipra {

// The 68-point face-landmark model. Loading it reads about 100 MB, so the application shares one
// instance, loaded on first use.
class LandmarkPredictor {
public:
    // dlib's shape predictor; defined only where dlib is included.
    struct Model;

    ~LandmarkPredictor();
    LandmarkPredictor(const LandmarkPredictor&) = delete;
    LandmarkPredictor& operator=(const LandmarkPredictor&) = delete;

    // The model in the given file, or nullptr when the file is missing or holds no 68-point shape predictor.
    [[nodiscard]] static std::unique_ptr<LandmarkPredictor> load(const QString& path);
    // The process-wide model from configuredPath(), loaded once on first use from any thread;
    // nullptr when it cannot be loaded (never retried).
    [[nodiscard]] static const LandmarkPredictor* shared();
    // CALIPRA_FACE_LANDMARKS, else the setting "faceLandmarksPath", else the file of Debian's libdlib-data.
    [[nodiscard]] static QString configuredPath();

    [[nodiscard]] const Model& model() const { return *m_model; }

private:
    explicit LandmarkPredictor(std::unique_ptr<Model> model);

    std::unique_ptr<Model> m_model;
};

} // namespace calipra
