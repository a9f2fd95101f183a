/*
 * Turns patients, series, photos and strokes into QVariant values. Patient and series maps are
 * built field by field, with dates and missing values passing through the small helpers here,
 * while photos and strokes go through the PhotoListJson encoder so that their keys match the
 * stored form.
 */
#include "Calipra/App/RecordVariants.h"

#include "CalipraKit/Records/CalendarDate.h"
#include "CalipraKit/Records/PhotoListJson.h"
#include "CalipraKit/Records/Uuid.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace calipra::RecordVariants {

QVariant absent()
{
    // A QVariant holding nullptr is valid but null, so QML sees null; a default-built QVariant
    // would reach it as undefined.
    return QVariant::fromValue(nullptr);
}

QVariant date(Timestamp timestamp)
{
    // Rounded to the nearest millisecond, not cut off: 0.0016 seconds is 1.6 and becomes 2 ms.
    const QDateTime local
        = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(timestamp.secondsSince1970 * 1000.0)));
    // An explicit offset, so that the text form carries it.
    return local.toOffsetFromUtc(local.offsetFromUtc());
}

QVariant optionalDate(const std::optional<Timestamp>& timestamp)
{
    return timestamp ? date(*timestamp) : absent();
}

QVariant optionalDay(const std::optional<Timestamp>& day)
{
    if (!day)
        return absent();
    const QDateTime midnight = CalendarDate::of(*day).startOfDay();
    // The offset is that of the day itself, not of today, so a day in summer time carries the
    // summer offset.
    return midnight.toOffsetFromUtc(midnight.offsetFromUtc());
}

QVariantMap patient(const Patient& patient)
{
    return QVariantMap{
        {QStringLiteral("id"), uuidText(patient.id)},
        {QStringLiteral("code"), patient.code},
        {QStringLiteral("displayName"), patient.displayName ? QVariant(*patient.displayName) : absent()},
        {QStringLiteral("createdAt"), date(patient.createdAt)},
        {QStringLiteral("notes"), patient.notes},
        {QStringLiteral("dateOfBirth"), optionalDay(patient.dateOfBirth)},
        {QStringLiteral("group"), patient.group},
        {QStringLiteral("deletedAt"), optionalDate(patient.deletedAt)},
        {QStringLiteral("clinicID"), patient.clinicID ? QVariant(uuidText(*patient.clinicID)) : absent()},
    };
}

QVariantMap series(const Series& series)
{
    return QVariantMap{
        {QStringLiteral("id"), uuidText(series.id)},      {QStringLiteral("patientID"), uuidText(series.patientID)},
        {QStringLiteral("stage"), series.stage.rawValue}, {QStringLiteral("date"), date(series.date)},
        {QStringLiteral("notes"), series.notes},          {QStringLiteral("photos"), photos(series.photos)},
    };
}

QVariantList photos(const QList<PhotoRecord>& photos)
{
    // Encoded to JSON text and parsed back, so the keys are spelled in the encoder alone.
    return QJsonDocument::fromJson(PhotoListJson::encode(photos)).array().toVariantList();
}

QVariantList strokes(const QList<AnnotationStroke>& strokes)
{
    return PhotoListJson::encodeAnnotations(strokes).toVariantList();
}

} // namespace calipra::RecordVariants
