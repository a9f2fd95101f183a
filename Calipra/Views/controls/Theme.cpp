#include "Calipra/Views/controls/Theme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace calipra {
namespace {

QColor rgb(double red, double green, double blue)
{
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue));
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

} // namespace

Theme::Theme(QObject* parent)
    : QObject(parent)
    , m_dark(paletteIsDark())
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installEventFilter(this);
}

bool Theme::paletteIsDark()
{
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightnessF() < palette.color(QPalette::WindowText).lightnessF();
}

bool Theme::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        updateAppearance();
    return QObject::eventFilter(watched, event);
}

// Any palette change can move the text colours, so every change is announced, not only a
// switch between light and dark.
void Theme::updateAppearance()
{
    m_dark = paletteIsDark();
    Q_EMIT appearanceChanged();
}

QColor Theme::accent()
{
    return rgb(0.13, 0.60, 0.56);
}
QColor Theme::complete()
{
    return rgb(0.20, 0.70, 0.50);
}
QColor Theme::destructive()
{
    return rgb(0.90, 0.22, 0.21);
}
QColor Theme::surface() const
{
    return pick(rgb(1.0, 1.0, 1.0), rgb(0.165, 0.175, 0.19));
}
QColor Theme::slotEmpty() const
{
    return pick(rgb(0.955, 0.965, 0.962), rgb(0.145, 0.155, 0.17));
}
QColor Theme::hairline() const
{
    return pick(rgb(0.86, 0.87, 0.87), rgb(0.30, 0.31, 0.33));
}
QColor Theme::windowBackgroundTop() const
{
    return pick(rgb(0.975, 0.98, 0.978), rgb(0.125, 0.135, 0.145));
}
QColor Theme::windowBackgroundBottom() const
{
    return pick(rgb(0.945, 0.958, 0.955), rgb(0.095, 0.105, 0.115));
}
QColor Theme::switchTrackOff() const
{
    return pick(rgb(0.55, 0.57, 0.58), rgb(0.47, 0.49, 0.52));
}
QColor Theme::progressTrack() const
{
    return pick(rgb(0.76, 0.79, 0.78), rgb(0.30, 0.33, 0.35));
}

// The text and control colours are the desktop's own: the label colours of its palette, with
// the secondary and tertiary levels as fainter versions of the primary one.
QColor Theme::primaryText() const
{
    return QGuiApplication::palette().color(QPalette::WindowText);
}
QColor Theme::secondaryText() const
{
    return withAlpha(primaryText(), 0.6);
}
QColor Theme::tertiaryText() const
{
    return withAlpha(primaryText(), 0.35);
}
QColor Theme::controlBackground() const
{
    return QGuiApplication::palette().color(QPalette::Base);
}

} // namespace calipra
