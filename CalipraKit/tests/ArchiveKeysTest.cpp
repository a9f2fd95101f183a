/*
 * Checks where an archive member's key leads: ArchiveKeys::targetPath must give a path within the
 * data folder, or nullopt when the key climbs out of it.
 */
#include "CalipraKit/Backup/ArchiveKeys.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

TEST(ArchiveKeys, MembersLandInsideTheDataFolderOrNowhere)
{
    const LibraryFolders folders = LibraryFolders::inDataFolder("/srv/clinic/Calipra");
    // The prefix lib/ stands for the Library folder and db/ for the data folder; a key with
    // neither goes under Library. What counts is the path after its dots are resolved, and a
    // matching start of the text is not enough: db/../Calipra-other/x gives
    // /srv/clinic/Calipra-other/x, which begins like the data folder but lies beside it.
    const struct {
        const char* key;
        std::optional<QString> target;
    } cases[] = {
        {"lib/photo.jpg", "/srv/clinic/Calipra/Library/photo.jpg"},
        {"db/calipra.sqlite", "/srv/clinic/Calipra/calipra.sqlite"},
        {"photo.jpg", "/srv/clinic/Calipra/Library/photo.jpg"},
        {"library/photo.jpg", "/srv/clinic/Calipra/Library/library/photo.jpg"},
        {"lib/../calipra.sqlite", "/srv/clinic/Calipra/calipra.sqlite"},
        {"lib/./a/../b.jpg", "/srv/clinic/Calipra/Library/b.jpg"},
        {"lib//etc/passwd", "/srv/clinic/Calipra/Library/etc/passwd"},
        {"../clinic_logo_1.png", "/srv/clinic/Calipra/clinic_logo_1.png"},
        {"db/", "/srv/clinic/Calipra"},
        {"lib/../../outside.txt", std::nullopt},
        {"db/../outside.txt", std::nullopt},
        {"db/../Calipra-other/x", std::nullopt},
        {"../../x", std::nullopt},
        {"lib/../../../../../../../etc/passwd", std::nullopt},
    };
    for (const auto& [key, target] : cases)
        EXPECT_EQ(ArchiveKeys::targetPath(key, folders), target) << key;
}

} // namespace
} // namespace calipra
