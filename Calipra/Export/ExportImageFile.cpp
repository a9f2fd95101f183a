#include "Calipra/Export/ExportImageFile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>

namespace calipra::ExportImageFile {

// Stand-in until the shared codec facade is available: Qt's writers add no metadata of their
// own beyond the JPEG's JFIF header.
bool write(const QImage& image, const QString& path, Format format)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&buffer, format == Format::jpeg ? "jpeg" : "png");
    if (format == Format::jpeg)
        writer.setQuality(kJpegQuality);
    if (!writer.write(image))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(encoded) == encoded.size() && file.commit();
}

} // namespace calipra::ExportImageFile
