/*
 * Runs a table of archive keys through ArchiveKeys::placeOf and checks which of three outcomes
 * each has: a place in the library or data folder, nullopt for a member that is passed over, or a
 * BackupError. The type held by the variant in a row selects the check that the loop makes.
 */
#include "CalipraKit/Backup/ArchiveKeys.h"

#include <gtest/gtest.h>

#include <variant>

namespace calipra {
namespace {

using Place = ArchiveKeys::Place;
using Folder = Place::Folder;

struct Refused {
    const char* shownAs;
};
// The key is recognised but has no place to be restored to, so placeOf returns nullopt and does
// not throw.
struct LeftOut { };

TEST(ArchiveKeys, AKeyNamesOneFileOfTheLibraryOrIsRefused)
{
    // A backslash, a newline or a leading dot is allowed in a library name, while a further slash,
    // "." and ".." are not. Under db/ the database and its -wal file have a place.
    const struct {
        QString key;
        std::variant<Place, LeftOut, Refused> expected;
    } cases[] = {
        {"lib/photo.jpg", Place{Folder::library, "photo.jpg"}},
        {"lib/.hidden", Place{Folder::library, ".hidden"}},
        {"lib/a\\b.jpg", Place{Folder::library, "a\\b.jpg"}},
        {"lib/line\nbreak", Place{Folder::library, "line\nbreak"}},
        {"photo.jpg", Place{Folder::library, "photo.jpg"}},
        {"db/calipra.sqlite", Place{Folder::data, "calipra.sqlite"}},
        {"db/calipra.sqlite-wal", Place{Folder::data, "calipra.sqlite-wal"}},
        {"db/calipra.sqlite-shm", LeftOut{}},
        {"meta/createdAt", LeftOut{}},
        {"meta/createdBy", Refused{"meta/createdBy"}},
        {"meta/", Refused{"meta/"}},
        {"lib/../calipra.sqlite", Refused{"lib/../calipra.sqlite"}},
        {"lib/../../outside.txt", Refused{"lib/../../outside.txt"}},
        {"lib//etc/passwd", Refused{"lib//etc/passwd"}},
        {"/etc/passwd", Refused{"/etc/passwd"}},
        {"lib/.", Refused{"lib/."}},
        {"lib/..", Refused{"lib/.."}},
        {"..", Refused{".."}},
        {"lib/", Refused{"lib/"}},
        {"", Refused{""}},
        {"lib/sub/x.jpg", Refused{"lib/sub/x.jpg"}},
        {QStringLiteral("lib/a.jpg") + QChar(u'\0') + QStringLiteral(".sh"), Refused{"lib/a.jpg\\u0000.sh"}},
        {"db/", Refused{"db/"}},
        {"db/clinic_logo_1.png", Refused{"db/clinic_logo_1.png"}},
        {"db/../outside.txt", Refused{"db/../outside.txt"}},
    };
    for (const auto& [key, expected] : cases) {
        // The label takes the error's escaped form of the key, so that a NUL or a similar
        // character in it stays readable in the output.
        const std::string label = ArchiveKeys::unrestorableMember(key).detail().toStdString();
        if (const auto* refused = std::get_if<Refused>(&expected)) {
            try {
                (void)ArchiveKeys::placeOf(key);
                ADD_FAILURE() << label << " was accepted";
            } catch (const BackupError& error) {
                EXPECT_EQ(error.kind(), BackupError::unrestorableMember) << label;
                EXPECT_EQ(error.detail(), refused->shownAs) << label;
            }
        } else if (std::holds_alternative<LeftOut>(expected)) {
            EXPECT_EQ(ArchiveKeys::placeOf(key), std::nullopt) << label;
        } else {
            EXPECT_EQ(ArchiveKeys::placeOf(key), std::get<Place>(expected)) << label;
        }
    }
}

} // namespace
} // namespace calipra
