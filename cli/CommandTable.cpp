#include "CliCommand.h"

#include "commands/AnalysisCommands.h"
#include "commands/CatalogueCommands.h"
#include "commands/VisionCommands.h"

const QList<CliCommand>& cliCommands()
{
    static const QList<CliCommand> commands{
        {"slots", "", "the slot catalogue as JSON", runSlots},
        {"templates", "", "the built-in photo templates as JSON", runTemplates},
        {"quality", "FILE", "blur, darkness and overexposure of a photo as JSON", runQuality},
        {"plan", "DIR", "the patient groups a folder import would make, as JSON", runPlan},
        {"faces", "FILE", "the faces in a photo as JSON", runFaces},
        {"classify", "FILE", "slot scores for a photo as JSON", runClassify},
        {"anonymise", "IN OUT", "a JPEG copy of a photo with the eyes barred", runAnonymise},
    };
    return commands;
}
