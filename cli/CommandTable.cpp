#include "CliCommand.h"

#include "commands/AnalysisCommands.h"
#include "commands/CatalogueCommands.h"

const QList<CliCommand>& cliCommands()
{
    static const QList<CliCommand> commands{
        {"slots", "", "the slot catalogue as JSON", runSlots},
        {"templates", "", "the built-in photo templates as JSON", runTemplates},
        {"quality", "FILE", "blur, darkness and overexposure of a photo as JSON", runQuality},
        {"plan", "DIR", "the patient groups a folder import would make, as JSON", runPlan},
    };
    return commands;
}
