#pragma once

#include <QtGlobal>

namespace calipra {

// The work factors of scrypt (RFC 7914) as a container stores them.
struct ScryptParameters {
    // N = 2^log2Cost.
    quint8 log2Cost = 0;
    // r
    quint32 blockSize = 0;
    // p
    quint32 parallelism = 0;

    // What new containers use: about half a second on a current desktop, 32 MiB of memory.
    [[nodiscard]] static constexpr ScryptParameters standard() { return {15, 8, 2}; }

    // The memory one derivation takes, 128·r·N bytes.
    [[nodiscard]] constexpr quint64 memoryBytes() const { return 128 * quint64(blockSize) << log2Cost; }

    // Whether a container's parameters are ones this application derives a key with: a file must
    // not make it allocate gigabytes or compute for hours before the tag can say it is foreign.
    [[nodiscard]] constexpr bool acceptable() const
    {
        return log2Cost >= 1 && log2Cost <= 24 && blockSize >= 1 && blockSize <= 64 && parallelism >= 1
               && parallelism <= 64 && memoryBytes() <= maximumMemoryBytes;
    }

    static constexpr quint64 maximumMemoryBytes = 256ull * 1024 * 1024;

    bool operator==(const ScryptParameters&) const = default;
};

} // namespace calipra
