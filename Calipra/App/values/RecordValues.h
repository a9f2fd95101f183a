#pragma once

// Before the records: moc cannot parse the <compare> their timestamps include unless Qt's headers
// brought it in first.
#include <QObject>

#include "CalipraKit/Records/Clinic.h"
#include "CalipraKit/Records/Patient.h"
#include "CalipraKit/Records/Series.h"

#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The records as the views read them: values that carry the record itself, so that nothing is
// converted until a field is read and a photo handed back from QML is the record it was. Fields read
// as before: identifiers as upper-case UUID text, dates as date-times in the local offset, absent
// values as null.

namespace calipra {

class PhotoValue {
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString fileRef READ fileRef CONSTANT)
    // The slot's raw name; empty for a photo of the Unsorted tray.
    Q_PROPERTY(QString slot READ slot CONSTANT)
    Q_PROPERTY(QRectF crop READ crop CONSTANT)
    Q_PROPERTY(int rotationQuarterTurns READ rotationQuarterTurns CONSTANT)
    Q_PROPERTY(bool flippedHorizontally READ flippedHorizontally CONSTANT)
    Q_PROPERTY(bool flippedVertically READ flippedVertically CONSTANT)
    Q_PROPERTY(bool exifStripped READ exifStripped CONSTANT)
    // One map per stroke: `colorHex`, `width` and `points` (maps of `x` and `y`).
    Q_PROPERTY(QVariantList annotations READ annotations CONSTANT)

public:
    PhotoValue() = default;
    explicit PhotoValue(PhotoRecord record)
        : m_record(std::move(record))
    {
    }
    // A value for QML, null for no photo.
    [[nodiscard]] static QVariant variant(const std::optional<PhotoRecord>& photo);
    // The photo a QML value holds; none for anything else.
    [[nodiscard]] static std::optional<PhotoRecord> fromVariant(const QVariant& value);

    [[nodiscard]] const PhotoRecord& record() const { return m_record; }
    [[nodiscard]] QString id() const;
    [[nodiscard]] const QString& fileRef() const { return m_record.fileRef; }
    [[nodiscard]] QString slot() const;
    [[nodiscard]] QRectF crop() const;
    [[nodiscard]] int rotationQuarterTurns() const { return m_record.rotationQuarterTurns; }
    [[nodiscard]] bool flippedHorizontally() const { return m_record.flippedHorizontally; }
    [[nodiscard]] bool flippedVertically() const { return m_record.flippedVertically; }
    [[nodiscard]] bool exifStripped() const { return m_record.exifStripped; }
    [[nodiscard]] QVariantList annotations() const;

    bool operator==(const PhotoValue&) const = default;

private:
    PhotoRecord m_record;
};

class SeriesValue {
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString patientID READ patientID CONSTANT)
    Q_PROPERTY(QString stage READ stage CONSTANT)
    Q_PROPERTY(QVariant date READ date CONSTANT)
    Q_PROPERTY(QString notes READ notes CONSTANT)
    // Photo values, in stored order.
    Q_PROPERTY(QVariantList photos READ photos CONSTANT)

public:
    SeriesValue() = default;
    explicit SeriesValue(Series record)
        : m_record(std::move(record))
    {
    }
    [[nodiscard]] static QVariant variant(const std::optional<Series>& series);

    [[nodiscard]] const Series& record() const { return m_record; }
    [[nodiscard]] QString id() const;
    [[nodiscard]] QString patientID() const;
    [[nodiscard]] const QString& stage() const { return m_record.stage.rawValue; }
    [[nodiscard]] QVariant date() const;
    [[nodiscard]] const QString& notes() const { return m_record.notes; }
    [[nodiscard]] QVariantList photos() const;

    bool operator==(const SeriesValue&) const = default;

private:
    Series m_record;
};

class PatientValue {
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString code READ code CONSTANT)
    Q_PROPERTY(QVariant displayName READ displayName CONSTANT)
    Q_PROPERTY(QVariant createdAt READ createdAt CONSTANT)
    Q_PROPERTY(QString notes READ notes CONSTANT)
    Q_PROPERTY(QVariant dateOfBirth READ dateOfBirth CONSTANT)
    Q_PROPERTY(QString group READ group CONSTANT)
    Q_PROPERTY(QVariant deletedAt READ deletedAt CONSTANT)
    Q_PROPERTY(QVariant clinicID READ clinicID CONSTANT)

public:
    PatientValue() = default;
    explicit PatientValue(Patient record)
        : m_record(std::move(record))
    {
    }
    [[nodiscard]] static QVariant variant(const std::optional<Patient>& patient);
    [[nodiscard]] static QVariantList list(const QList<Patient>& patients);

    [[nodiscard]] const Patient& record() const { return m_record; }
    [[nodiscard]] QString id() const;
    [[nodiscard]] const QString& code() const { return m_record.code; }
    [[nodiscard]] QVariant displayName() const;
    [[nodiscard]] QVariant createdAt() const;
    [[nodiscard]] const QString& notes() const { return m_record.notes; }
    [[nodiscard]] QVariant dateOfBirth() const;
    [[nodiscard]] const QString& group() const { return m_record.group; }
    [[nodiscard]] QVariant deletedAt() const;
    [[nodiscard]] QVariant clinicID() const;

    bool operator==(const PatientValue&) const = default;

private:
    Patient m_record;
};

class ClinicValue {
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QVariant createdAt READ createdAt CONSTANT)

public:
    ClinicValue() = default;
    explicit ClinicValue(Clinic record)
        : m_record(std::move(record))
    {
    }
    [[nodiscard]] static QVariant variant(const std::optional<Clinic>& clinic);

    [[nodiscard]] const Clinic& record() const { return m_record; }
    [[nodiscard]] QString id() const;
    [[nodiscard]] const QString& name() const { return m_record.name; }
    [[nodiscard]] QVariant createdAt() const;

    bool operator==(const ClinicValue&) const = default;

private:
    Clinic m_record;
};

} // namespace calipra
