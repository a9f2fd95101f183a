#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <algorithm>

// X-ray-like pictures drawn as the two dental radiographs look: grey film, air and soft tissue dark,
// enamel and bone bright, with the grain of a real exposure.
namespace radiographPictures {

inline QColor grey(int level)
{
    return QColor(level, level, level);
}

// The film's grain, the same for every call so that a test sees the same picture each time.
inline void addGrain(QImage& film)
{
    QRandomGenerator grain(7);
    for (int y = 0; y < film.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(film.scanLine(y));
        for (int x = 0; x < film.width(); ++x) {
            const int level = std::clamp(qRed(row[x]) + int(grain.bounded(17)) - 8, 0, 255);
            row[x] = qRgb(level, level, level);
        }
    }
}

// A panoramic: a landscape about twice as wide as high, the jaws from one joint to the other, both
// arches' teeth along the bite, the spine's shadow faint in the middle, symmetric about it.
inline QImage panoramic(int width = 1400, int height = 680)
{
    QImage film(width, height, QImage::Format_RGB32);
    film.fill(grey(22));
    QPainter painter(&film);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width, h = height;
    // Soft tissue of the face and the maxillary sinuses above the teeth.
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey(70));
    painter.drawEllipse(QRectF(w * 0.06, h * 0.05, w * 0.88, h * 0.9));
    painter.setBrush(grey(50));
    painter.drawEllipse(QRectF(w * 0.22, h * 0.12, w * 0.2, h * 0.22));
    painter.drawEllipse(QRectF(w * 0.58, h * 0.12, w * 0.2, h * 0.22));
    // The mandible: a bright U from one ramus to the other below the lower teeth.
    QPainterPath mandible;
    mandible.moveTo(w * 0.12, h * 0.15);
    mandible.cubicTo(w * 0.14, h * 1.02, w * 0.86, h * 1.02, w * 0.88, h * 0.15);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(grey(185), h * 0.09, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(mandible);
    // The hard palate: a bright line above the upper teeth.
    painter.setPen(QPen(grey(160), h * 0.03, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(w * 0.25, h * 0.36), QPointF(w * 0.75, h * 0.36));
    // Sixteen teeth in each arch along the curved bite, crowns brightest, roots pointing away from it.
    painter.setPen(Qt::NoPen);
    for (int tooth = 0; tooth < 16; ++tooth) {
        const double t = (tooth + 0.5) / 16.0;
        const double x = w * (0.22 + 0.56 * t);
        const double bite = h * (0.58 - 0.08 * (2 * t - 1) * (2 * t - 1));
        const double toothWidth = w * 0.56 / 16 * 0.8;
        painter.setBrush(grey(225));
        painter.drawRoundedRect(QRectF(x - toothWidth / 2, bite - h * 0.2, toothWidth, h * 0.19), 6, 6);
        painter.drawRoundedRect(QRectF(x - toothWidth / 2, bite + h * 0.01, toothWidth, h * 0.19), 6, 6);
        painter.setBrush(grey(245));
        painter.drawRoundedRect(QRectF(x - toothWidth / 2, bite - h * 0.07, toothWidth, h * 0.06), 4, 4);
        painter.drawRoundedRect(QRectF(x - toothWidth / 2, bite + h * 0.01, toothWidth, h * 0.06), 4, 4);
    }
    painter.end();
    addGrain(film);
    return film;
}

// A lateral cephalogram: the skull in profile facing the image's right, a bright cranial vault over a
// greyer brain case, the face's bones and teeth at the front, the soft tissue profile before them,
// and the cervical vertebrae below the skull's base at the back, all on dark film.
inline QImage cephalogram(int width = 1000, int height = 820)
{
    QImage film(width, height, QImage::Format_RGB32);
    film.fill(grey(15));
    QPainter painter(&film);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width, h = height;
    // Soft tissue of head and neck.
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey(60));
    painter.drawEllipse(QRectF(w * 0.08, h * 0.02, w * 0.76, h * 0.72));
    painter.drawRect(QRectF(w * 0.28, h * 0.55, w * 0.34, h * 0.45));
    painter.drawEllipse(QRectF(w * 0.62, h * 0.45, w * 0.2, h * 0.35));
    // The brain case, its vault a thick bright shell.
    painter.setBrush(grey(115));
    painter.setPen(QPen(grey(215), w * 0.035));
    painter.drawEllipse(QRectF(w * 0.12, h * 0.05, w * 0.62, h * 0.55));
    // The face: maxilla and mandible in front and below, with the teeth between.
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey(175));
    painter.drawRoundedRect(QRectF(w * 0.55, h * 0.48, w * 0.2, h * 0.1), 20, 20);
    QPainterPath mandible;
    mandible.moveTo(w * 0.42, h * 0.5);
    mandible.lineTo(w * 0.46, h * 0.78);
    mandible.lineTo(w * 0.74, h * 0.8);
    mandible.lineTo(w * 0.76, h * 0.68);
    mandible.lineTo(w * 0.5, h * 0.66);
    mandible.closeSubpath();
    painter.drawPath(mandible);
    painter.setBrush(grey(240));
    for (int tooth = 0; tooth < 5; ++tooth) {
        const double x = w * (0.58 + tooth * 0.034);
        painter.drawRoundedRect(QRectF(x, h * 0.57, w * 0.028, h * 0.05), 4, 4);
        painter.drawRoundedRect(QRectF(x, h * 0.625, w * 0.028, h * 0.045), 4, 4);
    }
    // The cervical spine: vertebral bodies stacked below the skull's base, behind the jaw.
    painter.setBrush(grey(200));
    for (int vertebra = 0; vertebra < 5; ++vertebra)
        painter.drawRoundedRect(QRectF(w * 0.32, h * (0.6 + vertebra * 0.085), w * 0.1, h * 0.065), 8, 8);
    painter.end();
    addGrain(film);
    return film;
}

// The picture turned by `degrees` about its centre, the corners filled with dark film.
inline QImage turned(const QImage& picture, double degrees)
{
    QImage result(picture.size(), QImage::Format_RGB32);
    result.fill(grey(15));
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(picture.width() / 2.0, picture.height() / 2.0);
    painter.rotate(degrees);
    painter.drawImage(QPointF(-picture.width() / 2.0, -picture.height() / 2.0), picture);
    return result;
}

} // namespace radiographPictures
