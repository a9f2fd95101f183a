#include "Calipra/App/FiledPhotoFeatures.h"

#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/PhotoIntake.h"
#include "Calipra/Editing/PhotoClassifier.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Files/FileAccess.h"

#include <QDataStream>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <QtEndian>

#include <exception>

namespace calipra {

namespace {

// The file's first bytes and its layout's version: a file of another layout or feature length is
// rebuilt rather than read. The first layout kept each value as a double, one by one; the second
// keeps a photo's values as one block of little-endian floats, which reads many times faster.
constexpr quint32 fileMagic = 0x434c5046; // "CLPF"
constexpr quint32 listLayout = 1;
constexpr quint32 fileVersion = 2;

std::vector<float> valuesFromBlock(const QByteArray& block)
{
    std::vector<float> values(static_cast<std::size_t>(block.size()) / sizeof(float));
    qFromLittleEndian<float>(block.constData(), static_cast<qsizetype>(values.size()), values.data());
    return values;
}

QByteArray blockOf(const std::vector<float>& values)
{
    QByteArray block(static_cast<qsizetype>(values.size() * sizeof(float)), Qt::Uninitialized);
    qToLittleEndian<float>(values.data(), static_cast<qsizetype>(values.size()), block.data());
    return block;
}

// The photo as it was taken: an occlusal photo was stored upside down for its slot.
std::optional<PhotoFeatures> measure(const QString& photoDirectory, const FiledPhoto& photo)
{
    const std::optional<QString> path = LibraryLayout::photoPath(photoDirectory, photo.fileRef);
    if (!path)
        return std::nullopt;
    std::optional<QImage> image = ImageCodec::decodeDownsampled(*path, PhotoIntake::kAnalysisPixelSize);
    if (!image)
        return std::nullopt;
    if (defaultFlippedVertically(photo.slot))
        image = image->mirrored(false, true);
    return PhotoFeatures::of(*image, PhotoClassifier::slotScores(*image));
}

} // namespace

FiledPhotoFeatures::FiledPhotoFeatures(QString cacheFile, QString photoDirectory)
    : m_cacheFile(std::move(cacheFile))
    , m_photoDirectory(std::move(photoDirectory))
{
}

std::shared_ptr<const SlotExamples> FiledPhotoFeatures::examples(const QList<Series>& library, QThreadPool& pool)
{
    QList<FiledPhoto> filed;
    for (const Series& series : library) {
        for (const PhotoRecord& photo : series.photos) {
            if (photo.slot)
                filed.append({photo.fileRef, *photo.slot});
        }
    }
    return examples(filed, pool);
}

std::shared_ptr<const SlotExamples> FiledPhotoFeatures::examples(const QList<FiledPhoto>& allFiled, QThreadPool& pool)
{
    load();
    QList<FiledPhoto> filed;
    for (const FiledPhoto& photo : allFiled) {
        if (region(photo.slot) != ABORegion::radiograph)
            filed.append(photo);
    }
    QList<FiledPhoto> unmeasured;
    for (const FiledPhoto& photo : filed) {
        if (!m_features.contains(photo.fileRef) && unmeasured.size() < kMeasuredPerCall)
            unmeasured.append(photo);
    }
    const auto measured = QtConcurrent::blockingMapped<QList<std::optional<PhotoFeatures>>>(
        &pool, unmeasured, [folder = m_photoDirectory](const FiledPhoto& photo) { return measure(folder, photo); });
    for (qsizetype index = 0; index < unmeasured.size(); ++index) {
        // An unreadable photo is remembered as teaching nothing, so that it is not decoded on every sort.
        m_features.insert(unmeasured[index].fileRef, measured[index].value_or(PhotoFeatures{}));
    }
    auto examples = std::make_shared<SlotExamples>();
    QSet<QString> kept;
    kept.reserve(filed.size());
    for (const FiledPhoto& photo : filed) {
        if (const auto features = m_features.constFind(photo.fileRef); features != m_features.constEnd()) {
            examples->add(photo.slot, *features);
            kept.insert(photo.fileRef);
        }
    }
    // Photos that left the examples are dropped when the file is written anyway, or once they would
    // make up a good part of it: a sort after each import need not rewrite the whole file.
    const qsizetype left = m_features.size() - kept.size();
    if (!unmeasured.isEmpty() || m_outdatedLayout || left > kept.size() / 4) {
        m_features.removeIf([&](const auto& entry) { return !kept.contains(entry.key()); });
        m_outdatedLayout = false;
        save();
    }
    return examples;
}

void FiledPhotoFeatures::remember(const QList<std::pair<FiledPhoto, PhotoFeatures>>& filed)
{
    load();
    bool added = false;
    for (const auto& [photo, features] : filed) {
        if (features.values.empty() || region(photo.slot) == ABORegion::radiograph)
            continue;
        m_features.insert(photo.fileRef, features);
        added = true;
    }
    if (added)
        save();
}

void FiledPhotoFeatures::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    QByteArray bytes;
    try {
        bytes = FileAccess::readAll(m_cacheFile);
    } catch (const std::exception&) {
        return;
    }
    QDataStream stream(bytes);
    quint32 magic = 0, version = 0;
    qint32 length = 0;
    stream >> magic >> version >> length;
    if (magic != fileMagic || (version != fileVersion && version != listLayout) || length != PhotoFeatures::kLength)
        return;
    QHash<QString, PhotoFeatures> features;
    while (!stream.atEnd() && stream.status() == QDataStream::Ok) {
        QString fileRef;
        std::vector<float> values;
        if (version == listLayout) {
            QList<float> list;
            stream >> fileRef >> list;
            values.assign(list.cbegin(), list.cend());
        } else {
            QByteArray block;
            stream >> fileRef >> block;
            values = valuesFromBlock(block);
        }
        if (values.empty() || std::ssize(values) == length)
            features.insert(fileRef, PhotoFeatures{std::move(values)});
    }
    if (stream.status() == QDataStream::Ok) {
        m_features = features;
        m_outdatedLayout = version != fileVersion;
    }
}

void FiledPhotoFeatures::save() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << fileMagic << fileVersion << qint32(PhotoFeatures::kLength);
    for (auto entry = m_features.cbegin(); entry != m_features.cend(); ++entry)
        stream << entry.key() << blockOf(entry->values);
    try {
        FileAccess::writeAtomically(m_cacheFile, bytes);
    } catch (const std::exception&) {
        // Written again after the next change; until then the photos are measured again.
    }
}

} // namespace calipra
