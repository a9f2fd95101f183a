/*
 * Mirrors before turning; after a quarter turn, the same left-right flip would act on the scene's
 * other axis.
 */
#include "CalipraKit/Codec/ImageTransform.h"

#include <QColorSpace>
#include <QTransform>

namespace calipra::ImageTransform {

std::optional<QImage> mirroredAndTurned(const QImage& image, int quarterTurns, bool flipHorizontally,
                                        bool flipVertically)
{
    QImage result = image.mirrored(flipHorizontally, flipVertically);
    // C++ keeps the sign of a remainder: -1 % 4 is -1, plus 4 is 3, a turn of 270 degrees.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (turns != 0)
        result = result.transformed(QTransform().rotate(90.0 * turns));
    if (result.isNull())
        return std::nullopt;
    result.setColorSpace(image.colorSpace());
    return result;
}

} // namespace calipra::ImageTransform
