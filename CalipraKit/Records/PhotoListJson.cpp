/*
 * Converts photo records to and from a JSON array. Writing builds one object per photo, and a
 * number that is not finite throws before any text is produced. Reading goes through small typed
 * readers that throw Malformed at the first wrong value; the two public decoders turn that into
 * nullopt, so callers see neither the exception nor a partial list. Both directions spell out
 * their keys separately, so a key renamed on one side must be renamed on the other.
 */
#include "CalipraKit/Records/PhotoListJson.h"

#include "CalipraKit/Records/Uuid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace calipra::PhotoListJson {
namespace {

// Thrown inside decoding only, to abandon the whole array at the first bad value.
struct Malformed { };

// Only an absent key is caught here. An explicit null counts as present and is refused by the
// typed reader that the value is passed to.
QJsonValue required(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        throw Malformed{};
    return value;
}

// JSON has no infinity, but a literal such as 1e999 parses as one.
double number(const QJsonValue& value)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        throw Malformed{};
    return value.toDouble();
}

// QJsonValue writes a non-finite number as null, which the reader above rejects along with the
// whole list: such a record must never be written.
QJsonValue finite(double value)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("a photo record holds a number that is not finite");
    return value;
}

int integer(const QJsonValue& value)
{
    const double n = number(value);
    // JSON numbers arrive as doubles, so 2.0 passes and 1.5 does not. The range test has to
    // precede the cast, which is undefined for a value that does not fit an int.
    if (std::trunc(n) != n || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw Malformed{};
    return static_cast<int>(n);
}

bool boolean(const QJsonValue& value)
{
    // The type is tested first because toBool alone would turn a string or a number into false
    // without any sign of trouble; the readers below test for the same reason.
    if (!value.isBool())
        throw Malformed{};
    return value.toBool();
}

QString string(const QJsonValue& value)
{
    if (!value.isString())
        throw Malformed{};
    return value.toString();
}

QJsonObject object(const QJsonValue& value)
{
    if (!value.isObject())
        throw Malformed{};
    return value.toObject();
}

QJsonArray array(const QJsonValue& value)
{
    if (!value.isArray())
        throw Malformed{};
    return value.toArray();
}

QUuid uuid(const QJsonValue& value)
{
    const QUuid id = QUuid::fromString(string(value));
    // fromString returns the null id for text it cannot parse, so this refuses unreadable text and
    // a null id written out in full alike.
    if (id.isNull())
        throw Malformed{};
    return id;
}

AnnotationStroke readStroke(const QJsonObject& json)
{
    AnnotationStroke stroke;
    stroke.colorHex = string(required(json, "colorHex"));
    stroke.width = number(required(json, "width"));
    // An empty array is accepted and gives a stroke without points, but the key itself has to be
    // there.
    for (const QJsonValue& pointValue : array(required(json, "points"))) {
        const QJsonObject point = object(pointValue);
        stroke.points.append(AnnotationPoint{number(required(point, "x")), number(required(point, "y"))});
    }
    return stroke;
}

PhotoRecord readPhoto(const QJsonObject& json)
{
    PhotoRecord photo;
    photo.id = uuid(required(json, "id"));
    photo.fileRef = string(required(json, "fileRef"));
    // An absent key leaves the photo unsorted. A key that is present must hold a known slot name:
    // null is refused as not being a string.
    if (const QJsonValue slot = json.value(QLatin1String("slot")); !slot.isUndefined()) {
        photo.slot = ABOSlots::fromRawValue(string(slot));
        if (!photo.slot)
            throw Malformed{};
    }
    const QJsonObject crop = object(required(json, "crop"));
    // Type and finiteness are checked here but not range, so a width of 3.0 decodes; the limits on
    // crops are in RecordBounds.
    photo.crop = CropRect{number(required(crop, "x")), number(required(crop, "y")), number(required(crop, "width")),
                          number(required(crop, "height"))};
    photo.rotationQuarterTurns = integer(required(json, "rotationQuarterTurns"));
    photo.flippedHorizontally = boolean(required(json, "flippedHorizontally"));
    // Absent keeps the default of false, so a list without this key still loads, while a value of
    // another type rejects it.
    if (const QJsonValue flipped = json.value(QLatin1String("flippedVertically")); !flipped.isUndefined())
        photo.flippedVertically = boolean(flipped);
    photo.exifStripped = boolean(required(json, "exifStripped"));
    // Absent means no strokes; one malformed stroke rejects the whole photo list, not just its
    // photo.
    if (const QJsonValue strokes = json.value(QLatin1String("annotations")); !strokes.isUndefined()) {
        for (const QJsonValue& stroke : array(strokes))
            photo.annotations.append(readStroke(object(stroke)));
    }
    return photo;
}

QJsonObject writeStroke(const AnnotationStroke& stroke)
{
    QJsonArray points;
    for (const AnnotationPoint& p : stroke.points)
        points.append(QJsonObject{{"x", finite(p.x)}, {"y", finite(p.y)}});
    return QJsonObject{{"colorHex", stroke.colorHex}, {"width", finite(stroke.width)}, {"points", points}};
}

QJsonObject writePhoto(const PhotoRecord& photo)
{
    QJsonObject json{
        {"id", uuidText(photo.id)},
        {"fileRef", photo.fileRef},
        {"crop", QJsonObject{{"x", finite(photo.crop.x)},
                             {"y", finite(photo.crop.y)},
                             {"width", finite(photo.crop.width)},
                             {"height", finite(photo.crop.height)}}},
        {"rotationQuarterTurns", photo.rotationQuarterTurns},
        {"flippedHorizontally", photo.flippedHorizontally},
        {"flippedVertically", photo.flippedVertically},
        {"exifStripped", photo.exifStripped},
        {"annotations", encodeAnnotations(photo.annotations)},
    };
    // The key is left out rather than written as null, because readPhoto takes only an absent key
    // to mean no slot.
    if (photo.slot)
        json.insert(QStringLiteral("slot"), rawValue(*photo.slot));
    return json;
}

} // namespace

QByteArray encode(const QList<PhotoRecord>& photos)
{
    QJsonArray array;
    for (const PhotoRecord& photo : photos)
        array.append(writePhoto(photo));
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<PhotoRecord>> decode(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Valid JSON with an object at the top is refused too. The text "[]" passes and gives an empty
    // list, which callers can tell apart from nullopt.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    try {
        QList<PhotoRecord> photos;
        for (const QJsonValue& value : document.array())
            photos.append(readPhoto(object(value)));
        return photos;
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

QJsonArray encodeAnnotations(const QList<AnnotationStroke>& strokes)
{
    QJsonArray array;
    for (const AnnotationStroke& stroke : strokes)
        array.append(writeStroke(stroke));
    return array;
}

std::optional<QList<AnnotationStroke>> decodeAnnotations(const QJsonArray& strokes)
{
    try {
        QList<AnnotationStroke> annotations;
        // Uses the same stroke reader as readPhoto, so strokes are accepted on their own exactly
        // when they would be inside a photo.
        for (const QJsonValue& stroke : strokes)
            annotations.append(readStroke(object(stroke)));
        return annotations;
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

} // namespace calipra::PhotoListJson
