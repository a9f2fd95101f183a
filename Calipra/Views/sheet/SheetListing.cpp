/*
 * Builds the variant maps from which QML shows the sheet's sections, its photographic slots and
 * the menu for moving a photo. The functions are static and keep no state; only moveTargets looks
 * at a model, to tell filled slots from empty ones.
 */
#include "Calipra/Views/sheet/SheetListing.h"

#include "CalipraKit/Slots/ABOSlot.h"

namespace calipra {
namespace {

QVariantMap slotEntry(ABOSlot slot)
{
    return QVariantMap{{QStringLiteral("slot"), rawValue(slot)}, {QStringLiteral("name"), localizedName(slot)}};
}

QString regionTitle(ABORegion region)
{
    switch (region) {
    case ABORegion::extraoral:
        return SheetListing::tr("Extraoral");
    case ABORegion::intraoral:
        return SheetListing::tr("Intraoral");
    case ABORegion::radiograph:
        return SheetListing::tr("X-Ray");
    }
    // Reached only by a value outside the enumeration. With no default case above, the compiler
    // can warn when a new region is not handled.
    return {};
}

} // namespace

SheetListing::SheetListing(QObject* parent)
    : QObject(parent)
{
}

QVariantList SheetListing::sections()
{
    QVariantList result;
    for (const ABORegion shown : {ABORegion::extraoral, ABORegion::intraoral, ABORegion::radiograph})
        result.append(
            QVariantMap{{QStringLiteral("title"), regionTitle(shown)}, {QStringLiteral("region"), rawValue(shown)}});
    return result;
}

QVariantList SheetListing::photoSlots()
{
    QVariantList result;
    for (const ABOSlot slot : ABOSlots::photoSlots())
        result.append(slotEntry(slot));
    return result;
}

QVariantList SheetListing::moveTargets(AppModel* model, const QString& from)
{
    QVariantList result;
    // The conditional yields a temporary optional, which this reference keeps alive until the
    // function returns. Without a model or a series, every target counts as empty.
    const std::optional<Series>& series = model ? model->session().series() : std::nullopt;
    for (const ABOSlot slot : ABOSlots::allCases()) {
        // The photo's own slot is no target. If `from` names no slot, nothing is skipped and all
        // slots are listed.
        if (rawValue(slot) == from)
            continue;
        const bool filled = series && series->photo(slot);
        QVariantMap entry = slotEntry(slot);
        entry.insert(QStringLiteral("filled"), filled);
        entry.insert(QStringLiteral("text"), filled ? tr("%1 (swap)").arg(localizedName(slot)) : localizedName(slot));
        result.append(entry);
    }
    return result;
}

} // namespace calipra
