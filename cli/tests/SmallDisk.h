#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <unistd.h>

// A tmpfs of the given size mounted on a folder for as long as the object lives, which a test
// fills up to see how every write then fails. Needs root; mounted() says whether it worked.
class SmallDisk {
public:
    SmallDisk(const QString& mountPoint, const QString& size)
        : m_mountPoint(mountPoint)
    {
        m_mounted = geteuid() == 0 && QDir().mkpath(mountPoint)
                    && QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=" + size, "tmpfs", mountPoint}) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute("umount", {m_mountPoint});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    [[nodiscard]] bool mounted() const { return m_mounted; }
    [[nodiscard]] QString fillerPath() const { return QDir(m_mountPoint).filePath("filler"); }

    // Fills the disk with one file, then gives back the bytes asked for; false when it cannot.
    [[nodiscard]] bool fillLeaving(qint64 bytes) const
    {
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(64 * 1024, 'f');
        while (filler.write(block) > 0) {
        }
        const QByteArray page(4096, 'f');
        while (filler.write(page) > 0) {
        }
        return filler.resize(filler.size() - bytes);
    }

    void free() const { QFile::remove(fillerPath()); }

private:
    QString m_mountPoint;
    bool m_mounted = false;
};
