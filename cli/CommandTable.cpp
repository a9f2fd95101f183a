#include "CliCommand.h"

#include "commands/CatalogueCommands.h"

const QList<CliCommand>& cliCommands()
{
    static const QList<CliCommand> commands{
        {"slots", "", "the slot catalogue as JSON", runSlots},
        {"templates", "", "the built-in photo templates as JSON", runTemplates},
    };
    return commands;
}
