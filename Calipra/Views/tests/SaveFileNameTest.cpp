#include "Calipra/Views/dialogs/SaveFileName.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

struct NameCase {
    const char* typed;
    QStringList patterns;
    const char* saved;
};

TEST(SaveFileName, AddsTheFirstExtensionOnlyWhenNoneOfThePatternsMatches)
{
    const QList<NameCase> cases{
        {"/out/report", {"*.pdf"}, "/out/report.pdf"},
        {"/out/report.pdf", {"*.pdf"}, "/out/report.pdf"},
        {"/out/REPORT.PDF", {"*.pdf"}, "/out/REPORT.PDF"},
        {"/out/record.jpeg", {"*.jpg", "*.jpeg"}, "/out/record.jpeg"},
        {"/out/record", {"*.jpg", "*.jpeg"}, "/out/record.jpg"},
        // A dot in the name is not an extension of the type asked for.
        {"/out/CASE-1.T0", {"*.png"}, "/out/CASE-1.T0.png"},
        {"/out/sheet.png", {"*.pdf"}, "/out/sheet.png.pdf"},
        {"/out/calipra-backup", {}, "/out/calipra-backup"},
        // Backups: a typed name without the extension is still found by the restore dialog.
        {"/out/monday", {"*.clcrypt"}, "/out/monday.clcrypt"},
        {"/out/monday.CLCRYPT", {"*.clcrypt"}, "/out/monday.CLCRYPT"},
        {"/out/backup.2027-01-04", {"*.clcrypt"}, "/out/backup.2027-01-04.clcrypt"},
        {"~/monday", {"*.clcrypt"}, "~/monday.clcrypt"},
        {"/out/anything", {"*"}, "/out/anything"},
    };
    for (const NameCase& testCase : cases) {
        EXPECT_EQ(SaveFileName::withExtension(testCase.typed, testCase.patterns), testCase.saved)
            << testCase.typed << " with " << testCase.patterns.join(' ').toStdString();
    }
}

} // namespace
} // namespace calipra
