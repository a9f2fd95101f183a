/*
 * Checks that building an InterfaceLanguage for a locale changes what QCoreApplication::translate
 * returns, for the window's own texts and for Qt's alike. Each test first makes sure a GUI
 * application exists, then holds an InterfaceLanguage while it reads the translations back.
 */
#include "Calipra/Views/window/InterfaceLanguage.h"
#include "GuiTestApplication.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace calipra {
namespace {

// Qt's own texts: a standard button, the file dialog and the text fields' menu.
QStringList qtTexts()
{
    return {
        QCoreApplication::translate("QPlatformTheme", "Cancel"),
        QCoreApplication::translate("QFileDialog", "Look in:"),
        QCoreApplication::translate("QWidgetTextControl", "Select All"),
    };
}

TEST(InterfaceLanguage, GermanTranslatesTheWindowAndQtsOwnTexts)
{
    ensureGuiApplication();
    const InterfaceLanguage language{QLocale(QLocale::German, QLocale::Germany)};

    EXPECT_TRUE(language.qtTranslated());
    EXPECT_EQ(QCoreApplication::translate("WelcomeView", "Welcome to Calipra"),
              QStringLiteral("Willkommen bei Calipra"));
    EXPECT_EQ(qtTexts(), (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Suchen in:"),
                                      QStringLiteral("Alles auswählen")}));
}

TEST(InterfaceLanguage, EnglishKeepsTheTextsAndLeavesNoCatalogueBehind)
{
    ensureGuiApplication();
    {
        // Built and destroyed inside this block, so its destructor has run before the English
        // object is made. A translator it left installed would turn the texts below into
        // "Abbrechen" and the like.
        const InterfaceLanguage german{QLocale(QLocale::German, QLocale::Germany)};
    }
    const InterfaceLanguage english{QLocale(QLocale::English, QLocale::UnitedStates)};

    EXPECT_EQ(QCoreApplication::translate("WelcomeView", "Welcome to Calipra"), QStringLiteral("Welcome to Calipra"));
    EXPECT_EQ(qtTexts(),
              (QStringList{QStringLiteral("Cancel"), QStringLiteral("Look in:"), QStringLiteral("Select All")}));
}

} // namespace
} // namespace calipra
