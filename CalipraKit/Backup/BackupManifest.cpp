/*
 * Turns a manifest into indented JSON and back. Reading refuses a wrong format version and a
 * member without a usable name, size or digest, with a notAnArchive error that names
 * manifest.json; the creation time and the counts are taken as found. The field names are spelled
 * out in both toJson and fromJson and have to stay the same in both.
 */
#include "CalipraKit/Backup/BackupManifest.h"

#include "CalipraKit/Backup/BackupError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace calipra {
namespace {

[[noreturn]] void refuse(const QString& why)
{
    throw BackupError(BackupError::notAnArchive, QStringLiteral("manifest.json: ") + why);
}

// Upper-case digits fail too, so that a digest has one spelling and can be compared byte by byte.
bool isHexDigest(const QByteArray& text)
{
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace

QByteArray BackupManifest::toJson() const
{
    QJsonArray list;
    // Sizes are written as doubles, which hold whole numbers exactly up to 2^53.
    for (const Member& member : members)
        list.append(QJsonObject{{QStringLiteral("name"), member.name},
                                {QStringLiteral("size"), double(member.size)},
                                {QStringLiteral("sha256"), QString::fromLatin1(member.sha256)}});
    const QJsonObject manifest{
        {QStringLiteral("format"), QStringLiteral("Calipra library backup")},
        {QStringLiteral("formatVersion"), formatVersion},
        {QStringLiteral("createdAt"), createdAt.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("counts"), QJsonObject{{QStringLiteral("patients"), patients},
                                               {QStringLiteral("photos"), photos},
                                               {QStringLiteral("logos"), logos}}},
        {QStringLiteral("members"), list},
    };
    return QJsonDocument(manifest).toJson(QJsonDocument::Indented);
}

BackupManifest BackupManifest::fromJson(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        refuse(QStringLiteral("not a JSON object"));
    const QJsonObject object = document.object();
    // A missing or non-numeric version reads as 0 and is refused like any other number but 3.
    if (object.value(QStringLiteral("formatVersion")).toInt() != formatVersion)
        refuse(QStringLiteral("another format version"));
    BackupManifest manifest;
    // A time that cannot be parsed gives an invalid QDateTime, and a count that is missing or no
    // integer becomes 0; neither refuses the manifest.
    manifest.createdAt = QDateTime::fromString(object.value(QStringLiteral("createdAt")).toString(), Qt::ISODate);
    const QJsonObject counts = object.value(QStringLiteral("counts")).toObject();
    manifest.patients = counts.value(QStringLiteral("patients")).toInt();
    manifest.photos = counts.value(QStringLiteral("photos")).toInt();
    manifest.logos = counts.value(QStringLiteral("logos")).toInt();
    QSet<QString> names;
    for (const QJsonValue& value : object.value(QStringLiteral("members")).toArray()) {
        const QJsonObject member = value.toObject();
        // Missing fields turn into values the check below rejects: an empty name, a size of -1, an
        // empty digest. An element that is no object lacks all three.
        Member entry{member.value(QStringLiteral("name")).toString(),
                     qint64(member.value(QStringLiteral("size")).toDouble(-1)),
                     member.value(QStringLiteral("sha256")).toString().toLatin1()};
        // A repeated name is refused because byName would keep only its last entry.
        if (entry.name.isEmpty() || entry.size < 0 || !isHexDigest(entry.sha256) || names.contains(entry.name))
            refuse(QStringLiteral("a member is not described as one"));
        names.insert(entry.name);
        manifest.members.append(std::move(entry));
    }
    return manifest;
}

QHash<QString, BackupManifest::Member> BackupManifest::byName() const
{
    QHash<QString, Member> found;
    for (const Member& member : members)
        found.insert(member.name, member);
    return found;
}

} // namespace calipra
