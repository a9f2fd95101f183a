#include "Calipra/App/values/RecordValues.h"

#include "Calipra/App/RecordVariants.h"
#include "CalipraKit/Records/Uuid.h"

namespace calipra {

QVariant PhotoValue::variant(const std::optional<PhotoRecord>& photo)
{
    return photo ? QVariant::fromValue(PhotoValue(*photo)) : RecordVariants::absent();
}

std::optional<PhotoRecord> PhotoValue::fromVariant(const QVariant& value)
{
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
    return series ? QVariant::fromValue(SeriesValue(*series)) : RecordVariants::absent();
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
    QVariantList photos;
    photos.reserve(m_record.photos.size());
    for (const PhotoRecord& photo : m_record.photos)
        photos.append(QVariant::fromValue(PhotoValue(photo)));
    return photos;
}

QVariant PatientValue::variant(const std::optional<Patient>& patient)
{
    return patient ? QVariant::fromValue(PatientValue(*patient)) : RecordVariants::absent();
}

QVariantList PatientValue::list(const QList<Patient>& patients)
{
    QVariantList values;
    values.reserve(patients.size());
    for (const Patient& patient : patients)
        values.append(QVariant::fromValue(PatientValue(patient)));
    return values;
}

QString PatientValue::id() const
{
    return uuidText(m_record.id);
}

QVariant PatientValue::displayName() const
{
    return m_record.displayName ? QVariant(*m_record.displayName) : RecordVariants::absent();
}

QVariant PatientValue::createdAt() const
{
    return RecordVariants::date(m_record.createdAt);
}

QVariant PatientValue::dateOfBirth() const
{
    return RecordVariants::optionalDate(m_record.dateOfBirth);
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
    return clinic ? QVariant::fromValue(ClinicValue(*clinic)) : RecordVariants::absent();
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
