/*
 * Prints the built-in catalogues, photo slots and photo templates, as JSON arrays. Both commands
 * refuse any argument.
 */
#include "commands/CatalogueCommands.h"

#include "CliOutput.h"

#include "CalipraKit/Slots/ABOSlot.h"
#include "CalipraKit/Templates/PhotoTemplate.h"

using namespace calipra;

int runSlots(const QStringList& arguments)
{
    if (!arguments.isEmpty())
        return usageError("slots");
    QJsonArray catalogue;
    // Entries follow the order of allCases(). The rawValue is the identifier that
    // ABOSlots::fromRawValue() reads back.
    for (const ABOSlot slot : ABOSlots::allCases()) {
        catalogue.append(QJsonObject{
            {"rawValue", rawValue(slot)},
            {"displayName", displayName(slot)},
            {"region", rawValue(region(slot))},
            {"aspectRatio", aspectRatio(slot)},
            {"defaultFlippedVertically", defaultFlippedVertically(slot)},
        });
    }
    printJson(catalogue);
    return ExitOk;
}

int runTemplates(const QStringList& arguments)
{
    if (!arguments.isEmpty())
        return usageError("templates");
    QJsonArray templates;
    // Each template writes its own JSON, so a change of its fields belongs in PhotoTemplate.
    for (const PhotoTemplate& photoTemplate : PhotoTemplate::builtIn())
        templates.append(photoTemplate.toJson());
    printJson(templates);
    return ExitOk;
}
