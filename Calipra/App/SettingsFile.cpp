/*
 * Opens QSettings stores over a custom JSON format. QSettings itself calls readJson when it loads
 * a store and writeJson when it saves one; jsonFormat registers the pair for both ways of opening.
 */
#include "Calipra/App/SettingsFile.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>

namespace calipra::SettingsFile {
namespace {

bool readJson(QIODevice& device, QSettings::SettingsMap& map)
{
    const QByteArray text = device.readAll();
    // A blank file counts as a store without settings, not as a parse error.
    if (text.trimmed().isEmpty())
        return true;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    // Keys stay flat: a grouped setting such as "window/width" is a single member of the top-level
    // object, with the slash in its name.
    for (auto entry = object.begin(); entry != object.end(); ++entry)
        map.insert(entry.key(), entry.value().toVariant());
    return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map)
{
    QJsonObject object;
    for (auto entry = map.begin(); entry != map.end(); ++entry)
        object.insert(entry.key(), QJsonValue::fromVariant(entry.value()));
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
    return device.write(text) == text.size();
}

QSettings::Format jsonFormat()
{
    // Registered once and kept, because each registration would take another of the limited custom
    // formats QSettings has.
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return format;
}

} // namespace

std::unique_ptr<QSettings> open(const QString& path)
{
    if (path.isEmpty())
        return std::make_unique<QSettings>(jsonFormat(), QSettings::UserScope, QStringLiteral("Calipra"),
                                           QStringLiteral("Calipra"));
    return std::make_unique<QSettings>(path, jsonFormat());
}

} // namespace calipra::SettingsFile
