#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace calipra::test {

// The permission bits as `ls -l` shows them (0600, 0755...), of the link itself for a link;
// -1 when there is nothing at the path.
inline int fileMode(const QString& path)
{
    struct stat status { };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return static_cast<int>(status.st_mode & 07777);
}

} // namespace calipra::test
