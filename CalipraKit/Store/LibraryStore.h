#pragma once

#include "CalipraKit/Records/Clinic.h"
#include "CalipraKit/Records/Patient.h"
#include "CalipraKit/Records/Series.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace calipra {

// A photo file in a slot of a series.
struct FiledPhoto {
    QString fileRef;
    ABOSlot slot;

    bool operator==(const FiledPhoto&) const = default;
};

// The library database: patients, clinics and series, each series with its photo list as JSON.
// Copies share one connection; every call is serialised on it and each write is one transaction.
// Every operation, and opening, throws StoreError on failure.
class LibraryStore {
public:
    enum class Access {
        ReadWrite,
        // Every write fails, for a library another process holds. The file is left as it is: the
        // store reads it directly when its schema is this store's, else a copy in memory with the
        // schema set up there; a missing file reads as an empty library and is not created.
        ReadOnly,
    };

    // Opens the file (":memory:" for a private in-memory database) and sets up the schema,
    // adding the columns and tables an older database lacks. A file that is no database, or that
    // another program keeps locked, throws here rather than at the first read. Identifiers another tool wrote in
    // lower case are turned to the upper case this store writes, so that saving a record read
    // from such a row replaces that row. Several processes may use one file: it is kept in
    // write-ahead-log mode, and a call waits a few seconds for another's write.
    explicit LibraryStore(const QString& path, Access access = Access::ReadWrite);

    void save(const Patient& patient);
    // Removes the patient and all its series together, noting the files of their photos among the
    // deleted photo files in the same transaction.
    void deletePatient(const QUuid& id);
    void trashPatient(const QUuid& id, Timestamp date);
    void restorePatient(const QUuid& id);
    // Live patients, oldest first.
    [[nodiscard]] QList<Patient> allPatients() const;
    // Live patients with exactly that code, oldest first: found through an index.
    [[nodiscard]] QList<Patient> livePatientsWithCode(const QString& code) const;
    // Trashed patients, oldest created first.
    [[nodiscard]] QList<Patient> trashedPatients() const;
    enum class PatientState { live, trashed };
    // The live or trashed patients in the order of the lists above, each handed over as it is read,
    // so that a long list is never held whole. `each` must not use the store.
    void forEachPatient(PatientState state, const std::function<void(const Patient&)>& each) const;
    // What a list of names shows of a patient, and the clinic it is shown in.
    struct PatientLine {
        QString code;
        std::optional<QString> displayName;
        QString group;
        std::optional<QUuid> clinicID;
    };
    // The same patients read as far as their lines; no more of each is read.
    void forEachPatientLine(PatientState state, const std::function<void(const PatientLine&)>& each) const;

    void saveClinic(const Clinic& clinic);
    [[nodiscard]] QList<Clinic> allClinics() const;
    void deleteClinic(const QUuid& id);

    // Also throws std::invalid_argument, writing nothing, for a photo with a non-finite number.
    // Throws StoreError (damagedRecord), writing nothing, when the stored photo list of the series
    // cannot be read, or the series was read so.
    void save(const Series& series);
    // Removes the series, noting the files of its photos among the deleted photo files.
    void deleteSeries(const QUuid& id);
    // The files of deleted patients and series that may still be in the photo folder, by name: the
    // deleter removes them after the records and then forgets them, and whoever opens the library
    // for writing next finishes the work of one that was cut short.
    [[nodiscard]] QStringList deletedPhotoFiles() const;
    void forgetDeletedPhotoFiles(const QStringList& fileRefs);
    // Every series of the library, in no particular order.
    [[nodiscard]] QList<Series> allSeries() const;
    // The patient's series, oldest first. A photo list that cannot be read loads as empty and
    // marked damaged.
    [[nodiscard]] QList<Series> series(const QUuid& patientID) const;
    // Per patient with a series, the most photographic slots one of its series fills: what a list
    // of all patients shows of each. Each series' count is kept as its photo list is written and
    // read from an index, so this costs no decoding of photo lists. A photo list that cannot be
    // read counts as empty.
    [[nodiscard]] QHash<QUuid, int> mostFilledPhotoSlots() const;

    // Per photographic slot, at most `perSlot` of the photos filed in it, those whose series was
    // saved last first; found without reading any photo list. A photo list that cannot be read
    // files none.
    [[nodiscard]] QList<FiledPhoto> recentlyFiledPhotos(int perSlot) const;

    // The photo list of the series as stored, byte for byte; empty when there is no such series.
    [[nodiscard]] QByteArray storedPhotoList(const QUuid& seriesID) const;
    // Replaces a damaged photo list with the records salvaged from it, provided the row still holds
    // `damaged`; throws StoreError otherwise.
    void replaceDamagedPhotoList(const QUuid& seriesID, const QByteArray& damaged, const QList<PhotoRecord>& salvaged);

    // SQLite's own check of the database file: "ok", or one line per problem found.
    [[nodiscard]] QStringList integrityCheck() const;

    // For a read-only store: reads the file afresh (a new copy, when it reads one) when another
    // process changed it, and says whether it did (for the first time too, when the file has appeared). Always false
    // for a store that writes. Throws StoreError when the file cannot be read.
    bool refreshIfChanged();

private:
    struct Connection;
    std::shared_ptr<Connection> m_connection;
};

} // namespace calipra
