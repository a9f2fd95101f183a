/*
 * Supplies two built-in photo templates, tells which slots of a template are still unfilled, and
 * converts templates to and from JSON. One template is generated from the slot catalogue, the
 * other spells out its own slots. Slot identifiers link the parts: callers pass the filled ones as
 * a set and JSON stores them, so changing one breaks the match with data already saved.
 */
#include "CalipraKit/Templates/PhotoTemplate.h"

#include "CalipraKit/Slots/ABOSlot.h"

#include <QJsonArray>

namespace calipra {

const PhotoTemplate& PhotoTemplate::abo()
{
    // Slot identifiers are the catalogue's raw values. The names come from displayName rather than
    // localizedName, so the cached template does not depend on the language in use at the first
    // call.
    static const PhotoTemplate aboTemplate = [] {
        PhotoTemplate t{QStringLiteral("abo"), QStringLiteral("ABO (8 photos)"), {}};
        for (const ABOSlot slot : ABOSlots::allCases())
            t.slots.append(SlotSpec{rawValue(slot), displayName(slot), region(slot), aspectRatio(slot)});
        return t;
    }();
    return aboTemplate;
}

// These identifiers differ from the catalogue's raw values, so ABOSlots::fromRawValue finds none
// of them.
const PhotoTemplate& PhotoTemplate::bos()
{
    constexpr double extraoral = 0.8;
    constexpr double intraoral = 4.0 / 3.0;
    static const PhotoTemplate bosTemplate{
        QStringLiteral("bos"),
        QStringLiteral("BOS"),
        {
            {QStringLiteral("eo_frontal_rest"), QStringLiteral("Frontal (rest)"), ABORegion::extraoral, extraoral},
            {QStringLiteral("eo_frontal_smiling"), QStringLiteral("Frontal (smiling)"), ABORegion::extraoral,
             extraoral},
            {QStringLiteral("eo_profile_right"), QStringLiteral("Profile (right)"), ABORegion::extraoral, extraoral},
            {QStringLiteral("eo_profile_left"), QStringLiteral("Profile (left)"), ABORegion::extraoral, extraoral},
            {QStringLiteral("eo_three_quarter"), QStringLiteral("3/4 (smiling)"), ABORegion::extraoral, extraoral},
            {QStringLiteral("io_frontal"), QStringLiteral("Intraoral frontal"), ABORegion::intraoral, intraoral},
            {QStringLiteral("io_buccal_right"), QStringLiteral("Buccal (right)"), ABORegion::intraoral, intraoral},
            {QStringLiteral("io_buccal_left"), QStringLiteral("Buccal (left)"), ABORegion::intraoral, intraoral},
            {QStringLiteral("io_occlusal_upper"), QStringLiteral("Occlusal (upper)"), ABORegion::intraoral, intraoral},
            {QStringLiteral("io_occlusal_lower"), QStringLiteral("Occlusal (lower)"), ABORegion::intraoral, intraoral},
        }};
    return bosTemplate;
}

const QList<PhotoTemplate>& PhotoTemplate::builtIn()
{
    // Calling the two functions here builds their templates first, so no order between static
    // objects has to be arranged.
    static const QList<PhotoTemplate> all{abo(), bos()};
    return all;
}

// Keeps the template's order and ignores identifiers it does not know: for slots a, b, c and the
// filled set {a, c, x} the result is b.
QList<SlotSpec> PhotoTemplate::missing(const QSet<QString>& filledSlotIDs) const
{
    QList<SlotSpec> result;
    for (const SlotSpec& slot : slots) {
        if (!filledSlotIDs.contains(slot.id))
            result.append(slot);
    }
    return result;
}

// A template without slots is complete for any set.
bool PhotoTemplate::isComplete(const QSet<QString>& filledSlotIDs) const
{
    return missing(filledSlotIDs).isEmpty();
}

// The region is written as text, so reordering the enumeration does not change the meaning of
// saved templates.
QJsonObject toJson(const SlotSpec& slot)
{
    return QJsonObject{
        {"id", slot.id}, {"name", slot.name}, {"region", rawValue(slot.region)}, {"aspectRatio", slot.aspectRatio}};
}

std::optional<SlotSpec> slotSpecFromJson(const QJsonObject& json)
{
    const QJsonValue id = json.value(QLatin1String("id"));
    const QJsonValue name = json.value(QLatin1String("name"));
    const QJsonValue regionText = json.value(QLatin1String("region"));
    const QJsonValue aspect = json.value(QLatin1String("aspectRatio"));
    // Checked before converting, because QJsonValue's conversions quietly return defaults: a
    // missing aspectRatio would otherwise become 0. An absent key is undefined and fails here too.
    if (!id.isString() || !name.isString() || !regionText.isString() || !aspect.isDouble())
        return std::nullopt;
    // The match is exact, so "Intraoral" with a capital is refused.
    const std::optional<ABORegion> slotRegion = regionFromRawValue(regionText.toString());
    if (!slotRegion)
        return std::nullopt;
    return SlotSpec{id.toString(), name.toString(), *slotRegion, aspect.toDouble()};
}

QJsonObject PhotoTemplate::toJson() const
{
    QJsonArray slotArray;
    // The free function needs its namespace here, since the member of the same name hides it.
    for (const SlotSpec& slot : slots)
        slotArray.append(calipra::toJson(slot));
    return QJsonObject{{"id", id}, {"name", name}, {"slots", slotArray}};
}

std::optional<PhotoTemplate> PhotoTemplate::fromJson(const QJsonObject& json)
{
    const QJsonValue id = json.value(QLatin1String("id"));
    const QJsonValue name = json.value(QLatin1String("name"));
    const QJsonValue slotArray = json.value(QLatin1String("slots"));
    if (!id.isString() || !name.isString() || !slotArray.isArray())
        return std::nullopt;
    PhotoTemplate result{id.toString(), name.toString(), {}};
    // One bad slot rejects the whole template, so a caller never gets a shortened one. An empty
    // array is accepted.
    for (const QJsonValue& slotValue : slotArray.toArray()) {
        if (!slotValue.isObject())
            return std::nullopt;
        const std::optional<SlotSpec> slot = slotSpecFromJson(slotValue.toObject());
        if (!slot)
            return std::nullopt;
        result.slots.append(*slot);
    }
    return result;
}

} // namespace calipra
