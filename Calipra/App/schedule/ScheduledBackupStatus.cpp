/*
 * Keeps the outcome of scheduled backups as one JSON object in the data folder. Reading and
 * writing meet at the same path and the same five keys, so a key renamed on one side must be
 * renamed on the other. Times pass through a pair of helpers that turn an unset time into empty
 * text and back.
 */
#include "Calipra/App/schedule/ScheduledBackupStatus.h"

#include "CalipraKit/Files/FileAccess.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace calipra {
namespace {

QDateTime timeOf(const QJsonObject& record, const QString& key)
{
    return QDateTime::fromString(record.value(key).toString(), Qt::ISODate);
}

QString textOf(const QDateTime& time)
{
    // Qt::ISODate leaves out milliseconds, so a time read back can differ from the one written by
    // a fraction of a second, and it comes back in UTC.
    return time.isValid() ? time.toUTC().toString(Qt::ISODate) : QString();
}

} // namespace

QString ScheduledBackupStatus::path(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QStringLiteral("scheduled-backup.json"));
}

ScheduledBackupStatus ScheduledBackupStatus::read(const QString& dataDirectory)
{
    QByteArray bytes;
    try {
        bytes = FileAccess::readAll(path(dataDirectory));
    } catch (const std::exception&) {
        return {};
    }
    // Malformed JSON parses to a null document whose object is empty, so each field below falls
    // back to an invalid time, empty text or false.
    const QJsonObject record = QJsonDocument::fromJson(bytes).object();
    return ScheduledBackupStatus{
        .lastSuccessAt = timeOf(record, QStringLiteral("lastSuccessAt")),
        .lastFile = record.value(QStringLiteral("lastFile")).toString(),
        .lastFailureAt = timeOf(record, QStringLiteral("lastFailureAt")),
        .lastFailure = record.value(QStringLiteral("lastFailure")).toString(),
        .failureReported = record.value(QStringLiteral("failureReported")).toBool(),
    };
}

void ScheduledBackupStatus::write(const QString& dataDirectory) const
{
    const QJsonObject record{
        {QStringLiteral("lastSuccessAt"), textOf(lastSuccessAt)}, {QStringLiteral("lastFile"), lastFile},
        {QStringLiteral("lastFailureAt"), textOf(lastFailureAt)}, {QStringLiteral("lastFailure"), lastFailure},
        {QStringLiteral("failureReported"), failureReported},
    };
    FileAccess::writeAtomically(path(dataDirectory), QJsonDocument(record).toJson());
}

} // namespace calipra
