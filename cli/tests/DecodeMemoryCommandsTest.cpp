/*
 * Measures the peak memory of calipra-cli when it gets many small JPEG files that declare huge
 * images. The test writes sixteen copies of one such file, then runs autosort on the files and
 * import-folder on their parent folder. Each command is spawned directly and reaped with wait4,
 * which reports the peak that the test holds against a fixed limit.
 */
#include "CliLibrary.h"

#include "CalipraKit/tests/support/OversizedImages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <vector>

// Declared outside the unnamed namespace, where it would name a different variable from the C
// library's.
extern char** environ;

namespace {

using namespace calipra::test;

// Files of a few hundred bytes whose headers declare just under the pixel limit: each is decoded,
// and a progressive JPEG's decoder holds the coefficients of the whole declared image.
constexpr int kBombs = 16;
// 149,760,000 pixels, about 571 MB at four bytes each, so sixteen decoded at once would need some
// 9 GB against the limit of 1.5 GB below.
const QSize kDeclared(12000, 12480);
constexpr long kPeakLimitKilobytes = 1536L * 1024;

class DecodeMemory : public CliLibrary {
protected:
    // Runs calipra-cli to its end; its peak resident memory in kilobytes.
    long peakKilobytes(const QStringList& arguments) const
    {
        // Owns the bytes that argv points into, so it has to stay unchanged and alive until the
        // spawn.
        std::vector<QByteArray> encoded{QByteArray(CALIPRA_CLI_PATH)};
        for (const QString& part : QStringList{"--data-dir", dataDirectory(), "--settings", settingsFile()} + arguments)
            encoded.push_back(QFile::encodeName(part));
        std::vector<char*> argv;
        for (QByteArray& part : encoded)
            argv.push_back(part.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        // Spawned without QProcess, which would reap the child itself and leave wait4 nothing to
        // report.
        EXPECT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        int status = 0;
        rusage usage{};
        EXPECT_EQ(wait4(child, &status, 0, &usage), child);
        EXPECT_TRUE(WIFEXITED(status)) << "the command was killed, as by the kernel when memory ran out";
        return usage.ru_maxrss;
    }
};

TEST_F(DecodeMemory, SixteenPhotosDeclaringJustUnderTheLimitStayWithinTheDecodeBudget)
{
    succeed({"patients", "add", "P1"});
    const QByteArray bomb = OversizedImages::jpegDeclaring(OversizedImages::encoded("jpeg", true), kDeclared);
    ASSERT_FALSE(bomb.isEmpty());
    ASSERT_TRUE(QDir().mkpath(outsideFile("folder/P1")));
    QStringList files;
    for (int index = 0; index < kBombs; ++index) {
        const QString path = outsideFile(QStringLiteral("folder/P1/bomb%1.jpg").arg(index));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bomb);
        files.append(path);
    }

    const QList<QStringList> commands{QStringList{"autosort", "P1"} + files,
                                      QStringList{"import-folder", outsideFile("folder")}};
    for (const QStringList& command : commands) {
        const long peak = peakKilobytes(command);
        EXPECT_LT(peak, kPeakLimitKilobytes) << command.first().toStdString() << " peaked at " << peak / 1024 << " MB";
    }
}

} // namespace
