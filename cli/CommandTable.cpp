#include "CliCommand.h"

#include "commands/AnalysisCommands.h"
#include "commands/CatalogueCommands.h"
#include "commands/ClinicCommands.h"
#include "commands/PatientCommands.h"
#include "commands/StageCommands.h"

const QList<CliCommand>& cliCommands()
{
    static const QList<CliCommand> commands{
        {"slots", "", "the slot catalogue as JSON", runSlots},
        {"templates", "", "the built-in photo templates as JSON", runTemplates},
        {"clinics", "list|add|rename|use|delete|logo ...", "the clinics and the active clinic's logo", runClinics},
        {"patients", "list|add|edit|trash|restore|purge|...", "the patients of the active clinic and its trash",
         runPatients},
        {"stages", "list|add|rename|delete CODE ...", "a patient's stages", runStages},
        {"progress", "[--json]", "filled photo slots and completeness per patient", runProgress},
        {"quality", "FILE", "blur, darkness and overexposure of a photo as JSON", runQuality},
        {"plan", "DIR", "the patient groups a folder import would make, as JSON", runPlan},
    };
    return commands;
}
