#pragma once

#include "CalipraKit/Records/PhotoRecord.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>

#include <optional>

namespace calipra::PhotoListJson {

// Compact JSON array, one object per photo, the `slot` key only when the photo has one.
// Throws std::invalid_argument for a non-finite crop or stroke value, which decode would reject.
[[nodiscard]] QByteArray encode(const QList<PhotoRecord>& photos);

// The whole array or nothing: a missing required key, a wrong type, a number too large to be
// finite or an unknown slot name rejects it. Key order and unknown keys do not matter.
[[nodiscard]] std::optional<QList<PhotoRecord>> decode(const QByteArray& json);

// An `annotations` array on its own, in the form `encode` writes it; throws as encode does.
[[nodiscard]] QJsonArray encodeAnnotations(const QList<AnnotationStroke>& strokes);

// An `annotations` array on its own, under the same rules.
[[nodiscard]] std::optional<QList<AnnotationStroke>> decodeAnnotations(const QJsonArray& strokes);

} // namespace calipra::PhotoListJson
