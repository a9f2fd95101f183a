/*
 * Joins everything that shapes a thumbnail into one text key, with the file reference first so
 * that all keys of a file can be found by prefix.
 */
#include "Calipra/App/ThumbnailKey.h"

#include <QLocale>

#include <cmath>

namespace calipra::ThumbnailKey {

QString of(const PhotoRecord& photo)
{
    // A crop of 0.25, 0, 0.5, 1 with one turn, a horizontal mirror and two strokes gives
    // "ABC.jpg|0.25,0.0,0.5,1.0|1|10|2".
    const CropRect& crop = photo.crop;
    return filePrefix(photo.fileRef)
           + QStringList{shortestDecimal(crop.x), shortestDecimal(crop.y), shortestDecimal(crop.width),
                         shortestDecimal(crop.height)}
                 .join(QLatin1Char(','))
           + QLatin1Char('|') + QString::number(photo.rotationQuarterTurns) + QLatin1Char('|')
           + QLatin1Char(photo.flippedHorizontally ? '1' : '0') + QLatin1Char(photo.flippedVertically ? '1' : '0')
           + QLatin1Char('|') + QString::number(photo.annotations.size());
}

QString filePrefix(const QString& fileRef)
{
    // The closing bar keeps "A.jpg" from also matching the keys of "A.jpg2".
    return fileRef + QLatin1Char('|');
}

QString shortestDecimal(double value)
{
    // QString::number ignores the locale, so the key reads the same everywhere.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Thus 1 becomes "1.0", while 0.5, 1e+20, infinities and NaN keep the text they have.
    const bool plainWholeNumber
        = std::isfinite(value) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'));
    if (plainWholeNumber)
        text += QStringLiteral(".0");
    return text;
}

} // namespace calipra::ThumbnailKey
