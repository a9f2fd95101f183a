#include "GuiTestApplication.h"

#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// The German catalogue is compiled into the window's resources by the build.
TEST(Translation, GermanCatalogueTranslatesTheWindowsTexts)
{
    ensureGuiApplication();
    QTranslator translator;
    ASSERT_TRUE(translator.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("calipra"),
                                QStringLiteral("_"), QStringLiteral(":/i18n")));
    EXPECT_EQ(translator.translate("WelcomeView", "Welcome to Calipra"), QStringLiteral("Willkommen bei Calipra"));
    EXPECT_EQ(translator.translate("WindowPrompts", "Heads up"), QStringLiteral("Hinweis"));
    EXPECT_EQ(translator.translate("PatientListHeader", "%1 selected"), QStringLiteral("%1 ausgewählt"));
    EXPECT_EQ(translator.translate("calipra::CountPhrases", "%n photo(s)", nullptr, 1), QStringLiteral("1 Foto"));
    EXPECT_EQ(translator.translate("calipra::CountPhrases", "%n patient(s)", nullptr, 2),
              QStringLiteral("2 Patienten"));
    // A text without a translation falls back to the English key.
    EXPECT_TRUE(translator.translate("WelcomeView", "No such text").isEmpty());
}

} // namespace
