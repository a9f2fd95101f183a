#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <QVersionNumber>

class QNetworkReply;
class QSettings;

namespace calipra {

// Checks a feed for a newer release when the settings name one under `updateFeedURL`; the
// package manager does the updating itself. The feed is a JSON object whose "version" is the
// newest release, for example {"version": "1.2.0"}.
class UpdaterController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application creates the update controller at launch.")

    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(bool checking READ isChecking NOTIFY checkingChanged)

public:
    explicit UpdaterController(QVersionNumber currentVersion, QObject* parent = nullptr);

    // Reads the feed address from the settings. Only https and local files are accepted, so a
    // release notice can never arrive over an unprotected connection.
    void start(const QSettings& settings);

    [[nodiscard]] bool canCheckForUpdates() const { return m_feed.isValid() && !m_checking; }
    [[nodiscard]] bool isChecking() const { return m_checking; }

    // A user-initiated check; the outcome arrives as checkFinished with a message for the user.
    Q_INVOKABLE void checkForUpdates();

Q_SIGNALS:
    void canCheckForUpdatesChanged();
    void checkingChanged();
    void checkFinished(const QString& message);

private:
    void finishCheck(QNetworkReply* reply);
    [[nodiscard]] QString outcome(QNetworkReply* reply) const;
    void setChecking(bool checking);

    QVersionNumber m_currentVersion;
    QUrl m_feed;
    bool m_checking = false;
    QNetworkAccessManager m_network;
};

} // namespace calipra
