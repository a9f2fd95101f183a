/*
 * Keeps the last used folder for each kind of file work in the settings file. An answer is reduced
 * to its folder when remembered, and whether that folder still exists is checked only when it is
 * asked for, so a folder that has gone leads to the default one.
 */
#include "Calipra/App/RecentFolders.h"

#include "Calipra/App/SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace calipra {
namespace {

QString keyOf(FileWork work)
{
    switch (work) {
    case FileWork::imports:
        return QStringLiteral("lastImportFolder");
    case FileWork::exports:
        return QStringLiteral("lastExportFolder");
    case FileWork::backups:
        return QStringLiteral("lastBackupFolder");
    case FileWork::logos:
        return QStringLiteral("lastLogoFolder");
    }
    // Reached only by a value outside the enumerators; a new kind of work needs its own key above.
    return {};
}

QString defaultFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

RecentFolders::RecentFolders(const QString& settingsFile)
    : m_settings(SettingsFile::open(settingsFile))
{
}

QString RecentFolders::folderFor(FileWork work) const
{
    // Another program (or the window's preferences) may have written the file since.
    m_settings->sync();
    const QVariant stored = m_settings->value(keyOf(work));
    const QString folder = stored.typeId() == QMetaType::QString ? stored.toString() : QString();
    return !folder.isEmpty() && QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir() ? folder : defaultFolder();
}

void RecentFolders::remember(FileWork work, const QString& answer, bool answerIsFolder)
{
    const QFileInfo chosen(answer);
    // For a file the containing folder is kept: /photos/a.jpg gives /photos. A chosen folder must
    // not take that branch, or its parent would be remembered.
    const QString folder = answerIsFolder ? chosen.absoluteFilePath() : chosen.absolutePath();
    m_settings->setValue(keyOf(work), QDir::cleanPath(folder));
    m_settings->sync();
}

} // namespace calipra
