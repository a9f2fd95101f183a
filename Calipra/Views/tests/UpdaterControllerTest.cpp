/*
 * Checks when the updater allows a check and which message a check ends with. Each test has its
 * own temporary folder for the settings file and the feed. The tests of the messages go through
 * checkedMessage(), which writes the feed to a local file, points the settings at it, starts the
 * updater and waits for its signal, so they need no network.
 */
#include "Calipra/Views/window/UpdaterController.h"
#include "GuiTestApplication.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace calipra {
namespace {

class UpdaterControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ensureGuiApplication();
        ASSERT_TRUE(m_dir.isValid());
    }

    // Settings holding the given feed address, or no address at all.
    QSettings& settings(const std::optional<QString>& feed)
    {
        // Replaces the settings of an earlier call, so a reference returned before is no longer
        // valid. The file itself stays, and with it an address stored earlier in the same test.
        m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        if (feed)
            m_settings->setValue(QStringLiteral("updateFeedURL"), *feed);
        return *m_settings;
    }

    QString feedFile(const QByteArray& content)
    {
        const QString path = m_dir.filePath(QStringLiteral("feed.json"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // By the time the caller has the address, the local QFile is destroyed and so has flushed
        // and closed the feed.
        return QUrl::fromLocalFile(path).toString();
    }

    QString checkedMessage(const QByteArray& feedContent)
    {
        // The feeds are compared with this running version, 1.2.0.
        UpdaterController updater(QVersionNumber(1, 2, 0));
        updater.start(settings(feedFile(feedContent)));
        EXPECT_TRUE(updater.canCheckForUpdates());
        // The spy has to be connected before the check starts, or it could miss the signal.
        QSignalSpy finished(&updater, &UpdaterController::checkFinished);
        updater.checkForUpdates();
        // wait() runs the event loop and counts only signals that arrive meanwhile, so the check
        // has to finish after checkForUpdates() has returned.
        EXPECT_TRUE(finished.wait(5000));
        EXPECT_TRUE(updater.canCheckForUpdates());
        // After a timeout there is no signal to read. The empty text then fails the caller's
        // comparison instead of indexing an empty list.
        return finished.isEmpty() ? QString() : finished.first().first().toString();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
};

TEST_F(UpdaterControllerTest, CannotCheckWithoutAFeedOrWithAnUnprotectedOne)
{
    // The absent address comes first because the settings file is shared by the rounds: after a
    // round that stores an address, the key would no longer be absent.
    for (const std::optional<QString>& feed :
         {std::optional<QString>(), std::optional<QString>(QString()), std::optional<QString>(QStringLiteral("  ")),
          std::optional<QString>(QStringLiteral("http://updates.example/feed.json")),
          std::optional<QString>(QStringLiteral("ftp://updates.example/feed.json"))}) {
        UpdaterController updater(QVersionNumber(1, 0, 0));
        updater.start(settings(feed));
        EXPECT_FALSE(updater.canCheckForUpdates()) << feed.value_or(QStringLiteral("<absent>")).toStdString();
        QSignalSpy finished(&updater, &UpdaterController::checkFinished);
        // Asking anyway must not start a check.
        updater.checkForUpdates();
        EXPECT_FALSE(updater.isChecking());
    }
}

TEST_F(UpdaterControllerTest, HttpsFeedEnablesTheCheck)
{
    UpdaterController updater(QVersionNumber(1, 0, 0));
    updater.start(settings(QStringLiteral("https://updates.example/calipra.json")));
    EXPECT_TRUE(updater.canCheckForUpdates());
}

TEST_F(UpdaterControllerTest, ReportsANewerRelease)
{
    // Version parts compare as numbers: 10 is more than 2, although as text "1.10.0" sorts before
    // "1.2.0".
    EXPECT_EQ(checkedMessage(R"({"version": "1.10.0"})"),
              QStringLiteral("Calipra 1.10.0 is available. Install it with your package manager."));
}

TEST_F(UpdaterControllerTest, ReportsUpToDateForTheSameOrAnOlderRelease)
{
    EXPECT_EQ(checkedMessage(R"({"version": "1.2.0"})"), QStringLiteral("Calipra is up to date."));
    EXPECT_EQ(checkedMessage(R"({"version": "0.9"})"), QStringLiteral("Calipra is up to date."));
}

TEST_F(UpdaterControllerTest, UnreadableFeedIsAFailedCheck)
{
    // One feed isn't JSON at all; the next is valid JSON with an empty version. Both end in the
    // same message.
    EXPECT_EQ(checkedMessage("<html>"), QStringLiteral("Couldn't check for updates."));
    EXPECT_EQ(checkedMessage(R"({"version": ""})"), QStringLiteral("Couldn't check for updates."));
}

} // namespace
} // namespace calipra
