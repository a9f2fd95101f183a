/*
 * Loads the bundled icon font and translates symbol names into its characters. The constructor
 * registers the font with Qt and keeps the family name; glyph then looks names up in one shared
 * table. Drawing an icon takes both results: the character comes from the font's private-use
 * range, so it shows the intended picture only when drawn in that family. The two are independent,
 * so glyph still returns characters when the font failed to load.
 */
#include "Calipra/Views/controls/IconFont.h"

#include <QFontDatabase>

namespace calipra {

IconFont::IconFont(QObject* parent)
    : QObject(parent)
{
    // Registration returns −1 on failure, and then the family stays empty. The name is read back
    // from the font instead of being written here, so it matches what the font database knows. Qt
    // needs the GUI application to exist before this runs.
    const int id = QFontDatabase::addApplicationFont(fontResource());
    if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
        m_family = QFontDatabase::applicationFontFamilies(id).constFirst();
}

QString IconFont::fontResource()
{
    return QStringLiteral(":/fonts/MaterialIcons-Regular.ttf");
}

// The table is built on the first call and shared by every later one, so the returned reference
// stays valid while the program runs. A QChar holds 16 bits, so an added icon needs a code point
// of at most 0xffff. Keys must be unique: with a repeated key, QHash keeps only the last entry.
const QHash<QString, QChar>& IconFont::glyphs()
{
    // Code points of the Material Icons font, by the icon named in the trailing comment.
    static const QHash<QString, QChar> kGlyphs{
        {QStringLiteral("1.circle"), QChar(0xe400)}, // looks_one
        {QStringLiteral("2.circle"), QChar(0xe401)}, // looks_two
        {QStringLiteral("3.circle"), QChar(0xe3fb)}, // looks_3
        {QStringLiteral("arrow.left.and.right"), QChar(0xe8d4)}, // swap_horiz
        {QStringLiteral("arrow.right"), QChar(0xe5c8)}, // arrow_forward
        {QStringLiteral("arrow.up.and.down"), QChar(0xe8d5)}, // swap_vert
        {QStringLiteral("arrow.up.left.and.arrow.down.right"), QChar(0xf1ce)}, // open_in_full
        {QStringLiteral("arrow.uturn.down"), QChar(0xeba1)}, // u_turn_left
        {QStringLiteral("aqi.medium"), QChar(0xe3a5)}, // blur_on
        {QStringLiteral("building.2"), QChar(0xe7ee)}, // domain
        {QStringLiteral("building.2.crop.circle"), QChar(0xe0af)}, // business
        {QStringLiteral("checkmark"), QChar(0xe5ca)}, // check
        {QStringLiteral("checkmark.circle"), QChar(0xe92d)}, // check_circle_outline
        {QStringLiteral("checkmark.circle.fill"), QChar(0xe86c)}, // check_circle
        {QStringLiteral("chevron.down"), QChar(0xe5cf)}, // expand_more
        {QStringLiteral("chevron.left"), QChar(0xe5cb)}, // chevron_left
        {QStringLiteral("chevron.right"), QChar(0xe5cc)}, // chevron_right
        {QStringLiteral("circle"), QChar(0xe836)}, // radio_button_unchecked
        {QStringLiteral("crop"), QChar(0xe3be)}, // crop
        {QStringLiteral("ellipsis.circle"), QChar(0xe5d3)}, // more_horiz
        {QStringLiteral("exclamationmark.triangle.fill"), QChar(0xe002)}, // warning
        {QStringLiteral("eye.slash"), QChar(0xe8f5)}, // visibility_off
        {QStringLiteral("folder"), QChar(0xe2c7)}, // folder
        {QStringLiteral("gearshape"), QChar(0xe8b8)}, // settings
        {QStringLiteral("magnifyingglass"), QChar(0xe8b6)}, // search
        {QStringLiteral("minus"), QChar(0xe15b)}, // remove
        {QStringLiteral("pencil"), QChar(0xe3c9)}, // edit
        {QStringLiteral("moon.fill"), QChar(0xe3a8)}, // brightness_3
        {QStringLiteral("person.2.crop.square.stack"), QChar(0xe7fb)}, // people
        {QStringLiteral("person.crop.square"), QChar(0xe851)}, // account_box
        {QStringLiteral("photo"), QChar(0xe410)}, // photo
        {QStringLiteral("photo.on.rectangle"), QChar(0xe3b6)}, // collections
        {QStringLiteral("plus"), QChar(0xe145)}, // add
        {QStringLiteral("rectangle.3.group.bubble"), QChar(0xe413)}, // photo_library
        {QStringLiteral("rectangle.on.rectangle.slash"), QChar(0xf022)}, // hide_image
        {QStringLiteral("rectangle.split.2x1"), QChar(0xe949)}, // vertical_split
        {QStringLiteral("rotate.left"), QChar(0xe419)}, // rotate_left
        {QStringLiteral("rotate.right"), QChar(0xe41a)}, // rotate_right
        {QStringLiteral("slider.horizontal.below.rectangle"), QChar(0xe3b9)}, // compare
        {QStringLiteral("square.and.arrow.up"), QChar(0xe6b8)}, // ios_share
        {QStringLiteral("square.and.arrow.up.on.square"), QChar(0xe2c6)}, // file_upload
        {QStringLiteral("sun.max.fill"), QChar(0xe430)}, // wb_sunny
        {QStringLiteral("trash"), QChar(0xe872)}, // delete
        {QStringLiteral("tray"), QChar(0xe156)}, // inbox
        {QStringLiteral("wand.and.stars"), QChar(0xe663)}, // auto_fix_high
        {QStringLiteral("xmark.circle.fill"), QChar(0xe5c9)}, // cancel
    };
    return kGlyphs;
}

QString IconFont::glyph(const QString& symbol) const
{
    // The match is exact and case-sensitive: "plus" gives a one-character string holding U+E145,
    // while "Plus" gives an empty one. Looking up with constFind leaves the shared table unchanged
    // for unknown names.
    const auto found = glyphs().constFind(symbol);
    return found == glyphs().constEnd() ? QString() : QString(*found);
}

} // namespace calipra
