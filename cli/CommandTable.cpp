/*
 * Pairs each command word with its help text and the function that runs it, and finds a row by its
 * name. One source serves both programs: CALIPRA_LIBRARY_PROGRAM decides whether a row wrapped in
 * inLibraryProgram carries its function or null, while names and texts stay the same, so either
 * build can list and explain every command. A caller of cliCommand therefore has two cases to tell
 * apart: no result means an unknown name, and a result whose `run` is null means a known command
 * that this program cannot run itself.
 */
#include "CliCommand.h"

#include "commands/AnalysisCommands.h"
#include "commands/BackupCommands.h"
#include "commands/CatalogueCommands.h"
#include "commands/CheckCommands.h"
#include "commands/ClinicCommands.h"
#include "commands/ExportCommands.h"
#include "commands/IntakeCommands.h"
#include "commands/PatientCommands.h"
#include "commands/PhotoCommands.h"
#include "commands/PhotoImportCommands.h"
#include "commands/SortEvalCommands.h"
#include "commands/StageCommands.h"
#include "commands/VisionCommands.h"

// calipra-cli runs the commands that need only the photo codecs; it hands the others to the library
// program, whose copy of this table is the only one that holds them.
#ifdef CALIPRA_LIBRARY_PROGRAM
#define inLibraryProgram(run) run
#else
// The preprocessor drops the argument, so a wrapped function's name never reaches the compiler and
// this build needs no definition of it when linking. Here runClinics becomes nullptr, while
// runStrip, written without the wrapper, is kept in both programs. A new command that opens the
// library must be wrapped, or calipra-cli would have to link the code behind it.
#define inLibraryProgram(run) nullptr
#endif

// The list is built on the first call and shared by later ones, so the reference stays good for
// callers that keep it while the program runs.
const QList<CliCommand>& cliCommands()
{
    // Rows are filled by position: name, arguments, summary, run, usage. A row with four values
    // leaves usage null, and fullUsage() then falls back to the brief: "strip" gives "IN OUT",
    // while "clinics" gives its longer fifth value. The fields are bare pointers, so a row must be
    // given string literals, as a temporary's text would be gone by the time it is read.
    // Neighbouring literals are joined without a separator, which is why a piece that continues on
    // the next line ends or begins with a space.
    static const QList<CliCommand> commands{
        {"slots", "", "the slot catalogue as JSON", runSlots},
        {"templates", "", "the built-in photo templates as JSON", runTemplates},
        {"clinics", "list|add|rename|use|delete|logo ...", "the clinics and the active clinic's logo",
         inLibraryProgram(runClinics),
         "list [--json] | add NAME | rename NAME | use NAME | delete NAME | logo FILE | logo --remove"},
        {"patients", "list|add|edit|trash|restore|purge|...", "the patients of the active clinic and its trash",
         inLibraryProgram(runPatients),
         "list [--json] [--trash] | add [CODE] | edit CODE [--code NEW] [--name TEXT] [--notes TEXT] "
         "[--dob YYYY-MM-DD|--no-dob] | trash CODE... | restore CODE | purge CODE | empty-trash | group NAME CODE..."},
        {"stages", "list|add|rename|delete CODE ...", "a patient's stages", inLibraryProgram(runStages),
         "list CODE [--json] | add CODE | rename CODE OLD NEW | delete CODE STAGE"},
        {"export", "KIND CODE [--stage S] -o FILE | batch(-all) DIR ...",
         "records, sheets, reports, decks, comparisons, images, DICOM photographs and batches",
         inLibraryProgram(runExport),
         "abo|sheet-png|sheet-pdf|report|slides|print-pdf CODE [--stage S] -o FILE | images|dicom CODE [--stage S] -o "
         "DIR"
         " | before-after CODE A B -o FILE"
         " | batch-all DIR | batch DIR CODE... [--anonymise] [--landscape] [--no-branding] [--paper A4|Letter]"},
        {"progress", "[--json]", "filled photo slots and completeness per patient", inLibraryProgram(runProgress)},
        {"strip", "IN OUT", "write IN's image to OUT without its metadata", runStrip},
        {"bake", "FILE QUARTER_TURNS [--flip-h] [--flip-v]", "mirror, then turn FILE clockwise, in place", runBake},
        {"quality", "FILE", "blur, darkness and overexposure of a photo as JSON", runQuality},
        {"plan", "DIR", "the patient groups a folder import would make, as JSON", runPlan},
        {"faces", "FILE", "the faces in a photo as JSON", inLibraryProgram(runFaces)},
        {"classify", "FILE", "slot scores for a photo as JSON", inLibraryProgram(runClassify)},
        {"anonymise", "IN OUT", "a JPEG copy of a photo with the eyes barred", inLibraryProgram(runAnonymise)},
        {"sort-eval", "DIR [--learn] [--transformed] [--json]",
         "how well auto-sort places photos named or foldered by their slots, one sub-folder per patient; "
         "--learn: each patient sorted with the others filed as examples; --transformed: with each photo's "
         "mirrored, turned, cropped and re-exposed copies",
         inLibraryProgram(runSortEval)},
        {"backup", "OUT [--passphrase-file FILE] | --scheduled",
         "an encrypted backup of the library; the passphrase is the first line of FILE or stdin; --scheduled: "
         "into the folder the settings name, with the keyring's passphrase, rotating older ones",
         inLibraryProgram(runBackup)},
        {"restore", "IN [--passphrase-file FILE]", "replaces the library by an encrypted backup (passphrase as above)",
         inLibraryProgram(runRestore)},
        {"verify", "IN [--passphrase-file FILE]",
         "decrypts a backup and checks every member and its database, without touching the library (passphrase as "
         "above)",
         inLibraryProgram(runVerify)},
        {"import", "CODE FILE --slot SLOT [--stage S]", "a photo into a slot of a patient's series",
         inLibraryProgram(runImport)},
        {"autosort", "CODE FILE... [--stage S]", "photos into their best free slots, the rest into the Unsorted tray",
         inLibraryProgram(runAutoSort)},
        {"import-folder", "DIR", "one sub-folder per patient code into stage T0", inLibraryProgram(runImportFolder)},
        {"series", "CODE [--stage S] [--json]", "the photos of a patient's series", inLibraryProgram(runSeries)},
        {"photo", "CODE SLOT|--unsorted ID [--stage S] ACTION",
         "turn, mirror, crop, annotate, anonymise, move, place or remove a photo", inLibraryProgram(runPhoto),
         "CODE SLOT [--stage S] rotate N|flip|flip-vertical|crop X Y W H|recrop [RATIO]|anonymise|"
         "annotate STROKES_JSON|move TARGET|remove | CODE --unsorted ID [--stage S] assign SLOT|remove"},
        {"thumbnail", "CODE SLOT OUT [--max PX] [--stage S]", "a slot's finished photo as a PNG or JPEG",
         inLibraryProgram(runThumbnail)},
        {"check", "[--repair] [--remove-missing]",
         "database integrity, damaged photo lists, records without a file and files without a record; "
         "--repair salvages those lists and moves those files out of the library, --remove-missing drops "
         "those records",
         inLibraryProgram(runCheck)},
    };
    return commands;
}

// Returns a copy of the row. Its text pointers still lead to the literals in the table, so the
// copy may be kept as freely as the row itself.
std::optional<CliCommand> cliCommand(const QString& name)
{
    // The first match wins, so a second row with the same name would be listed by --help but never
    // found here.
    for (const CliCommand& command : cliCommands()) {
        // The whole name must match, case included: neither "Backup" nor "back" finds "backup".
        if (name == QLatin1String(command.name))
            return command;
    }
    // An empty name ends here too. Nothing is printed, so telling the user is left to the caller.
    return std::nullopt;
}
