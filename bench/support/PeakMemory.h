#pragma once

#include <QByteArray>
#include <QFile>

#include <malloc.h>

// Peak memory of a stretch of code, from the kernel's resident-set high-water mark: it is reset
// through /proc/self/clear_refs before the code runs and read from /proc/self/status after.
// The growth over the resident size at the reset counts every allocation, Qt's, libjpeg's and
// libheif's alike. So that freed blocks go back to the kernel instead of being reused unseen,
// blocks of 128 KiB and more are mapped and unmapped one by one (glibc otherwise raises that
// threshold as it goes and keeps freed blocks resident).
namespace calipra::bench::PeakMemory {

inline void returnFreedMemoryToTheSystem()
{
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
}

inline long statusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(qstrlen(field))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Resets the high-water mark and returns the resident size it starts from, in bytes.
inline long long startMeasuring()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
        return -1;
    clearRefs.close();
    return statusKilobytes("VmRSS:") * 1024LL;
}

// The highest resident size since startMeasuring, in bytes.
inline long long peakResidentBytes()
{
    return statusKilobytes("VmHWM:") * 1024LL;
}

} // namespace calipra::bench::PeakMemory
