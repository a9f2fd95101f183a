#include "Calipra/App/GuideColor.h"

namespace calipra {
namespace {

// A secondary-label grey that stays legible on light and dark backgrounds.
QColor neutralColor()
{
    return QColor(142, 142, 147);
}

} // namespace

const QList<GuideColor>& GuideColor::all()
{
    static const QList<GuideColor> colors{
        {QStringLiteral("Neutral"), neutralColor()},
        // The application's accent colour.
        {QStringLiteral("Teal"), QColor::fromRgbF(0.13f, 0.60f, 0.56f)},
        {QStringLiteral("Blue"), QColor(0, 122, 255)},
        {QStringLiteral("Green"), QColor(52, 199, 89)},
        {QStringLiteral("Purple"), QColor(175, 82, 222)},
        {QStringLiteral("Pink"), QColor(255, 45, 85)},
        {QStringLiteral("Orange"), QColor(255, 149, 0)},
    };
    return colors;
}

QColor GuideColor::named(const QString& name)
{
    for (const GuideColor& entry : all()) {
        if (entry.name == name)
            return entry.color;
    }
    return neutralColor();
}

} // namespace calipra
