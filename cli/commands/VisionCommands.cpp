/*
 * Finds faces, scores slots and anonymises eyes for one image file at a time, with no library
 * session. The argument count is checked first, then the face model where it is needed, and only
 * then is the image decoded. Results leave as JSON or, for the anonymiser, as a JPEG file.
 */
#include "commands/VisionCommands.h"

#include "CliOutput.h"

#include "Calipra/Editing/BlazeFaceModel.h"
#include "Calipra/Editing/EyeBarAnonymizer.h"
#include "Calipra/Editing/FaceDetector.h"
#include "Calipra/Editing/PhotoClassifier.h"
#include "CalipraKit/Codec/ImageCodec.h"


#include <optional>

using namespace calipra;

namespace {

// Faces are searched for on at most this many pixels per side, so larger decodes are wasted.
constexpr int detectionDecodeSize = 1024;
constexpr int anonymisedJpegQuality = 92;

// The photo as shown, decoded at most maxPixelSize on its longer side (0: full size).
std::optional<QImage> decodeImage(const QString& path, int maxPixelSize)
{
    // Zero must take the other branch, because here it means no limit rather than a size.
    return maxPixelSize > 0 ? ImageCodec::decodeDownsampled(path, maxPixelSize) : ImageCodec::decode(path);
}

// A point becomes a two-element array, so (3, 4) is written as [3, 4].
QJsonArray pointJson(const QPointF& point)
{
    return QJsonArray{point.x(), point.y()};
}

// The keypoints and yaw keys are left out when the face has none, so a reader of the JSON must
// test for them.
QJsonObject faceJson(const FaceObservation& face)
{
    const QRectF& box = face.boundingBox;
    QJsonObject object{
        {"boundingBox", QJsonObject{{"x", box.x()}, {"y", box.y()}, {"width", box.width()}, {"height", box.height()}}},
        {"confidence", face.confidence},
    };
    if (face.keypoints) {
        const FaceKeypoints& points = *face.keypoints;
        object["keypoints"] = QJsonObject{
            {"rightEye", pointJson(points.rightEye)}, {"leftEye", pointJson(points.leftEye)},
            {"noseTip", pointJson(points.noseTip)},   {"mouth", pointJson(points.mouth)},
            {"rightEar", pointJson(points.rightEar)}, {"leftEar", pointJson(points.leftEar)},
        };
    }
    if (face.yaw)
        object["yaw"] = *face.yaw;
    return object;
}

QString unreadable(const QString& path)
{
    return QStringLiteral("cannot read an image from %1").arg(path);
}

// Without the face model no face is ever found, and an "anonymised" photo would show every eye.
bool hasFaceModel()
{
    if (BlazeFaceModel::shared() != nullptr)
        return true;
    // The message is reported here, so callers return ExitFailure without adding one of their own.
    failure(QStringLiteral("the face model is missing or unreadable (looked in %1); reinstall Calipra")
                .arg(BlazeFaceModel::modelFolder()));
    return false;
}

} // namespace

int runFaces(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return usageError("faces");
    if (!hasFaceModel())
        return ExitFailure;
    const std::optional<QImage> image = decodeImage(arguments[0], detectionDecodeSize);
    if (!image)
        return failure(unreadable(arguments[0]));
    QJsonArray faces;
    for (const FaceObservation& face : FaceDetector::detectFaces(*image))
        faces.append(faceJson(face));
    printJson(faces);
    return ExitOk;
}

// Unlike the other two commands, this one does not ask for the face model first.
int runClassify(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return usageError("classify");
    const std::optional<QImage> image = decodeImage(arguments[0], detectionDecodeSize);
    if (!image)
        return failure(unreadable(arguments[0]));
    QJsonObject scores;
    // Held in a variable so that cbegin and cend belong to the same container; two calls would
    // give iterators into different temporaries.
    const SlotScores slotScores = PhotoClassifier::slotScores(*image);
    // An iterator loop is needed for the slot as well as the score, as a range-for over a Qt map
    // yields values alone.
    for (auto score = slotScores.cbegin(); score != slotScores.cend(); ++score)
        scores[rawValue(score.key())] = score.value();
    printJson(scores);
    return ExitOk;
}

int runAnonymise(const QStringList& arguments)
{
    if (arguments.size() != 2)
        return usageError("anonymise");
    if (!hasFaceModel())
        return ExitFailure;
    // The result is a picture to keep, so it is decoded at full size instead of the detection
    // size.
    const std::optional<QImage> image = decodeImage(arguments[0], 0);
    if (!image)
        return failure(unreadable(arguments[0]));
    const std::optional<QImage> anonymised = EyeBarAnonymizer::anonymise(*image);
    if (!anonymised)
        return failure(QStringLiteral("cannot anonymise %1").arg(arguments[0]));
    // The output is JPEG whatever its name says: a destination called out.png still receives JPEG
    // bytes. Encoding comes before the write, so a photo that cannot be encoded leaves the
    // destination untouched.
    const std::optional<QByteArray> jpeg
        = ImageCodec::encode(*anonymised, ImageCodec::ImageFormat::jpeg, anonymisedJpegQuality);
    if (!jpeg || !ImageCodec::writeFileAtomically(arguments[1], *jpeg))
        return failure(QStringLiteral("cannot write %1").arg(arguments[1]));
    return ExitOk;
}
