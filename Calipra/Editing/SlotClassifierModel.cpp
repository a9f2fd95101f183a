/*
 * Loads an ONNX classifier with its label list and runs it on photos, pairing output i with label
 * i. Loading accepts a model only after a trial run through the same function that classification
 * uses, so a mismatch shows up before the first photo. Failures come back as nullptr or an empty
 * result, not as exceptions from OpenCV. The network is the one mutable state, and its mutex lets
 * a const model be shared between threads.
 */
#include "Calipra/Editing/SlotClassifierModel.h"

#include "Calipra/Editing/internal/InstalledModelFolder.h"
#include "Calipra/Editing/internal/OnnxImageInput.h"

#include <QDir>
#include <QFile>

#include <opencv2/core/utils/logger.hpp>
#include <opencv2/dnn.hpp>

#include <exception>
#include <mutex>

namespace calipra {

struct SlotClassifierModel::Network {
    cv::dnn::Net net;
    QSize inputSize;
    QStringList labels;
    // A network keeps its activations between runs, so runs take turns.
    std::mutex mutex;
};

namespace {

const char* const modelFileName = "slot_classifier.onnx";
const char* const labelsFileName = "slot_classifier.labels";

QStringList readLabels(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // A final newline leaves one empty entry, which is dropped. Blank lines elsewhere stay,
    // because removing one would shift the later labels against the outputs. An empty file ends as
    // an empty list, which load() refuses.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

// The centred part of the image with the model's aspect, scaled to the model's input size.
QImage modelInput(const QImage& image, const QSize& inputSize)
{
    // The largest rectangle of the model's aspect that fits the image: a square input and a 3000 ×
    // 2000 photo give 2000 × 2000, starting at x = 500. The minimum of 1 matters for very thin
    // images, where a side can round down to 0.
    const QSize cropSize = inputSize.scaled(image.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const QRect crop(QPoint((image.width() - cropSize.width()) / 2, (image.height() - cropSize.height()) / 2),
                     cropSize);
    return image.copy(crop)
        .scaled(inputSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB888);
}

// The model's output for an RGB image of its input size as doubles, or an empty matrix when it fails.
cv::Mat run(SlotClassifierModel::Network& network, const QImage& rgb)
{
    try {
        // The matrix borrows the image's memory, so rgb must outlive it, and the const_cast is
        // only for reading. The line length is passed because QImage pads lines to 4 bytes.
        const cv::Mat pixels(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()),
                             std::size_t(rgb.bytesPerLine()));
        // Builds the 1 × 3 × height × width input, keeping RGB order; it needs no lock because it
        // leaves the network alone.
        const cv::Mat blob = cv::dnn::blobFromImage(pixels, 1.0 / 255.0);
        cv::Mat output;
        const std::lock_guard lock(network.mutex);
        network.net.setInput(blob);
        // Converting under the lock copies the result out before another run can overwrite the
        // network's own buffers.
        network.net.forward().convertTo(output, CV_64F);
        return output;
    } catch (const std::exception&) {
        // An empty matrix has total 0, which cannot equal the label count since load() requires
        // labels.
        return {};
    }
}

} // namespace

SlotClassifierModel::SlotClassifierModel(std::unique_ptr<Network> network)
    : m_network(std::move(network))
{
}

// Defined here, where Network is complete, as unique_ptr needs to delete it.
SlotClassifierModel::~SlotClassifierModel() = default;

std::unique_ptr<SlotClassifierModel> SlotClassifierModel::load(const QString& folder)
{
    const QDir directory(folder);
    QFile modelFile(directory.filePath(QLatin1String(modelFileName)));
    // An empty folder name is refused first, since QDir would take it as the current directory.
    if (folder.isEmpty() || !modelFile.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray modelBytes = modelFile.readAll();
    auto network = std::make_unique<Network>();
    network->labels = readLabels(directory.filePath(QLatin1String(labelsFileName)));
    const std::optional<QSize> inputSize = onnxImageInputSize(modelBytes);
    if (network->labels.isEmpty() || !inputSize)
        return nullptr;
    network->inputSize = *inputSize;
    // A model that cannot be used means classifying without it, silently: keep OpenCV's own reports quiet.
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    try {
        network->net = cv::dnn::readNetFromONNX(modelBytes.constData(), std::size_t(modelBytes.size()));
    } catch (const std::exception&) {
        return nullptr;
    }
    // A trial run proves that the model runs and gives one output per label.
    QImage blank(network->inputSize, QImage::Format_RGB888);
    blank.fill(Qt::black);
    if (network->net.empty() || run(*network, blank).total() != std::size_t(network->labels.size()))
        return nullptr;
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<SlotClassifierModel>(new SlotClassifierModel(std::move(network)));
}

const SlotClassifierModel* SlotClassifierModel::shared()
{
    static const std::unique_ptr<SlotClassifierModel> model = load(modelFolder());
    return model.get();
}

QString SlotClassifierModel::modelFolder()
{
    return installedModelFolder("CALIPRA_MODEL_DIR");
}

QList<ClassificationObservation> SlotClassifierModel::classify(const QImage& image) const
{
    if (image.isNull())
        return {};
    const cv::Mat output = run(*m_network, modelInput(image, m_network->inputSize));
    const QStringList& labels = m_network->labels;
    if (output.total() != std::size_t(labels.size()))
        return {};
    // Flattens whatever shape the network gave into one row, so that the index alone finds a
    // value; at<double> relies on run() having converted to CV_64F.
    const cv::Mat values = output.reshape(1, 1);
    QList<ClassificationObservation> observations;
    for (qsizetype index = 0; index < labels.size(); ++index)
        observations.append({labels[index], values.at<double>(0, int(index))});
    return observations;
}

} // namespace calipra
