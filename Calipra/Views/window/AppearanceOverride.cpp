/*
 * Replaces the application's palette with a dark or light one when the given name asks for it. The
 * match is exact, so "Dark" or an empty value changes nothing. Qt derives the light palette from a
 * single colour, while the dark one sets many of its roles by hand.
 */
#include "Calipra/Views/window/AppearanceOverride.h"

#include <QGuiApplication>
#include <QPalette>

namespace calipra {
namespace {

QPalette darkPalette()
{
    const QColor window(0x23, 0x25, 0x28);
    const QColor base(0x2a, 0x2c, 0x30);
    const QColor text(0xec, 0xee, 0xf0);
    const QColor disabledText(0x80, 0x84, 0x88);
    // Qt derives a full palette from this colour, so roles not set below still have a value.
    QPalette palette(window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, base);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabledText);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, QColor(0x3a, 0x3d, 0x41));
    palette.setColor(QPalette::Midlight, QColor(0x33, 0x35, 0x39));
    palette.setColor(QPalette::Mid, QColor(0x1e, 0x20, 0x22));
    palette.setColor(QPalette::Dark, QColor(0x16, 0x17, 0x19));
    palette.setColor(QPalette::Shadow, Qt::black);
    // setColor without a group writes to every group, so the greyed text has to come after the
    // plain text colours or they would overwrite it.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

} // namespace

void applyAppearanceOverride(const QByteArray& appearance)
{
    if (appearance == "dark")
        QGuiApplication::setPalette(darkPalette());
    else if (appearance == "light")
        QGuiApplication::setPalette(QPalette(QColor(0xef, 0xf0, 0xf1)));
}

} // namespace calipra
