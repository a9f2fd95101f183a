#include "Calipra/Editing/FaceDetector.h"

#include "Calipra/Editing/LandmarkPredictor.h"
#include "Calipra/Editing/internal/LandmarkPredictorModel.h"

#include <dlib/image_processing/frontal_face_detector.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace calipra::FaceDetector {

namespace {

constexpr int maxScanSide = 1024;
// The detector's smallest face is 80 px, so enlarging twice finds faces of about 40 px.
constexpr double maxEnlargement = 2.0;
// Patterned clothing on the test photos scores up to about 0.15 once enlarged; real faces score
// well above 0.5.
constexpr double minimumDetectionScore = 0.3;

// dlib's box runs from the brows to just above the chin; the observations use the chin-to-forehead
// box the face-box eye bar and the face-size threshold are measured against.
constexpr double boxGrowthBelow = 0.13;
constexpr double boxGrowthAbove = 0.19;

// The filters of dlib's frontal face detector, in its order.
enum DetectorView : unsigned long { frontView, lookingLeft, lookingRight, rolledLeft, rolledRight };
// A typical turn for a face found by a side-looking filter, used when there are no landmarks.
constexpr double sideViewYaw = std::numbers::pi / 4;

// Places in the 68-point layout.
constexpr unsigned long rightEyeFirst = 36;
constexpr unsigned long leftEyeFirst = 42;
constexpr unsigned long eyePointCount = 6;
constexpr unsigned long jawRightEnd = 0;
constexpr unsigned long jawLeftEnd = 16;
constexpr unsigned long noseTip = 30;

using GreyImage = dlib::array2d<unsigned char>;

GreyImage scanCopy(const QImage& image)
{
    const double scale
        = std::min(double(maxScanSide) / std::max(image.width(), image.height()), maxEnlargement);
    const QSize size = (QSizeF(image.size()) * scale).toSize().expandedTo(QSize(1, 1));
    const QImage sized
        = size == image.size() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage grey = sized.convertToFormat(QImage::Format_Grayscale8);
    GreyImage pixels(grey.height(), grey.width());
    for (int row = 0; row < grey.height(); ++row)
        std::memcpy(&pixels[row][0], grey.constScanLine(row), std::size_t(grey.width()));
    return pixels;
}

// dlib's rectangle as a continuous, grown box in scan-image pixels (top-left origin).
QRectF faceBox(const dlib::rectangle& rect)
{
    const double width = double(rect.width());
    const double height = double(rect.height());
    const double growth = boxGrowthBelow + boxGrowthAbove;
    return {double(rect.left()) - width * growth / 2, double(rect.top()) - height * boxGrowthAbove,
            width * (1 + growth), height * (1 + growth)};
}

QPointF pixelCentre(const dlib::point& point)
{
    return {double(point.x()) + 0.5, double(point.y()) + 0.5};
}

// From top-left scan-image pixels to the box's bottom-left normalised space.
QPointF normalisedToBox(const QPointF& point, const QRectF& box)
{
    return {(point.x() - box.x()) / box.width(), 1.0 - (point.y() - box.y()) / box.height()};
}

QList<QPointF> eyeOutline(const dlib::full_object_detection& shape, unsigned long first, const QRectF& box)
{
    QList<QPointF> points;
    for (unsigned long part = first; part < first + eyePointCount; ++part)
        points.append(normalisedToBox(pixelCentre(shape.part(part)), box));
    return points;
}

// A turned head moves the nose tip towards one end of the jaw line: its place along the line, from -1
// to 1, is about the sine of the turn.
double yawFromLandmarks(const dlib::full_object_detection& shape)
{
    const double jawStart = pixelCentre(shape.part(jawRightEnd)).x();
    const double jawEnd = pixelCentre(shape.part(jawLeftEnd)).x();
    if (jawEnd <= jawStart)
        return 0.0;
    const double place = (pixelCentre(shape.part(noseTip)).x() - jawStart) / (jawEnd - jawStart);
    return std::asin(std::clamp(2.0 * place - 1.0, -1.0, 1.0));
}

double yawFromView(unsigned long view)
{
    switch (view) {
    case lookingLeft:
        return -sideViewYaw;
    case lookingRight:
        return sideViewYaw;
    default:
        return 0.0;
    }
}

FaceObservation observation(const dlib::rect_detection& detection, const GreyImage& pixels,
                            const LandmarkPredictor* predictor)
{
    const QRectF box = faceBox(detection.rect);
    const double width = double(pixels.nc());
    const double height = double(pixels.nr());
    FaceObservation face;
    face.boundingBox = QRectF(box.x() / width, 1.0 - (box.y() + box.height()) / height, box.width() / width,
                              box.height() / height);
    if (predictor == nullptr) {
        face.yaw = yawFromView(detection.weight_index);
        return face;
    }
    const dlib::full_object_detection shape = predictor->model().predictor(pixels, detection.rect);
    face.landmarks = FaceLandmarks{eyeOutline(shape, leftEyeFirst, box), eyeOutline(shape, rightEyeFirst, box)};
    face.yaw = yawFromLandmarks(shape);
    return face;
}

} // namespace

QList<FaceObservation> detectFaces(const QImage& image, const LandmarkPredictor* predictor)
{
    if (image.isNull())
        return {};
    // The detector keeps scratch state while it scans, so each thread has its own.
    thread_local dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
    const GreyImage pixels = scanCopy(image);
    std::vector<dlib::rect_detection> detections;
    detector(pixels, detections, minimumDetectionScore);
    QList<FaceObservation> faces;
    for (const dlib::rect_detection& detection : detections)
        faces.append(observation(detection, pixels, predictor));
    return faces;
}

QList<FaceObservation> detectFaceRectangles(const QImage& image)
{
    return detectFaces(image, nullptr);
}

QList<FaceObservation> detectFaceLandmarks(const QImage& image)
{
    return detectFaces(image, LandmarkPredictor::shared());
}

} // namespace calipra::FaceDetector
