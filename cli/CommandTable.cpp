#include "CliCommand.h"

#include "commands/CatalogueCommands.h"
#include "commands/IntakeCommands.h"

const QList<CliCommand>& cliCommands()
{
    static const QList<CliCommand> commands{
        {"slots", "", "the slot catalogue as JSON", runSlots},
        {"templates", "", "the built-in photo templates as JSON", runTemplates},
        {"strip", "IN OUT", "write IN's image to OUT without its metadata", runStrip},
        {"bake", "FILE QUARTER_TURNS [--flip-h] [--flip-v]", "mirror, then turn FILE clockwise, in place", runBake},
    };
    return commands;
}
