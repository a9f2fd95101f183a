#pragma once

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QString>

#include <map>
#include <string>

namespace calipra::testing {

// Every file and folder below the root, each file with its size and time of change, to see what a
// run wrote. A folder's own time is left out: work files that come and go change it.
// Paths are relative to the root, with a leading slash; std::string, so that a failure reads.
inline std::map<std::string, std::string> folderTree(const QString& root)
{
    std::map<std::string, std::string> tree;
    QDirIterator entries(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        tree[entry.filePath().mid(root.size()).toStdString()]
            = entry.isDir() ? std::string("folder")
                            : (QString::number(entry.size()) + QLatin1Char(' ')
                               + entry.lastModified().toString(Qt::ISODateWithMs))
                                  .toStdString();
    }
    return tree;
}

} // namespace calipra::testing
