/*
 * Checks the bundled icon font against the table that maps symbol names to characters, and the
 * lookup of known and unknown names.
 */
#include "Calipra/Views/controls/IconFont.h"
#include "GuiTestApplication.h"

#include <QFile>
#include <QRawFont>

#include <gtest/gtest.h>

namespace calipra {
namespace {

TEST(IconFont, EveryMappedSymbolHasAGlyphInTheBundledFont)
{
    ensureGuiApplication();
    QFile file(IconFont::fontResource());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The pixel size has no influence on which characters the font covers.
    const QRawFont font(file.readAll(), 16);
    ASSERT_TRUE(font.isValid());
    // The key is the symbol name, printed on failure, and the value its character.
    for (auto it = IconFont::glyphs().constBegin(); it != IconFont::glyphs().constEnd(); ++it)
        EXPECT_TRUE(font.supportsCharacter(it.value())) << it.key().toStdString();
}

TEST(IconFont, LoadsTheFontAndLeavesUnknownSymbolsEmpty)
{
    ensureGuiApplication();
    const IconFont icons;
    EXPECT_FALSE(icons.family().isEmpty());
    EXPECT_EQ(icons.glyph(QStringLiteral("trash")), QString(QChar(0xe872)));
    EXPECT_TRUE(icons.glyph(QStringLiteral("no.such.symbol")).isEmpty());
}

} // namespace
} // namespace calipra
