/*
 * Pins the facts of the slot catalogue and the behaviour of the two built-in photo templates.
 * Slots are turned into their raw string values, which is the form in which a template is told
 * what is already present; it answers with the specs still missing, in its own order. The JSON
 * tests check that a template survives being written and read back, and that a faulty one is
 * rejected.
 */
#include "CalipraKit/Slots/ABOSlot.h"
#include "CalipraKit/Templates/PhotoTemplate.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace calipra {
namespace {

// Gives the set of identifiers that missing() and isComplete() take; being a set, it ignores order
// and duplicates.
QSet<QString> rawValues(const QList<ABOSlot>& slots)
{
    QSet<QString> values;
    for (const ABOSlot slot : slots)
        values.insert(rawValue(slot));
    return values;
}

TEST(ABOSlotCatalogue, FactsThatDifferBetweenSlots)
{
    ASSERT_EQ(ABOSlots::allCases().size(), 12);
    EXPECT_EQ(ABOSlots::photoSlots().size(), 10);
    EXPECT_FALSE(ABOSlots::photoSlots().contains(ABOSlot::panoramic));
    EXPECT_FALSE(ABOSlots::photoSlots().contains(ABOSlot::ceph));
    EXPECT_DOUBLE_EQ(aspectRatio(ABOSlot::ceph), 1.0);
    EXPECT_DOUBLE_EQ(aspectRatio(ABOSlot::panoramic), 2.2);
    EXPECT_DOUBLE_EQ(aspectRatio(ABOSlot::buccalLeft), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(aspectRatio(ABOSlot::profileLeft), 0.8);
    for (const ABOSlot slot : ABOSlots::allCases()) {
        const bool occlusal = slot == ABOSlot::occlusalUpper || slot == ABOSlot::occlusalLower;
        // Only the two occlusal slots start flipped vertically; the loop also proves that every
        // raw value leads back to its own slot.
        EXPECT_EQ(defaultFlippedVertically(slot), occlusal) << rawValue(slot).toStdString();
        EXPECT_EQ(ABOSlots::fromRawValue(rawValue(slot)), slot);
    }
    EXPECT_EQ(region(ABOSlot::intraoralOpenBite), ABORegion::intraoral);
}

TEST(ABOSlotCatalogue, RawValuesMatchExactly)
{
    // The lookup is case sensitive, and an unknown or empty value gives no slot instead of a
    // default one.
    EXPECT_FALSE(ABOSlots::fromRawValue("FrontalRest").has_value());
    EXPECT_FALSE(ABOSlots::fromRawValue("").has_value());
    EXPECT_EQ(ABOSlots::fromRawValue("frontalRest"), ABOSlot::frontalRest);
}

TEST(ABOSlotCatalogue, LocalizedNameFallsBackToTheDisplayName)
{
    EXPECT_EQ(localizedName(ABOSlot::ceph), "Cephalometric");
}

TEST(PhotoTemplates, AboNeedsTheRadiographsToBeComplete)
{
    const PhotoTemplate& abo = PhotoTemplate::abo();
    EXPECT_EQ(abo.missing({}).size(), 12);
    // With all ten photo slots filled, only the two radiographs remain out of twelve.
    const QList<SlotSpec> missing = abo.missing(rawValues(ABOSlots::photoSlots()));
    ASSERT_EQ(missing.size(), 2);
    EXPECT_EQ(missing[0].id, "panoramic");
    EXPECT_EQ(missing[1], (SlotSpec{"ceph", "Cephalometric", ABORegion::radiograph, 1.0}));
    EXPECT_TRUE(abo.isComplete(rawValues(ABOSlots::allCases())));
}

TEST(PhotoTemplates, BosIdentifiersAreItsOwn)
{
    const PhotoTemplate& bos = PhotoTemplate::bos();
    // Only the first identifier belongs to this template. The ABO value and the unknown one are
    // ignored, so they neither fill a slot nor cause an error.
    const QList<SlotSpec> missing = bos.missing({"eo_frontal_rest", "frontalRest", "unknown"});
    ASSERT_EQ(missing.size(), 9);
    EXPECT_EQ(missing.first().id, "eo_frontal_smiling");
    EXPECT_EQ(missing.last().id, "io_occlusal_lower");
    EXPECT_FALSE(bos.isComplete(rawValues(ABOSlots::allCases())));
    EXPECT_EQ(PhotoTemplate::builtIn(), (QList<PhotoTemplate>{PhotoTemplate::abo(), bos}));
}

TEST(PhotoTemplates, JsonRoundTripAndRejections)
{
    for (const PhotoTemplate& builtIn : PhotoTemplate::builtIn())
        EXPECT_EQ(PhotoTemplate::fromJson(builtIn.toJson()), builtIn);

    QJsonObject withoutSlots = PhotoTemplate::bos().toJson();
    withoutSlots.remove("slots");
    EXPECT_FALSE(PhotoTemplate::fromJson(withoutSlots).has_value());

    QJsonObject badRegion = PhotoTemplate::bos().toJson();
    QJsonArray slots = badRegion["slots"].toArray();
    // Qt's JSON values are copies, so the changed slot has to be put back into the array, and the
    // array into the object.
    QJsonObject first = slots[0].toObject();
    first["region"] = "Extraoral";
    slots[0] = first;
    badRegion["slots"] = slots;
    // One slot with an unrecognised region rejects the whole template; the slot is not quietly
    // skipped.
    EXPECT_FALSE(PhotoTemplate::fromJson(badRegion).has_value());
}

} // namespace
} // namespace calipra
