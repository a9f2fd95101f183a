#include "CliLibrary.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

#include <random>

namespace {

const QString kPhotos = QStringLiteral("/work/shared/photos/intraoral/");

// calipra-cli killed (SIGKILL) at random moments while it copies and rewrites photos: whatever
// moment it dies, the library stays consistent. The photos are real clinical ones (MIT, see
// SOURCES.md beside them), large enough that a kill often lands in the middle of a write.
class KilledCommand : public CliLibrary {
protected:
    void SetUp() override
    {
        CliLibrary::SetUp();
        if (!QFileInfo::exists(kPhotos))
            GTEST_SKIP() << "the shared photos are not here";
        succeed({"patients", "add", "P1"});
        succeed({"import", "P1", kPhotos + "patient1-buccalRight.png", "--slot", "buccalRight"});
        for (const QString& code : {QStringLiteral("K1"), QStringLiteral("K2")}) {
            ASSERT_TRUE(QDir().mkpath(outsideFile("folder/" + code)));
            for (const QString& name :
                 {QStringLiteral("patient2-buccalLeft.png"), QStringLiteral("patient2-occlusalUpper.png")})
                ASSERT_TRUE(QFile::copy(kPhotos + name, outsideFile("folder/" + code + "/" + name)));
        }
    }

    [[nodiscard]] QJsonArray photos(const QString& code) const
    {
        return parseJson(succeed({"series", code, "--json"}).toUtf8()).object()["photos"].toArray();
    }

    [[nodiscard]] QString fileIn(const QString& code, const QString& slot) const
    {
        for (const QJsonValue& photo : photos(code)) {
            if (photo.toObject()["slot"].toString() == slot)
                return photo.toObject()["fileRef"].toString();
        }
        return {};
    }

    // Every stored photo that a record names is whole: a PNG ends with its IEND chunk.
    void expectWholeFiles() const
    {
        for (const QString& list : query("SELECT photosJSON FROM series").split('\n', Qt::SkipEmptyParts)) {
            for (const QJsonValue& photo : parseJson(list.toUtf8()).array()) {
                QFile file(QDir(dataDirectory()).filePath("Library/" + photo.toObject()["fileRef"].toString()));
                ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
                EXPECT_TRUE(file.readAll().right(12).contains("IEND"))
                    << "half-written: " << file.fileName().toStdString();
            }
        }
    }
};

TEST_F(KilledCommand, LibraryStaysConsistentWhereverTheCommandDies)
{
    std::mt19937 random(20261214);
    // Within the time the commands take (a third of a second to a rotation, two thirds to the
    // folder import, whose patients are copied at once), so that most kills land mid-command.
    std::uniform_int_distribution<int> delay(20, 800);
    const QStringList slots{"frontalRest", "intraoralFrontal", "occlusalLower", "buccalLeft"};
    int killed = 0;
    for (int round = 0; round < 24; ++round) {
        const int kind = round % 3;
        const QString slot = slots[round % slots.size()];
        const QString before = fileIn("P1", kind == 1 ? slot : "buccalRight");
        const QStringList command
            = kind == 0   ? QStringList{"import-folder", outsideFile("folder")}
              : kind == 1 ? QStringList{"import", "P1", kPhotos + "patient1-occlusalUpper.png", "--slot", slot}
                          : QStringList{"photo", "P1", "buccalRight", "rotate", "1"};

        const bool finished = runKilledAfter(command, delay(random)).finished;
        killed += finished ? 0 : 1;

        const CliResult check = run({"check"});
        const QString report = QString::fromUtf8(check.standardOutput);
        const std::string context = command.join(' ').toStdString() + (finished ? " (finished)" : " (killed)");
        EXPECT_TRUE(report.startsWith("integrity: ok\n")) << context << "\n" << report.toStdString();
        EXPECT_FALSE(report.contains("missing file")) << context << "\n" << report.toStdString();
        if (finished && kind == 1) {
            EXPECT_NE(fileIn("P1", slot), before) << "a finished import is recorded: " << context;
        }
        expectWholeFiles();
        // What a killed command copied but did not record yet goes, and the next check is clean.
        if (check.exitCode != 0) {
            EXPECT_EQ(run({"check", "--repair"}).exitCode, 0) << context;
        }
    }
    EXPECT_GE(killed, 8) << "too few kills landed mid-command to show anything";
}

} // namespace
