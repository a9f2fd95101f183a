#pragma once

#include <QString>
#include <QStringList>

namespace calipra {

class ExportsController;

// What an export is made from, which decides what it asks for before it writes.
enum class ExportScope {
    series, // the series on screen
    patient, // every stage of the selected patient
    twoStages, // two stages of the selected patient side by side
    selectedPatients, // a batch into a folder, of the patients selected
    allPatients, // a batch into a folder, of every listed patient
};

// One kind of export, as the command line, the Export menu and the save question know it.
struct ExportKind {
    // The command line's word for it.
    const char* name;
    // The file proposed and the filter of the save question; none for a kind written into a folder.
    const char* extension;
    // What the proposed file name adds after the code and stage(s), before the extension.
    const char* nameSuffix;
    // The save or folder question's title, in the ExportKinds translation context.
    const char* title;
    // The Export menu's item, in ExportMenu's translation context; none for a kind offered elsewhere.
    const char* menuText;
    // A menu item that opens a new group of the menu has a separator above it.
    bool startsMenuGroup;
    ExportScope scope;
    // Sent to the printer, whose dialog chooses where, rather than written to a file.
    bool printed;
    // Asks for the destination and writes the export; stages are the two compared for twoStages.
    void (*start)(ExportsController& exports, const QStringList& stages);

    [[nodiscard]] QString translatedTitle() const;
    [[nodiscard]] QString translatedMenuText() const;
    // The file name the save question proposes, from the patient's code and the stage(s) exported.
    [[nodiscard]] QString proposedName(const QString& code, const QStringList& stages) const;
    // The save question's filters: the extension, and for JPEG its other spelling after it.
    [[nodiscard]] QStringList fileFilters() const;
};

} // namespace calipra
