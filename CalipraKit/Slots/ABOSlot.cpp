/*
 * Answers questions about slots from one constant table whose rows stand in the order of the
 * enumeration. Lookups turn the slot into a row index, while both slot lists are built from the
 * same table on first use and shared from then on. Parsing searches those rows too, so a new slot
 * needs its enumerator and its row at the same position.
 */
#include "CalipraKit/Slots/ABOSlot.h"

#include <QCoreApplication>

#include <array>

namespace calipra {
namespace {

struct SlotFacts {
    const char* rawValue;
    const char* displayName;
    ABORegion region;
    double aspectRatio;
    bool defaultFlippedVertically;
};

constexpr double kExtraoral = 0.8;
constexpr double kIntraoral = 4.0 / 3.0;

// Indexed by the enumeration's value; QT_TRANSLATE_NOOP lets lupdate find the names.
constexpr std::array<SlotFacts, 12> kFacts{{
    {"frontalRest", QT_TRANSLATE_NOOP("ABOSlot", "Frontal (rest)"), ABORegion::extraoral, kExtraoral, false},
    {"frontalSmiling", QT_TRANSLATE_NOOP("ABOSlot", "Frontal (smiling)"), ABORegion::extraoral, kExtraoral, false},
    {"profileRight", QT_TRANSLATE_NOOP("ABOSlot", "Profile (right)"), ABORegion::extraoral, kExtraoral, false},
    {"profileLeft", QT_TRANSLATE_NOOP("ABOSlot", "Profile (left)"), ABORegion::extraoral, kExtraoral, false},
    {"intraoralFrontal", QT_TRANSLATE_NOOP("ABOSlot", "Intraoral frontal"), ABORegion::intraoral, kIntraoral, false},
    {"intraoralOpenBite", QT_TRANSLATE_NOOP("ABOSlot", "Intraoral open bite"), ABORegion::intraoral, kIntraoral, false},
    {"buccalRight", QT_TRANSLATE_NOOP("ABOSlot", "Buccal right"), ABORegion::intraoral, kIntraoral, false},
    {"buccalLeft", QT_TRANSLATE_NOOP("ABOSlot", "Buccal left"), ABORegion::intraoral, kIntraoral, false},
    {"occlusalUpper", QT_TRANSLATE_NOOP("ABOSlot", "Occlusal upper"), ABORegion::intraoral, kIntraoral, true},
    {"occlusalLower", QT_TRANSLATE_NOOP("ABOSlot", "Occlusal lower"), ABORegion::intraoral, kIntraoral, true},
    {"panoramic", QT_TRANSLATE_NOOP("ABOSlot", "Panoramic"), ABORegion::radiograph, 2.2, false},
    {"ceph", QT_TRANSLATE_NOOP("ABOSlot", "Cephalometric"), ABORegion::radiograph, 1.0, false},
}};

// A value outside the enumeration, such as a cast integer of 12, makes at() throw
// std::out_of_range instead of reading past the table.
const SlotFacts& facts(ABOSlot slot)
{
    return kFacts.at(static_cast<std::size_t>(slot));
}

} // namespace

QString rawValue(ABORegion region)
{
    switch (region) {
    case ABORegion::extraoral:
        return QStringLiteral("extraoral");
    case ABORegion::intraoral:
        return QStringLiteral("intraoral");
    case ABORegion::radiograph:
        return QStringLiteral("radiograph");
    }
    // Reached only by a value that is none of the enumerators; it gives a null string.
    return {};
}

// Compares against rawValue, so the spellings live in one place. A new region must join this list
// too, or its text will not parse.
std::optional<ABORegion> regionFromRawValue(const QString& text)
{
    for (const ABORegion region : {ABORegion::extraoral, ABORegion::intraoral, ABORegion::radiograph}) {
        if (rawValue(region) == text)
            return region;
    }
    return std::nullopt;
}

namespace ABOSlots {

// Built once, on the first call, and kept until the program ends, so callers may hold the
// reference.
const QList<ABOSlot>& allCases()
{
    static const QList<ABOSlot> slots = [] {
        QList<ABOSlot> all;
        for (std::size_t i = 0; i < kFacts.size(); ++i)
            all.append(static_cast<ABOSlot>(i));
        return all;
    }();
    return slots;
}

const QList<ABOSlot>& photoSlots()
{
    static const QList<ABOSlot> slots = [] {
        QList<ABOSlot> photographic;
        for (const ABOSlot slot : allCases()) {
            // Drops panoramic and ceph, which leaves ten of the twelve rows.
            if (region(slot) != ABORegion::radiograph)
                photographic.append(slot);
        }
        return photographic;
    }();
    return slots;
}

std::optional<ABOSlot> fromRawValue(const QString& text)
{
    for (const ABOSlot slot : allCases()) {
        if (text == QLatin1String(facts(slot).rawValue))
            return slot;
    }
    return std::nullopt;
}

} // namespace ABOSlots

QString rawValue(ABOSlot slot)
{
    return QString::fromLatin1(facts(slot).rawValue);
}

QString displayName(ABOSlot slot)
{
    return QString::fromLatin1(facts(slot).displayName);
}

QString localizedName(ABOSlot slot)
{
    // The context must stay the one given to QT_TRANSLATE_NOOP in the table, or the lookup finds
    // no translation.
    return QCoreApplication::translate("ABOSlot", facts(slot).displayName);
}

ABORegion region(ABOSlot slot)
{
    return facts(slot).region;
}

double aspectRatio(ABOSlot slot)
{
    return facts(slot).aspectRatio;
}

int defaultRotationQuarterTurns(ABOSlot /*slot*/)
{
    return 0;
}

bool defaultFlippedVertically(ABOSlot slot)
{
    return facts(slot).defaultFlippedVertically;
}

} // namespace calipra
