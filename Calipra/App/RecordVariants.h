#pragma once

#include "CalipraKit/Records/Patient.h"
#include "CalipraKit/Records/Series.h"

#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace calipra::RecordVariants {

// Records in the form JSON reads: maps keyed by the record's field names, identifiers as upper-case
// UUID text, dates as date-times in the local offset, absent values as null. The record values QML
// reads give their fields in the same forms.
// An absent value: null in QML and in JSON.
[[nodiscard]] QVariant absent();
[[nodiscard]] QVariant date(Timestamp timestamp);
[[nodiscard]] QVariant optionalDate(const std::optional<Timestamp>& timestamp);
// A calendar day, such as a date of birth: local midnight of that day, so its date part and a
// date picker show the same day in every time zone.
[[nodiscard]] QVariant optionalDay(const std::optional<Timestamp>& day);
[[nodiscard]] QVariantMap patient(const Patient& patient);
[[nodiscard]] QVariantMap series(const Series& series);
// One map per photo, keyed as in the stored photo list.
[[nodiscard]] QVariantList photos(const QList<PhotoRecord>& photos);
// One map per stroke, keyed as in a photo's `annotations`.
[[nodiscard]] QVariantList strokes(const QList<AnnotationStroke>& strokes);

template <typename Record>
[[nodiscard]] QVariantList list(const QList<Record>& records, QVariantMap (*form)(const Record&))
{
    QVariantList variants;
    variants.reserve(records.size());
    for (const Record& record : records)
        variants.append(form(record));
    return variants;
}

} // namespace calipra::RecordVariants
