#include "Calipra/Editing/LandmarkPredictor.h"

#include "Calipra/Editing/internal/LandmarkPredictorModel.h"

#include <QFile>
#include <QSettings>

#include <exception>

namespace calipra {

namespace {

const char* const debianModelPath = "/usr/share/dlib/shape_predictor_68_face_landmarks.dat";
// The face detector reads the eyes, the nose tip and the jaw line by their places in the 68-point layout.
constexpr unsigned long landmarkCount = 68;

} // namespace

LandmarkPredictor::LandmarkPredictor(std::unique_ptr<Model> model)
    : m_model(std::move(model))
{
}

LandmarkPredictor::~LandmarkPredictor() = default;

std::unique_ptr<LandmarkPredictor> LandmarkPredictor::load(const QString& path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return nullptr;
    auto model = std::make_unique<Model>();
    try {
        dlib::deserialize(QFile::encodeName(path).toStdString()) >> model->predictor;
    } catch (const std::exception&) {
        // A damaged or foreign file: dlib throws on bad data and std::bad_alloc on absurd sizes.
        return nullptr;
    }
    if (model->predictor.num_parts() != landmarkCount)
        return nullptr;
    return std::unique_ptr<LandmarkPredictor>(new LandmarkPredictor(std::move(model)));
}

const LandmarkPredictor* LandmarkPredictor::shared()
{
    static const std::unique_ptr<LandmarkPredictor> predictor = load(configuredPath());
    return predictor.get();
}

QString LandmarkPredictor::configuredPath()
{
    const QString fromEnvironment = qEnvironmentVariable("CALIPRA_FACE_LANDMARKS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString fromSettings = QSettings().value(QStringLiteral("faceLandmarksPath")).toString();
    if (!fromSettings.isEmpty())
        return fromSettings;
    return QString::fromLatin1(debianModelPath);
}

} // namespace calipra
