/*
 * Turns stored records into values QML can read, and a photo value back into its record. Single
 * records and lists go through two shared templates that wrap a copy of each record. The getters
 * convert a field each time it is read, with RecordVariants supplying dates, strokes and the null
 * that stands for an absent value.
 */
#include "Calipra/App/values/RecordValues.h"

#include "Calipra/App/RecordVariants.h"
#include "CalipraKit/Records/Uuid.h"

namespace calipra {
namespace {

// The record as its value for QML, null for none.
template <typename Value, typename Record> QVariant valueOrAbsent(const std::optional<Record>& record)
{
    // Both branches are a QVariant, so a missing record reaches QML as null and not as a value
    // with default fields.
    return record ? QVariant::fromValue(Value(*record)) : RecordVariants::absent();
}

template <typename Value, typename Record> QVariantList values(const QList<Record>& records)
{
    QVariantList list;
    list.reserve(records.size());
    for (const Record& record : records)
        list.append(QVariant::fromValue(Value(record)));
    return list;
}

} // namespace

QVariant PhotoValue::variant(const std::optional<PhotoRecord>& photo)
{
    return valueOrAbsent<PhotoValue>(photo);
}

std::optional<PhotoRecord> PhotoValue::fromVariant(const QVariant& value)
{
    // The type is compared first because value() would return a default PhotoValue for a null or
    // foreign variant, which would pass for a real photo.
    if (value.metaType() != QMetaType::fromType<PhotoValue>())
        return std::nullopt;
    return value.value<PhotoValue>().record();
}

QString PhotoValue::id() const
{
    return uuidText(m_record.id);
}

QString PhotoValue::slot() const
{
    // Unlike the optional fields of a patient, a missing slot is an empty string, since the
    // property is a QString and cannot be null.
    return m_record.slot ? rawValue(*m_record.slot) : QString();
}

QRectF PhotoValue::crop() const
{
    return {m_record.crop.x, m_record.crop.y, m_record.crop.width, m_record.crop.height};
}

QVariantList PhotoValue::annotations() const
{
    return RecordVariants::strokes(m_record.annotations);
}

QVariant SeriesValue::variant(const std::optional<Series>& series)
{
    return valueOrAbsent<SeriesValue>(series);
}

QString SeriesValue::id() const
{
    return uuidText(m_record.id);
}

QString SeriesValue::patientID() const
{
    return uuidText(m_record.patientID);
}

QVariant SeriesValue::date() const
{
    return RecordVariants::date(m_record.date);
}

QVariantList SeriesValue::photos() const
{
    // Each read builds a new list with a copy of every photo, so a loop should read it once.
    return values<PhotoValue>(m_record.photos);
}

QVariant PatientValue::variant(const std::optional<Patient>& patient)
{
    return valueOrAbsent<PatientValue>(patient);
}

QVariantList PatientValue::list(const QList<Patient>& patients)
{
    return values<PatientValue>(patients);
}

QString PatientValue::id() const
{
    return uuidText(m_record.id);
}

QVariant PatientValue::displayName() const
{
    // Only an unset name becomes null; one that is set but empty stays an empty string.
    return m_record.displayName ? QVariant(*m_record.displayName) : RecordVariants::absent();
}

QVariant PatientValue::createdAt() const
{
    return RecordVariants::date(m_record.createdAt);
}

QVariant PatientValue::dateOfBirth() const
{
    // Read as a day, whereas createdAt and deletedAt go through the date conversions.
    return RecordVariants::optionalDay(m_record.dateOfBirth);
}

QVariant PatientValue::deletedAt() const
{
    return RecordVariants::optionalDate(m_record.deletedAt);
}

QVariant PatientValue::clinicID() const
{
    return m_record.clinicID ? QVariant(uuidText(*m_record.clinicID)) : RecordVariants::absent();
}

QVariant ClinicValue::variant(const std::optional<Clinic>& clinic)
{
    return valueOrAbsent<ClinicValue>(clinic);
}

QString ClinicValue::id() const
{
    return uuidText(m_record.id);
}

QVariant ClinicValue::createdAt() const
{
    return RecordVariants::date(m_record.createdAt);
}

} // namespace calipra
