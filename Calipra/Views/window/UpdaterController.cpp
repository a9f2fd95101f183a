/*
 * Fetches a small JSON feed and turns its version into a message for the user. start must have
 * accepted a feed before checkForUpdates does anything; the reply then goes through finishCheck to
 * outcome, and checkFinished carries the result. m_checking keeps a second request from starting
 * while one runs.
 */
#include "Calipra/Views/window/UpdaterController.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>

namespace calipra {
namespace {

const char* const kFeedKey = "updateFeedURL";
constexpr qint64 kMaximumFeedBytes = 64 * 1024;

} // namespace

UpdaterController::UpdaterController(QVersionNumber currentVersion, QObject* parent)
    : QObject(parent)
    , m_currentVersion(std::move(currentVersion))
{
}

void UpdaterController::start(const QSettings& settings)
{
    // A missing setting gives an empty URL, which is not valid, so checking stays off.
    const QUrl feed(settings.value(QLatin1String(kFeedKey)).toString().trimmed());
    const bool accepted = feed.isValid() && (feed.scheme() == QLatin1String("https") || feed.isLocalFile());
    m_feed = accepted ? feed : QUrl();
    Q_EMIT canCheckForUpdatesChanged();
}

void UpdaterController::checkForUpdates()
{
    if (!canCheckForUpdates())
        return;
    setChecking(true);
    QNetworkRequest request(m_feed);
    // An https feed may not be redirected to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A transfer stalled for 15 seconds is aborted and still ends in finished, with an error.
    request.setTransferTimeout(15000);
    QNetworkReply* reply = m_network.get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finishCheck(reply); });
}

void UpdaterController::finishCheck(QNetworkReply* reply)
{
    // Deferred because this runs inside the reply's own signal; outcome can still read from it.
    reply->deleteLater();
    const QString message = outcome(reply);
    // Cleared before the message goes out, so a handler may start another check at once.
    setChecking(false);
    Q_EMIT checkFinished(message);
}

QString UpdaterController::outcome(QNetworkReply* reply) const
{
    if (reply->error() != QNetworkReply::NoError)
        return tr("Couldn't check for updates.");
    // An object longer than 64 KiB is cut here and no longer parses, so it ends as a failed check.
    const QByteArray body = reply->read(kMaximumFeedBytes);
    const QVersionNumber latest
        = QVersionNumber::fromString(QJsonDocument::fromJson(body).object().value(QLatin1String("version")).toString());
    if (latest.isNull())
        return tr("Couldn't check for updates.");
    // Compared number by number: 1.10.0 is newer than 1.9.0.
    if (latest > m_currentVersion)
        return tr("Calipra %1 is available. Install it with your package manager.").arg(latest.toString());
    return tr("Calipra is up to date.");
}

void UpdaterController::setChecking(bool checking)
{
    if (checking == m_checking)
        return;
    m_checking = checking;
    Q_EMIT checkingChanged();
    Q_EMIT canCheckForUpdatesChanged();
}

} // namespace calipra
