#pragma once

#include "Calipra/App/LibraryLayout.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Records/PhotoListJson.h"
#include "CalipraKit/Records/Uuid.h"
#include "CalipraKit/Slots/ABOSlot.h"
#include "CalipraKit/Store/LibraryStore.h"

#include "bench/support/SyntheticPhoto.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include <unistd.h>

// A large library for benchmarks: N patients P00001… in one clinic, every ninth in no group and the
// rest spread over eight groups, each with a full T0 series and a half-filled T1 series whose photos
// are small files of their own. Written once into the system's temporary folder, in one transaction
// as the store's own rows, and reused by later runs (a large one takes minutes to write).
namespace calipra::bench::ScaleLibrary {

inline constexpr int kGroups = 8;

[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "benchmark library: %s\n", what);
    std::exit(1);
}

// One small JPEG linked under as many names as the photos need: distinct files are what the
// thumbnail cache keys on, the pixels do not matter.
inline QList<PhotoRecord> linkPhotos(const QString& photoDirectory, const QString& prefix, int slotCount,
                                     const QByteArray& jpegFile)
{
    QList<PhotoRecord> photos;
    const QList<ABOSlot> photoSlots = ABOSlots::photoSlots();
    for (int index = 0; index < slotCount; ++index) {
        const ABOSlot slot = photoSlots.at(index);
        const QString fileRef = QStringLiteral("%1-%2.jpg").arg(prefix, rawValue(slot));
        if (::link(jpegFile.constData(), QFile::encodeName(QDir(photoDirectory).filePath(fileRef)).constData()) != 0)
            fail("cannot link a photo");
        PhotoRecord photo;
        photo.id = QUuid::createUuid();
        photo.slot = slot;
        photo.fileRef = fileRef;
        photos.append(photo);
    }
    return photos;
}

// The photo every photo of the library links to, one copy per thousand patients.
inline QString photoFile(const QString& dataDirectory, int patient)
{
    return QDir(dataDirectory).filePath(QStringLiteral("photo-%1.jpg").arg(patient / 1000));
}

inline void write(const QString& dataDirectory, int patientCount)
{
    const QString photoDirectory = LibraryLayout::photoDirectory(dataDirectory);
    if (!QDir().mkpath(photoDirectory))
        fail("cannot create the library");
    const std::optional<QByteArray> jpeg
        = ImageCodec::encode(SyntheticPhoto::make(7).scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                             ImageCodec::ImageFormat::jpeg, 85);
    if (!jpeg)
        fail("cannot encode the photo");
    // A file takes some 65,000 links at most: each thousand patients link a copy of their own.
    const auto originalFor = [&](int index) {
        const QString original = photoFile(dataDirectory, index);
        if (!QFileInfo::exists(original) && !ImageCodec::writeFileAtomically(original, *jpeg))
            fail("cannot write the photo");
        return QFile::encodeName(original);
    };
    const QString databasePath = LibraryLayout::databasePath(dataDirectory);
    // Sets up the schema.
    LibraryStore(databasePath).saveClinic(Clinic{QUuid::createUuid(), QStringLiteral("Clinic"), Timestamp::now()});
    SQLite::Database database(databasePath.toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Transaction transaction(database);
    const std::string clinicID = database.execAndGet("SELECT id FROM clinics").getString();
    SQLite::Statement addPatient(database, "INSERT INTO patients (id, code, createdAt, groupName, clinicID) "
                                           "VALUES (?, ?, ?, ?, ?)");
    SQLite::Statement addSeries(database, "INSERT INTO series (id, patientID, stage, date, notes, photosJSON) "
                                          "VALUES (?, ?, ?, ?, '', ?)");
    const int halfSlots = static_cast<int>(ABOSlots::photoSlots().size()) / 2;
    for (int index = 1; index <= patientCount; ++index) {
        const QString group
            = index % (kGroups + 1) == 0 ? QString() : QStringLiteral("Group %1").arg(index % (kGroups + 1));
        const QString code = QStringLiteral("P%1").arg(index, 5, 10, QLatin1Char('0'));
        const std::string patientID = uuidText(QUuid::createUuid()).toStdString();
        addPatient.bind(1, patientID);
        addPatient.bind(2, code.toStdString());
        addPatient.bind(3, static_cast<double>(index));
        addPatient.bind(4, group.toStdString());
        addPatient.bind(5, clinicID);
        addPatient.exec();
        addPatient.reset();
        for (const auto& [stage, slotCount] :
             {std::pair{SeriesStage::t0(), static_cast<int>(ABOSlots::photoSlots().size())},
              std::pair{SeriesStage::t1(), halfSlots}}) {
            const QList<PhotoRecord> photos
                = linkPhotos(photoDirectory, code + stage.rawValue, slotCount, originalFor(index));
            addSeries.bind(1, uuidText(QUuid::createUuid()).toStdString());
            addSeries.bind(2, patientID);
            addSeries.bind(3, stage.rawValue.toStdString());
            addSeries.bind(4, static_cast<double>(index));
            addSeries.bind(5, PhotoListJson::encode(photos).toStdString());
            addSeries.exec();
            addSeries.reset();
        }
    }
    transaction.commit();
}

// The data folder of the library of that many patients for the benchmark `name`; `finish` runs on
// a library just written, before it is marked complete.
inline QString of(int patientCount, const char* name, const std::function<void(const QString&)>& finish = {})
{
    const QString dataDirectory = QDir::temp().filePath(
        QStringLiteral("calipra-%1-benchmark-%2/Calipra").arg(QLatin1String(name)).arg(patientCount));
    const QString complete = QDir(dataDirectory).filePath(QStringLiteral("complete"));
    if (QFileInfo::exists(complete))
        return dataDirectory;
    QDir(dataDirectory).removeRecursively();
    write(dataDirectory, patientCount);
    if (finish)
        finish(dataDirectory);
    QFile marker(complete);
    if (!marker.open(QIODevice::WriteOnly))
        fail("cannot mark the library complete");
    return dataDirectory;
}

} // namespace calipra::bench::ScaleLibrary
