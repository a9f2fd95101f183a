/*
 * Checks the German catalogue at two levels. The first test asks a translator directly, without
 * installing it, so it sees just what the catalogue holds. The second installs it in the
 * application and goes through the calls the program itself uses, with counts and composed
 * messages, then removes it and expects English again.
 */
#include "GuiTestApplication.h"

#include "Calipra/App/CountPhrases.h"
#include "Calipra/App/WriteFailure.h"
#include "CalipraKit/Store/StoreError.h"

#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// The German catalogue is compiled into the window's resources by the build.
TEST(Translation, GermanCatalogueTranslatesTheWindowsTexts)
{
    ensureGuiApplication();
    QTranslator translator;
    // The locale's name is joined to the prefix, so this looks for names such as calipra_de_DE and
    // then the more general calipra_de. A failed load ends the test, as each lookup after it would
    // fail for the same reason.
    ASSERT_TRUE(translator.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("calipra"),
                                QStringLiteral("_"), QStringLiteral(":/i18n")));
    // The first argument is the context and must match the one the text was extracted under,
    // letter for letter. For C++ classes that includes the namespace, as in
    // calipra::ClinicsController below; the same text under another context is not found.
    EXPECT_EQ(translator.translate("WelcomeView", "Welcome to Calipra"), QStringLiteral("Willkommen bei Calipra"));
    EXPECT_EQ(translator.translate("WindowPrompts", "Heads up"), QStringLiteral("Hinweis"));
    EXPECT_EQ(translator.translate("PatientListHeader", "%1 selected"), QStringLiteral("%1 ausgewählt"));
    // The messages of the model's operations, by the class that reports them, and the export kinds.
    EXPECT_EQ(translator.translate("calipra::ClinicsController", "You can't delete your only clinic."),
              QStringLiteral("Die einzige Praxis kann nicht gelöscht werden."));
    EXPECT_EQ(translator.translate("calipra::LibrarySession", "Couldn't save."),
              QStringLiteral("Speichern fehlgeschlagen."));
    EXPECT_EQ(translator.translate("ExportKinds", "Export ABO Record"), QStringLiteral("ABO-Befund exportieren"));
    EXPECT_EQ(translator.translate("calipra::NewPassphrase",
                                   "The two passphrases differ. Type the same passphrase in both fields."),
              QStringLiteral("Die beiden Passphrasen unterscheiden sich. Geben Sie in beide Felder dieselbe "
                             "Passphrase ein."));
    // A text without a translation falls back to the English key.
    EXPECT_TRUE(translator.translate("WelcomeView", "No such text").isEmpty());
}

// Counted texts take the German forms over the English ones installed before them.
TEST(Translation, GermanCatalogueCountsInGerman)
{
    ensureGuiApplication();
    QTranslator translator;
    ASSERT_TRUE(translator.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("calipra"),
                                QStringLiteral("_"), QStringLiteral(":/i18n")));
    // The translator installed last is searched first, which is how German gets ahead of the
    // English forms. Installing needs a running application, hence the call at the top.
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    EXPECT_EQ(calipra::CountPhrases::photos(1), QStringLiteral("1 Foto"));
    EXPECT_EQ(calipra::CountPhrases::patients(2), QStringLiteral("2 Patienten"));
    // Only %n is filled in by the lookup, which also picks the singular or plural form by the
    // count. %1 stays in the result for the caller's arg(), so the expected text still contains
    // it.
    EXPECT_EQ(QCoreApplication::translate("TrashSheet", "Delete %1 and its %n photo(s) for good? This can't be undone.",
                                          nullptr, 1),
              QStringLiteral("%1 und das 1 Foto endgültig löschen? Das kann nicht rückgängig gemacht werden."));
    EXPECT_EQ(
        QCoreApplication::translate("calipra::ImportController", "%1 kept in the Unsorted tray to place by hand."),
        QStringLiteral("%1 zum Zuordnen von Hand in der Ablage „Unsortiert“ behalten."));
    // Reasons of a failed write are composed outside any class and must find their texts too.
    EXPECT_EQ(calipra::WriteFailure::reason(calipra::StoreError(calipra::StoreError::Kind::diskFull, "disk full")),
              QStringLiteral("Der Datenträger ist voll."));
    EXPECT_EQ(QCoreApplication::translate("calipra::ImportController",
                                          "Placed %n photo(s) in their best-matching slots.", nullptr, 1),
              QStringLiteral("1 Foto in das am besten passende Feld gelegt."));
    EXPECT_EQ(
        QCoreApplication::translate(
            "TrashSheet", "Permanently delete all %n patient(s) in the Trash? This can't be undone.", nullptr, 4),
        QStringLiteral("Alle 4 Patienten im Papierkorb endgültig löschen? Das kann nicht rückgängig gemacht werden."));
    // The application is shared with other tests in the process, so German must not stay
    // installed. The English singular below shows that removing it uncovers the earlier forms:
    // without any translator, %n would be replaced but the form not chosen.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(calipra::CountPhrases::aboRecords(1), QStringLiteral("1 ABO record"));
}

} // namespace
