#include "Calipra/App/SettingsFile.h"

#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <QFileDevice>
#include <QFileInfo>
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
    // QSettings hands over the file it is about to put in place: made private before anything
    // is written into it.
    auto* file = qobject_cast<QFileDevice*>(&device);
    if (file && !file->setPermissions(FileAccess::kPrivateFile))
        return false;
    return device.write(text) == text.size();
}

QSettings::Format jsonFormat()
{
    // Registered once and kept, because each registration would take another of the limited custom
    // formats QSettings has.
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return format;
}

// QSettings makes the folders it writes into readable by all, and writes through a link at the
// file; both are made private before it writes. A link is replaced by a private copy of what it
// held. A location that cannot be prepared is left to QSettings, whose status then reports it.
void prepareFile(const QString& path)
{
    try {
        FileAccess::createPrivateFolder(QFileInfo(path).absolutePath());
        if (QFileInfo(path).isSymLink()) {
            QByteArray held;
            try {
                held = FileAccess::readAll(path);
            } catch (const FileSystemError&) {
                // Nothing readable at its end: the settings start empty.
            }
            FileAccess::writeAtomically(path, held);
        }
    } catch (const FileSystemError&) {
    }
}

} // namespace

std::unique_ptr<QSettings> open(const QString& path)
{
    auto settings = path.isEmpty() ? std::make_unique<QSettings>(jsonFormat(), QSettings::UserScope,
                                                                 QStringLiteral("Calipra"), QStringLiteral("Calipra"))
                                   : std::make_unique<QSettings>(path, jsonFormat());
    prepareFile(settings->fileName());
    return settings;
}

} // namespace calipra::SettingsFile
