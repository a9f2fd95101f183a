#include "Calipra/Editing/BlazeFaceModel.h"

#include "Calipra/Editing/internal/BlazeFaceDecoding.h"
#include "Calipra/Editing/internal/InstalledModelFolder.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <opencv2/core/utils/logger.hpp>
#include <opencv2/dnn.hpp>

#include <exception>
#include <mutex>

namespace calipra {

namespace {

using BlazeFaceDecoding::Detection;

// MediaPipe's thresholds for these networks: below this score a box is rarely a face (intraoral
// close-ups score up to about 0.66), and boxes overlapping more than this are one face.
constexpr double minimumScore = 0.75;
constexpr double sameFaceOverlap = 0.3;

struct NetworkShape {
    const char* fileName;
    int inputSide;
    int fineStride;
    int coarseStride;
    // The widest face, as a fraction of the input, that the network was trained on: the "back" network
    // sees faces far from the camera and takes a cat's head or a close-up for a large face.
    double widestFace;
};

constexpr NetworkShape frontShape{"face_detection_front_128x128_barracuda.onnx", 128, 8, 16, 1.0};
constexpr NetworkShape backShape{"face_detection_back_256x256_barracuda.onnx", 256, 16, 32, 0.3};

struct Network {
    cv::dnn::Net net;
    NetworkShape shape;
    QList<QPointF> anchors;
    // A network keeps its activations between runs, so runs take turns.
    std::mutex mutex;
};

} // namespace

struct BlazeFaceModel::Networks {
    Network front;
    Network back;
};

namespace {

bool loadNetwork(Network& network, const QDir& folder, const NetworkShape& shape)
{
    QFile file(folder.filePath(QLatin1String(shape.fileName)));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    try {
        network.net = cv::dnn::readNetFromONNX(bytes.constData(), std::size_t(bytes.size()));
    } catch (const std::exception&) {
        return false;
    }
    network.shape = shape;
    network.anchors = BlazeFaceDecoding::anchors(shape.inputSide, shape.fineStride, shape.coarseStride);
    return !network.net.empty();
}

// Where the image sits in the square input: scaled to fit, centred, the rest black.
struct Letterbox {
    QRectF placement;
    int side = 0;

    [[nodiscard]] QPointF toImage(const QPointF& inInput) const
    {
        return {(inInput.x() * side - placement.x()) / placement.width(),
                (inInput.y() * side - placement.y()) / placement.height()};
    }
};

Letterbox letterbox(const QSize& image, int side)
{
    const QSizeF fitted = QSizeF(image).scaled(side, side, Qt::KeepAspectRatio);
    return {QRectF(QPointF((side - fitted.width()) / 2, (side - fitted.height()) / 2), fitted), side};
}

// The network's input: NHWC RGB scaled to −1…1.
cv::Mat inputTensor(const QImage& image, const Letterbox& box)
{
    QImage square(box.side, box.side, QImage::Format_RGB888);
    square.fill(Qt::black);
    {
        QPainter painter(&square);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(box.placement, image);
    }
    const int sizes[] = {1, box.side, box.side, 3};
    cv::Mat tensor(4, sizes, CV_32F);
    auto* values = tensor.ptr<float>();
    for (int y = 0; y < box.side; ++y) {
        const uchar* row = square.constScanLine(y);
        for (int x = 0; x < box.side * 3; ++x)
            *values++ = float(row[x]) / 127.5f - 1.0f;
    }
    return tensor;
}

std::span<const float> values(const cv::Mat& output)
{
    return {output.ptr<float>(), output.total()};
}

// The network's detections with boxes and keypoints normalised to the image (top-left origin).
QList<Detection> run(Network& network, const QImage& image)
{
    const Letterbox box = letterbox(image.size(), network.shape.inputSide);
    std::vector<cv::Mat> outputs;
    try {
        const cv::Mat tensor = inputTensor(image, box);
        const std::lock_guard lock(network.mutex);
        network.net.setInput(tensor);
        network.net.forward(outputs, network.net.getUnconnectedOutLayersNames());
    } catch (const std::exception&) {
        return {};
    }
    // Scores ([1, n, 1]) and regressors ([1, n, 16]) for the fine and the coarse anchors, told apart
    // by their shapes since the converted networks name their outputs differently.
    const cv::Mat* scores[2] = {};
    const cv::Mat* regressors[2] = {};
    for (const cv::Mat& output : outputs) {
        if (output.dims != 3 || output.type() != CV_32F)
            return {};
        // The fine layer holds more than half of the anchors.
        const int layer = output.size[1] > network.anchors.size() / 2 ? 0 : 1;
        (output.size[2] == 1 ? scores : regressors)[layer] = &output;
    }
    QList<Detection> detections;
    qsizetype firstAnchor = 0;
    for (int layer = 0; layer < 2; ++layer) {
        if (scores[layer] == nullptr || regressors[layer] == nullptr)
            return {};
        const qsizetype count = scores[layer]->size[1];
        if (firstAnchor + count > network.anchors.size())
            return {};
        detections += BlazeFaceDecoding::decode(values(*scores[layer]), values(*regressors[layer]),
                                                network.anchors.mid(firstAnchor, count), network.shape.inputSide,
                                                minimumScore);
        firstAnchor += count;
    }
    detections.removeIf([&](const Detection& detection) { return detection.box.width() > network.shape.widestFace; });
    for (Detection& detection : detections) {
        detection.box = QRectF(box.toImage(detection.box.topLeft()), box.toImage(detection.box.bottomRight()));
        for (QPointF& point : detection.keypoints)
            point = box.toImage(point);
    }
    return detections;
}

QPointF bottomLeft(const QPointF& topLeft)
{
    return {topLeft.x(), 1.0 - topLeft.y()};
}

FaceObservation observation(const Detection& detection)
{
    const QRectF& box = detection.box;
    FaceObservation face;
    face.boundingBox = QRectF(box.x(), 1.0 - box.bottom(), box.width(), box.height());
    const auto& points = detection.keypoints;
    face.keypoints = FaceKeypoints{bottomLeft(points[0]), bottomLeft(points[1]), bottomLeft(points[2]),
                                   bottomLeft(points[3]), bottomLeft(points[4]), bottomLeft(points[5])};
    face.confidence = detection.score;
    return face;
}

} // namespace

BlazeFaceModel::BlazeFaceModel(std::unique_ptr<Networks> networks)
    : m_networks(std::move(networks))
{
}

BlazeFaceModel::~BlazeFaceModel() = default;

std::unique_ptr<BlazeFaceModel> BlazeFaceModel::load(const QString& folder)
{
    if (folder.isEmpty())
        return nullptr;
    const QDir directory(folder);
    // A missing model means no faces, silently: keep OpenCV's own reports quiet.
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    auto networks = std::make_unique<Networks>();
    if (!loadNetwork(networks->front, directory, frontShape) || !loadNetwork(networks->back, directory, backShape))
        return nullptr;
    return std::unique_ptr<BlazeFaceModel>(new BlazeFaceModel(std::move(networks)));
}

const BlazeFaceModel* BlazeFaceModel::shared()
{
    static const std::unique_ptr<BlazeFaceModel> model = load(modelFolder());
    return model.get();
}

QString BlazeFaceModel::modelFolder()
{
    return installedModelFolder("CALIPRA_FACE_MODEL_DIR", QStringLiteral("blazeface"));
}

QList<FaceObservation> BlazeFaceModel::detect(const QImage& image, Range range) const
{
    if (image.isNull())
        return {};
    QList<Detection> found = run(m_networks->front, image);
    if (range == Range::nearAndFar)
        found += run(m_networks->back, image);
    const QList<Detection> detections = BlazeFaceDecoding::mergeOverlapping(found, sameFaceOverlap);
    QList<FaceObservation> faces;
    for (const Detection& detection : detections)
        faces.append(observation(detection));
    return faces;
}

} // namespace calipra
