#pragma once

#include <QByteArray>
#include <QIODevice>

namespace calipra {

// Reads until `bytes` has grown by `wanted` or the device ends; false when it cannot be read.
inline bool readUpTo(QIODevice& device, QByteArray& bytes, qint64 wanted)
{
    const qsizetype start = bytes.size();
    bytes.resize(start + wanted);
    qint64 filled = 0;
    while (filled < wanted) {
        const qint64 count = device.read(bytes.data() + start + filled, wanted - filled);
        if (count < 0)
            return false;
        if (count == 0 && !device.waitForReadyRead(-1))
            break;
        filled += count;
    }
    bytes.resize(start + filled);
    return true;
}

} // namespace calipra
