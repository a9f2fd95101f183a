// Every decoder of ImageCodec on one input: from memory, and from a file for the header reader
// and the scaled JPEG decode, which take paths; and the lossless JPEG transforms, which read the
// same untrusted segments.
#include "CalipraKit/Codec/ImageCodec.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace calipra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QTemporaryDir folder;
    static const QString path = QDir(folder.path()).filePath(QStringLiteral("input"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    (void)ImageCodec::formatOf(bytes);
    (void)ImageCodec::chromaSamplingOf(bytes);
    (void)ImageCodec::decodeChecked(bytes);
    (void)ImageCodec::decodeChecked(bytes, ImageCodec::Orientation::asStored);
    (void)ImageCodec::transformLosslessly(bytes, ImageCodec::Orientation::asShown);
    (void)ImageCodec::transformLosslessly(bytes, ImageCodec::Orientation::asStored, {1, false, true});

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return 0;
    file.close();
    (void)ImageCodec::pixelSize(path);
    (void)ImageCodec::decodeDownsampled(path, 64);
    return 0;
}
