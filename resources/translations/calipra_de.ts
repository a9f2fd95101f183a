<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ABOSlot</name>
    <message>
        <source>Frontal (rest)</source>
        <translation>Frontal (Ruhe)</translation>
    </message>
    <message>
        <source>Frontal (smiling)</source>
        <translation>Frontal (lächelnd)</translation>
    </message>
    <message>
        <source>Profile (right)</source>
        <translation>Profil (rechts)</translation>
    </message>
    <message>
        <source>Profile (left)</source>
        <translation>Profil (links)</translation>
    </message>
    <message>
        <source>Intraoral frontal</source>
        <translation>Intraoral frontal</translation>
    </message>
    <message>
        <source>Intraoral open bite</source>
        <translation>Intraoral offener Biss</translation>
    </message>
    <message>
        <source>Buccal right</source>
        <translation>Bukkal rechts</translation>
    </message>
    <message>
        <source>Buccal left</source>
        <translation>Bukkal links</translation>
    </message>
    <message>
        <source>Occlusal upper</source>
        <translation>Okklusal oben</translation>
    </message>
    <message>
        <source>Occlusal lower</source>
        <translation>Okklusal unten</translation>
    </message>
    <message>
        <source>Panoramic</source>
        <translation>Panoramaaufnahme</translation>
    </message>
    <message>
        <source>Cephalometric</source>
        <translation>Fernröntgen</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Calipra</source>
        <translation>Über Calipra</translation>
    </message>
    <message>
        <source>Calipra %1</source>
        <translation>Calipra %1</translation>
    </message>
    <message>
        <source>Not a medical device · for clinical photo organisation only.
Your photos stay on this computer — nothing is uploaded.</source>
        <translation>Kein Medizinprodukt · nur zur Organisation klinischer Fotos.
Ihre Fotos bleiben auf diesem Computer — nichts wird hochgeladen.</translation>
    </message>
</context>
<context>
    <name>AgeLine</name>
    <message>
        <source>DOB %1 · %2 yrs</source>
        <translation>GD %1 · %2 J.</translation>
    </message>
    <message>
        <source>%1 yrs</source>
        <translation>%1 J.</translation>
    </message>
</context>
<context>
    <name>AlertDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>BackupWarningBar</name>
    <message>
        <source>Back Up Now</source>
        <translation>Jetzt sichern</translation>
    </message>
</context>
<context>
    <name>BeforeAfterExporter</name>
    <message>
        <source>Patient %1   ·   page %2/%3</source>
        <translation>Patient %1   ·   Seite %2/%3</translation>
    </message>
    <message>
        <source>BEFORE · %1</source>
        <translation>VORHER · %1</translation>
    </message>
    <message>
        <source>AFTER · %1</source>
        <translation>NACHHER · %1</translation>
    </message>
</context>
<context>
    <name>ChairsideContent</name>
    <message>
        <source>Need the same view in at least two stages</source>
        <translation>Dieselbe Ansicht wird in mindestens zwei Stufen benötigt</translation>
    </message>
    <message>
        <source>Add photos to T0 and a later stage, then come back.</source>
        <translation>Fügen Sie Fotos zu T0 und einer späteren Stufe hinzu und kommen Sie dann zurück.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Previous photo</source>
        <translation>Vorheriges Foto</translation>
    </message>
    <message>
        <source>Next photo</source>
        <translation>Nächstes Foto</translation>
    </message>
</context>
<context>
    <name>ChairsideSlider</name>
    <message>
        <source>BEFORE</source>
        <translation>VORHER</translation>
    </message>
    <message>
        <source>AFTER</source>
        <translation>NACHHER</translation>
    </message>
    <message>
        <source>Before and after</source>
        <translation>Vorher und nachher</translation>
    </message>
</context>
<context>
    <name>ChairsideTopBar</name>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>ClinicMenu</name>
    <message>
        <source>Add clinic…</source>
        <translation>Praxis hinzufügen …</translation>
    </message>
    <message>
        <source>Rename clinic…</source>
        <translation>Praxis umbenennen …</translation>
    </message>
    <message>
        <source>Delete clinic</source>
        <translation>Praxis löschen</translation>
    </message>
    <message>
        <source>Clinic: %1</source>
        <translation>Praxis: %1</translation>
    </message>
</context>
<context>
    <name>CompareContent</name>
    <message>
        <source>Stages</source>
        <translation>Stufen</translation>
    </message>
    <message>
        <source>Photo slots</source>
        <translation>Fotofelder</translation>
    </message>
    <message>
        <source>Compare — </source>
        <translation>Vergleich — </translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Before/after:</source>
        <translation>Vorher/Nachher:</translation>
    </message>
    <message>
        <source>Export (branded)…</source>
        <translation>Exportieren (mit Branding)…</translation>
    </message>
    <message>
        <source>No photos yet</source>
        <translation>Noch keine Fotos</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Photos by stage</source>
        <translation>Fotos nach Stufe</translation>
    </message>
</context>
<context>
    <name>ComparePhotoView</name>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CropEditorView</name>
    <message>
        <source>Crop — %1</source>
        <translation>Zuschneiden — %1</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Ganz</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
</context>
<context>
    <name>CropMenu</name>
    <message>
        <source>Custom… (manual)</source>
        <translation>Eigener… (manuell)</translation>
    </message>
    <message>
        <source>Slot preset</source>
        <translation>Vorgabe des Feldes</translation>
    </message>
    <message>
        <source>Original (no crop)</source>
        <translation>Original (kein Zuschnitt)</translation>
    </message>
    <message>
        <source>Square 1:1</source>
        <translation>Quadrat 1:1</translation>
    </message>
    <message>
        <source>5:16 tall strip</source>
        <translation>5:16 hoher Streifen</translation>
    </message>
    <message>
        <source>4:3 landscape</source>
        <translation>4:3 quer</translation>
    </message>
    <message>
        <source>3:4 portrait</source>
        <translation>3:4 hoch</translation>
    </message>
    <message>
        <source>4:5 portrait</source>
        <translation>4:5 hoch</translation>
    </message>
    <message>
        <source>5:4 landscape</source>
        <translation>5:4 quer</translation>
    </message>
    <message>
        <source>3:2 landscape</source>
        <translation>3:2 quer</translation>
    </message>
    <message>
        <source>2:3 portrait</source>
        <translation>2:3 hoch</translation>
    </message>
    <message>
        <source>16:9 wide</source>
        <translation>16:9 breit</translation>
    </message>
    <message>
        <source>9:16 tall</source>
        <translation>9:16 hoch</translation>
    </message>
</context>
<context>
    <name>DateField</name>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
</context>
<context>
    <name>ExportKinds</name>
    <message>
        <source>Export ABO Record</source>
        <translation>ABO-Befund exportieren</translation>
    </message>
    <message>
        <source>Print ABO record</source>
        <translation>ABO-Befund drucken</translation>
    </message>
    <message>
        <source>Export Patient Report</source>
        <translation>Patientenbericht exportieren</translation>
    </message>
    <message>
        <source>Export Photo Sheet</source>
        <translation>Fotobogen exportieren</translation>
    </message>
    <message>
        <source>Export Submission Images</source>
        <translation>Einreichungsbilder exportieren</translation>
    </message>
    <message>
        <source>Export DICOM Photographs</source>
        <translation>DICOM-Fotos exportieren</translation>
    </message>
    <message>
        <source>Export Slides</source>
        <translation>Folien exportieren</translation>
    </message>
    <message>
        <source>Export Before/After</source>
        <translation>Vorher/Nachher exportieren</translation>
    </message>
    <message>
        <source>Export All Series</source>
        <translation>Alle Serien exportieren</translation>
    </message>
    <message>
        <source>Export ABO Records</source>
        <translation>ABO-Befunde exportieren</translation>
    </message>
</context>
<context>
    <name>ExportMenu</name>
    <message>
        <source>ABO case record (JPEG)…</source>
        <translation>ABO-Befundbogen (JPEG)…</translation>
    </message>
    <message>
        <source>Print ABO record…</source>
        <translation>ABO-Befund drucken…</translation>
    </message>
    <message>
        <source>Patient report (PDF)…</source>
        <translation>Patientenbericht (PDF)…</translation>
    </message>
    <message>
        <source>Sheet PDF…</source>
        <translation>Bogen als PDF…</translation>
    </message>
    <message>
        <source>Sheet PNG…</source>
        <translation>Bogen als PNG…</translation>
    </message>
    <message>
        <source>Slides (PDF)…</source>
        <translation>Folien (PDF)…</translation>
    </message>
    <message>
        <source>Batch: all patients…</source>
        <translation>Stapel: alle Patienten…</translation>
    </message>
    <message>
        <source>Encrypted backup…</source>
        <translation>Verschlüsselte Sicherung…</translation>
    </message>
    <message>
        <source>Restore backup…</source>
        <translation>Sicherung wiederherstellen…</translation>
    </message>
    <message>
        <source>Export submission images…</source>
        <translation>Einreichungsbilder exportieren…</translation>
    </message>
    <message>
        <source>DICOM photographs…</source>
        <translation>DICOM-Fotos…</translation>
    </message>
</context>
<context>
    <name>ExportNoteBar</name>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>GroupHeader</name>
    <message>
        <source>Ungrouped</source>
        <translation>Ohne Gruppe</translation>
    </message>
    <message>
        <source>%1 ✓</source>
        <translation>%1 ✓</translation>
    </message>
</context>
<context>
    <name>GuideColourPicker</name>
    <message>
        <source>Empty-slot guide colour</source>
        <translation>Farbe der Platzhalter in leeren Feldern</translation>
    </message>
    <message>
        <source>Pick the tint of the silhouette icons in empty slots.</source>
        <translation>Wählen Sie die Farbe der Umrisse in leeren Feldern.</translation>
    </message>
</context>
<context>
    <name>LibraryLock</name>
    <message>
        <source>The library is locked by %1 on %2 (process %3).</source>
        <translation>Die Bibliothek ist von %1 auf %2 gesperrt (Prozess %3).</translation>
    </message>
    <message>
        <source>The library is locked by another program.</source>
        <translation>Die Bibliothek ist von einem anderen Programm gesperrt.</translation>
    </message>
    <message>
        <source>The library&apos;s folder cannot be written, so it cannot be locked.</source>
        <translation>Der Ordner der Bibliothek ist nicht beschreibbar, daher kann sie nicht gesperrt werden.</translation>
    </message>
    <message>
        <source>The disk is full, so the library cannot be locked.</source>
        <translation>Der Datenträger ist voll, daher kann die Bibliothek nicht gesperrt werden.</translation>
    </message>
    <message>
        <source>The library cannot be locked.</source>
        <translation>Die Bibliothek kann nicht gesperrt werden.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Clinic branding &amp; settings</source>
        <translation>Praxis-Branding &amp; Einstellungen</translation>
    </message>
    <message>
        <source>Exporting…</source>
        <translation>Exportieren …</translation>
    </message>
    <message>
        <source>%1 (read-only)</source>
        <translation>%1 (schreibgeschützt)</translation>
    </message>
    <message>
        <source>Restoring backup…</source>
        <translation>Sicherung wird wiederhergestellt…</translation>
    </message>
    <message>
        <source>Saving backup…</source>
        <translation>Sicherung wird gespeichert…</translation>
    </message>
</context>
<context>
    <name>MainActionBar</name>
    <message>
        <source>Import &amp; auto-sort…</source>
        <translation>Importieren &amp; automatisch sortieren…</translation>
    </message>
    <message>
        <source>Pick several photos — Calipra detects each type and places it in the right slot. Or just drag photos onto the sheet.</source>
        <translation>Mehrere Fotos auswählen — Calipra erkennt jede Aufnahmeart und legt sie in das passende Feld. Oder Fotos einfach auf den Bogen ziehen.</translation>
    </message>
    <message>
        <source>Anonymise faces</source>
        <translation>Gesichter anonymisieren</translation>
    </message>
    <message>
        <source>More actions</source>
        <translation>Weitere Aktionen</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <source>Present</source>
        <translation>Präsentieren</translation>
    </message>
    <message>
        <source>Chairside before/after: a full-screen slider to show the patient their progress</source>
        <translation>Vorher/Nachher am Behandlungsstuhl: ein Schieberegler im Vollbild zeigt dem Patienten seinen Fortschritt</translation>
    </message>
    <message>
        <source>Select…</source>
        <translation>Auswählen…</translation>
    </message>
    <message>
        <source>Select several photos and rotate/flip them together</source>
        <translation>Mehrere Fotos auswählen und gemeinsam drehen/spiegeln</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
</context>
<context>
    <name>MoveToGroupMenu</name>
    <message>
        <source>New group…</source>
        <translation>Neue Gruppe …</translation>
    </message>
    <message>
        <source>Remove from group</source>
        <translation>Aus Gruppe entfernen</translation>
    </message>
</context>
<context>
    <name>MoveToMenu</name>
    <message>
        <source>Move to</source>
        <translation>Verschieben nach</translation>
    </message>
</context>
<context>
    <name>MultiPatientView</name>
    <message>
        <source>%1 patients selected</source>
        <translation>%1 Patienten ausgewählt</translation>
    </message>
    <message>
        <source>Apply an action to all of them.</source>
        <translation>Eine Aktion auf alle anwenden.</translation>
    </message>
    <message>
        <source>Export ABO records…</source>
        <translation>ABO-Befunde exportieren…</translation>
    </message>
    <message>
        <source>Move to group</source>
        <translation>In Gruppe verschieben</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Aufheben</translation>
    </message>
    <message>
        <source>Tip: Ctrl-click adds or removes a patient · Shift-click selects a range.</source>
        <translation>Tipp: Strg-Klick fügt einen Patienten hinzu oder entfernt ihn · Umschalt-Klick wählt einen Bereich.</translation>
    </message>
</context>
<context>
    <name>MultiSelectionBar</name>
    <message>
        <source>Move to</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Aufheben</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>Auswahl löschen</translation>
    </message>
</context>
<context>
    <name>NewPatientRow</name>
    <message>
        <source>New patient code</source>
        <translation>Neuer Patientencode</translation>
    </message>
    <message>
        <source>Add patient</source>
        <translation>Patient hinzufügen</translation>
    </message>
</context>
<context>
    <name>PassphraseDialog</name>
    <message>
        <source>Passphrase</source>
        <translation>Passphrase</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Repeat passphrase</source>
        <translation>Passphrase wiederholen</translation>
    </message>
</context>
<context>
    <name>PatientEditor</name>
    <message>
        <source>Edit patient</source>
        <translation>Patient bearbeiten</translation>
    </message>
    <message>
        <source>Code (anonymised)</source>
        <translation>Code (anonymisiert)</translation>
    </message>
    <message>
        <source>Display name (optional)</source>
        <translation>Anzeigename (optional)</translation>
    </message>
    <message>
        <source>Date of birth</source>
        <translation>Geburtsdatum</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Code keeps the patient anonymised. All data stays on this computer.</source>
        <translation>Der Code hält den Patienten anonym. Alle Daten bleiben auf diesem Computer.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>PatientHeader</name>
    <message>
        <source>Complete series</source>
        <translation>Serie vollständig</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s) to go</source>
        <translation>
            <numerusform>Noch %n Foto</numerusform>
            <numerusform>Noch %n Fotos</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit patient details</source>
        <translation>Patientendaten bearbeiten</translation>
    </message>
    <message>
        <source>Delete patient</source>
        <translation>Patient löschen</translation>
    </message>
    <message>
        <source>Add a treatment stage (T3, T4…)</source>
        <translation>Behandlungsstufe hinzufügen (T3, T4…)</translation>
    </message>
    <message>
        <source>Rename or delete this stage</source>
        <translation>Diese Stufe umbenennen oder löschen</translation>
    </message>
    <message>
        <source>Rename stage…</source>
        <translation>Stufe umbenennen…</translation>
    </message>
    <message>
        <source>Delete stage</source>
        <translation>Stufe löschen</translation>
    </message>
</context>
<context>
    <name>PatientList</name>
    <message>
        <source>Patients</source>
        <translation>Patienten</translation>
    </message>
    <message>
        <source>No patients match</source>
        <translation>Keine passenden Patienten</translation>
    </message>
</context>
<context>
    <name>PatientListHeader</name>
    <message>
        <source>PATIENTS</source>
        <translation>PATIENTEN</translation>
    </message>
    <message>
        <source>%1 selected</source>
        <translation>%1 ausgewählt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Trash (%1)</source>
        <translation>Papierkorb (%1)</translation>
    </message>
</context>
<context>
    <name>PatientReportExporter</name>
    <message>
        <source>%1 — Patient report</source>
        <translation>%1 — Patientenbericht</translation>
    </message>
    <message>
        <source>PATIENT RECORD</source>
        <translation>PATIENTENAKTE</translation>
    </message>
    <message>
        <source>NOTES</source>
        <translation>NOTIZEN</translation>
    </message>
    <message>
        <source>Not a medical device · for clinical photo organisation only.</source>
        <translation>Kein Medizinprodukt · nur zur Organisation klinischer Fotos.</translation>
    </message>
</context>
<context>
    <name>PatientRowMenu</name>
    <message>
        <source>Edit…</source>
        <translation>Bearbeiten …</translation>
    </message>
    <message>
        <source>Move to group</source>
        <translation>In Gruppe verschieben</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>PatientSubtitle</name>
    <message>
        <source>%1 yrs</source>
        <translation>%1 J.</translation>
    </message>
</context>
<context>
    <name>PhotoBatchBar</name>
    <message>
        <source>%1 selected</source>
        <translation>%1 ausgewählt</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Applies to all selected photos</source>
        <translation>Gilt für alle ausgewählten Fotos</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation>Nach links drehen</translation>
    </message>
    <message>
        <source>Rotate right</source>
        <translation>Nach rechts drehen</translation>
    </message>
    <message>
        <source>Rotate 180°</source>
        <translation>Um 180° drehen</translation>
    </message>
    <message>
        <source>Flip horizontal</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip vertical</source>
        <translation>Vertikal spiegeln</translation>
    </message>
</context>
<context>
    <name>PhotoSizeSlider</name>
    <message>
        <source>Photo size</source>
        <translation>Fotogröße</translation>
    </message>
</context>
<context>
    <name>PhotoViewerToolbar</name>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschnitt</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>Transformieren</translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation>Nach links drehen</translation>
    </message>
    <message>
        <source>Rotate right</source>
        <translation>Nach rechts drehen</translation>
    </message>
    <message>
        <source>Flip horizontally</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip vertically</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Annotate</source>
        <translation>Beschriften</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>Zeichnen</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Widerrufen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Anonymise</source>
        <translation>Anonymisieren</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Manual…</source>
        <translation>Manuell…</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message numerus="yes">
        <source>Clear the %n annotation(s) on the %1 photo of %2 (%3)? This can&apos;t be undone.</source>
        <translation>
            <numerusform>Die %n Markierung auf dem Foto „%1“ von %2 (%3) löschen? Das kann nicht rückgängig gemacht werden.</numerusform>
            <numerusform>Die %n Markierungen auf dem Foto „%1“ von %2 (%3) löschen? Das kann nicht rückgängig gemacht werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Clear Annotations</source>
        <translation>Markierungen löschen</translation>
    </message>
</context>
<context>
    <name>QualityReport</name>
    <message>
        <source>looks blurry</source>
        <translation>wirkt unscharf</translation>
    </message>
    <message>
        <source>too dark</source>
        <translation>ist zu dunkel</translation>
    </message>
    <message>
        <source>overexposed</source>
        <translation>ist überbelichtet</translation>
    </message>
    <message>
        <source>This photo %1 — consider retaking.</source>
        <translation>Dieses Foto %1 — besser neu aufnehmen.</translation>
    </message>
</context>
<context>
    <name>QuestionDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>SearchField</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Suche leeren</translation>
    </message>
    <message>
        <source>Search patients</source>
        <translation>Patienten suchen</translation>
    </message>
</context>
<context>
    <name>SecretServiceKeyring</name>
    <message>
        <source>Calipra scheduled backup passphrase</source>
        <translation>Calipra-Passphrase für geplante Sicherungen</translation>
    </message>
</context>
<context>
    <name>SettingsBackups</name>
    <message>
        <source>Time of the daily backup</source>
        <translation>Uhrzeit der täglichen Sicherung</translation>
    </message>
    <message>
        <source>Days to keep a backup of</source>
        <translation>Tage, von denen eine Sicherung bleibt</translation>
    </message>
    <message>
        <source>Weeks to keep a backup of</source>
        <translation>Wochen, von denen eine Sicherung bleibt</translation>
    </message>
    <message>
        <source>Months to keep a backup of</source>
        <translation>Monate, von denen eine Sicherung bleibt</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Sicherungen</translation>
    </message>
    <message>
        <source>Back up the library on a schedule</source>
        <translation>Die Bibliothek nach Zeitplan sichern</translation>
    </message>
    <message>
        <source>No destination folder chosen</source>
        <translation>Kein Zielordner gewählt</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Ordner wählen …</translation>
    </message>
    <message>
        <source>How often</source>
        <translation>Wie oft</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>When the window closes</source>
        <translation>Beim Schließen des Fensters</translation>
    </message>
    <message>
        <source>At</source>
        <translation>Um</translation>
    </message>
    <message>
        <source>Keep the newest backup of the last</source>
        <translation>Die neueste Sicherung behalten der letzten</translation>
    </message>
    <message>
        <source>days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>weeks</source>
        <translation>Wochen</translation>
    </message>
    <message>
        <source>months</source>
        <translation>Monate</translation>
    </message>
    <message>
        <source>Change Passphrase…</source>
        <translation>Passphrase ändern …</translation>
    </message>
    <message>
        <source>Set Passphrase…</source>
        <translation>Passphrase festlegen …</translation>
    </message>
    <message>
        <source>Kept in the desktop keyring.</source>
        <translation>Im Schlüsselbund des Desktops hinterlegt.</translation>
    </message>
    <message>
        <source>No passphrase set yet.</source>
        <translation>Noch keine Passphrase festgelegt.</translation>
    </message>
    <message>
        <source>Back Up Now</source>
        <translation>Jetzt sichern</translation>
    </message>
    <message>
        <source>Other files in the folder are never touched. A failed backup is reported when Calipra next starts.</source>
        <translation>Andere Dateien im Ordner bleiben unberührt. Eine fehlgeschlagene Sicherung wird beim nächsten Start von Calipra gemeldet.</translation>
    </message>
</context>
<context>
    <name>SettingsBranding</name>
    <message>
        <source>Clinic branding</source>
        <translation>Praxis-Branding</translation>
    </message>
    <message>
        <source>Appears on before/after and case-record exports.</source>
        <translation>Erscheint auf Vorher/Nachher- und Befundbogen-Exporten.</translation>
    </message>
    <message>
        <source>Show branding on exports</source>
        <translation>Branding auf Exporten zeigen</translation>
    </message>
    <message>
        <source>Clinic name</source>
        <translation>Name der Praxis</translation>
    </message>
    <message>
        <source>Choose logo…</source>
        <translation>Logo wählen …</translation>
    </message>
    <message>
        <source>Remove logo</source>
        <translation>Logo entfernen</translation>
    </message>
</context>
<context>
    <name>SettingsExport</name>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Page orientation</source>
        <translation>Seitenausrichtung</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>US Letter</source>
        <translation>US Letter</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>Exports (ABO record · report · before/after) are laid out for this paper and print at 300 dpi.</source>
        <translation>Exporte (ABO-Befund · Bericht · Vorher/Nachher) werden für dieses Papier gesetzt und mit 300 dpi gedruckt.</translation>
    </message>
</context>
<context>
    <name>SettingsPresets</name>
    <message>
        <source>Presets</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>Photo size</source>
        <translation>Fotogröße</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>Auto-crop photos on import</source>
        <translation>Fotos beim Import automatisch zuschneiden</translation>
    </message>
    <message>
        <source>New photos are cropped to each slot&apos;s ratio (extraoral shots centre on the face). Always reversible in the editor.</source>
        <translation>Neue Fotos werden auf das Seitenverhältnis ihres Feldes zugeschnitten (extraorale Aufnahmen auf das Gesicht zentriert). Im Editor jederzeit umkehrbar.</translation>
    </message>
    <message>
        <source>Extraoral ratio</source>
        <translation>Seitenverhältnis extraoral</translation>
    </message>
    <message>
        <source>3:4</source>
        <translation>3:4</translation>
    </message>
    <message>
        <source>4:5</source>
        <translation>4:5</translation>
    </message>
    <message>
        <source>1:1</source>
        <translation>1:1</translation>
    </message>
    <message>
        <source>Intraoral ratio</source>
        <translation>Seitenverhältnis intraoral</translation>
    </message>
    <message>
        <source>4:3</source>
        <translation>4:3</translation>
    </message>
    <message>
        <source>3:2</source>
        <translation>3:2</translation>
    </message>
    <message>
        <source>16:9</source>
        <translation>16:9</translation>
    </message>
    <message>
        <source>Anonymise faces when exporting</source>
        <translation>Gesichter beim Export anonymisieren</translation>
    </message>
    <message>
        <source>Adds an eye bar to every export, print and share. Your stored photos keep the full face.</source>
        <translation>Fügt jedem Export, Ausdruck und jeder Weitergabe einen Augenbalken hinzu. Ihre gespeicherten Fotos behalten das ganze Gesicht.</translation>
    </message>
</context>
<context>
    <name>SettingsSheet</name>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>SheetToolbar</name>
    <message>
        <source>Photo size</source>
        <translation>Fotogröße</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
</context>
<context>
    <name>SlotCell</name>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Click or drop</source>
        <translation>Klicken oder ablegen</translation>
    </message>
</context>
<context>
    <name>SlotMenus</name>
    <message>
        <source>Import photo…</source>
        <translation>Foto importieren…</translation>
    </message>
    <message>
        <source>Open (view full size)</source>
        <translation>Öffnen (volle Größe)</translation>
    </message>
    <message>
        <source>Replace photo…</source>
        <translation>Foto ersetzen…</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation>Nach links drehen</translation>
    </message>
    <message>
        <source>Rotate right</source>
        <translation>Nach rechts drehen</translation>
    </message>
    <message>
        <source>Rotate 180°</source>
        <translation>Um 180° drehen</translation>
    </message>
    <message>
        <source>Flip horizontal</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip vertical</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Anonymise (eye bar)</source>
        <translation>Anonymisieren (Augenbalken)</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message numerus="yes">
        <source>Replace the %1 photo of %2 (%3) and its %n annotation(s)? The new photo takes its place once you pick it.</source>
        <translation>
            <numerusform>Das Foto „%1“ von %2 (%3) und seine %n Markierung ersetzen? Das neue Foto tritt an seine Stelle, sobald Sie es wählen.</numerusform>
            <numerusform>Das Foto „%1“ von %2 (%3) und seine %n Markierungen ersetzen? Das neue Foto tritt an seine Stelle, sobald Sie es wählen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Replace Photo</source>
        <translation>Foto ersetzen</translation>
    </message>
    <message numerus="yes">
        <source>Remove the %1 photo of %2 (%3) and its %n annotation(s)?</source>
        <translation>
            <numerusform>Das Foto „%1“ von %2 (%3) und seine %n Markierung entfernen?</numerusform>
            <numerusform>Das Foto „%1“ von %2 (%3) und seine %n Markierungen entfernen?</numerusform>
        </translation>
    </message>
    <message>
        <source>Remove Photo</source>
        <translation>Foto entfernen</translation>
    </message>
    <message numerus="yes">
        <source>Replace the %1 photo of %2 (%3) and its %n annotation(s) with %4?</source>
        <translation>
            <numerusform>Das Foto „%1“ von %2 (%3) und seine %n Markierung durch %4 ersetzen?</numerusform>
            <numerusform>Das Foto „%1“ von %2 (%3) und seine %n Markierungen durch %4 ersetzen?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SlotPlaceholder</name>
    <message>
        <source>Click or drop</source>
        <translation>Klicken oder ablegen</translation>
    </message>
</context>
<context>
    <name>StageBar</name>
    <message>
        <source>Stage</source>
        <translation>Stufe</translation>
    </message>
</context>
<context>
    <name>TextPromptDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TrashRow</name>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Delete permanently</source>
        <translation>Endgültig löschen</translation>
    </message>
</context>
<context>
    <name>TrashSheet</name>
    <message>
        <source>Trash</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Deleted patients are kept here. Restore them or remove them for good.</source>
        <translation>Gelöschte Patienten werden hier aufbewahrt. Stellen Sie sie wieder her oder entfernen Sie sie endgültig.</translation>
    </message>
    <message>
        <source>Trash is empty</source>
        <translation>Der Papierkorb ist leer</translation>
    </message>
    <message>
        <source>Empty trash</source>
        <translation>Papierkorb leeren</translation>
    </message>
    <message numerus="yes">
        <source>Permanently delete all %n patient(s) in the Trash? This can&apos;t be undone.</source>
        <translation>
            <numerusform>Den %n Patienten im Papierkorb endgültig löschen? Das kann nicht rückgängig gemacht werden.</numerusform>
            <numerusform>Alle %n Patienten im Papierkorb endgültig löschen? Das kann nicht rückgängig gemacht werden.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete %1 and its %n photo(s) for good? This can&apos;t be undone.</source>
        <translation>
            <numerusform>%1 und das %n Foto endgültig löschen? Das kann nicht rückgängig gemacht werden.</numerusform>
            <numerusform>%1 und die %n Fotos endgültig löschen? Das kann nicht rückgängig gemacht werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete for Good</source>
        <translation>Endgültig löschen</translation>
    </message>
</context>
<context>
    <name>UnsortedTray</name>
    <message>
        <source>UNSORTED · %1</source>
        <translation>UNSORTIERT · %1</translation>
    </message>
    <message>
        <source>Right-click a photo to place it in a slot.</source>
        <translation>Rechtsklick auf ein Foto, um es einem Feld zuzuordnen.</translation>
    </message>
    <message>
        <source>Assign to</source>
        <translation>Zuordnen zu</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove this unsorted photo of %1 (%2)?</source>
        <translation>Dieses unsortierte Foto von %1 (%2) entfernen?</translation>
    </message>
    <message>
        <source>Remove Photo</source>
        <translation>Foto entfernen</translation>
    </message>
</context>
<context>
    <name>UpdateResultDialog</name>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
</context>
<context>
    <name>WelcomeView</name>
    <message>
        <source>Welcome to Calipra</source>
        <translation>Willkommen bei Calipra</translation>
    </message>
    <message>
        <source>Add a patient (bottom-left) — use an anonymised code.</source>
        <translation>Legen Sie einen Patienten an (unten links) — mit einem anonymisierten Code.</translation>
    </message>
    <message>
        <source>Drag a folder of camera photos onto the sheet — they auto-sort into slots.</source>
        <translation>Ziehen Sie einen Ordner mit Kamerafotos auf den Bogen — sie werden automatisch einsortiert.</translation>
    </message>
    <message>
        <source>Anonymise, compare T0→T1, and export the ABO record or a before/after.</source>
        <translation>Anonymisieren, T0→T1 vergleichen und den ABO-Befund oder ein Vorher/Nachher exportieren.</translation>
    </message>
    <message>
        <source>Not a medical device · for clinical photo organisation only.
Your photos stay on this computer — nothing is uploaded.</source>
        <translation>Kein Medizinprodukt · nur zur Organisation klinischer Fotos.
Ihre Fotos bleiben auf diesem Computer — nichts wird hochgeladen.</translation>
    </message>
</context>
<context>
    <name>WindowMenuBar</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New Patient</source>
        <translation>&amp;Neuer Patient</translation>
    </message>
    <message>
        <source>Import Folder…</source>
        <translation>Ordner importieren …</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>About Calipra</source>
        <translation>Über Calipra</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Updates suchen …</translation>
    </message>
    <message>
        <source>Encrypted backup…</source>
        <translation>Verschlüsselte Sicherung…</translation>
    </message>
    <message>
        <source>Restore backup…</source>
        <translation>Sicherung wiederherstellen…</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Verify backup…</source>
        <translation>Sicherung prüfen…</translation>
    </message>
</context>
<context>
    <name>WindowPrompts</name>
    <message>
        <source>New clinic</source>
        <translation>Neue Praxis</translation>
    </message>
    <message>
        <source>Patients you add will belong to this clinic.</source>
        <translation>Neu angelegte Patienten gehören zu dieser Praxis.</translation>
    </message>
    <message>
        <source>Clinic name</source>
        <translation>Name der Praxis</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Anlegen</translation>
    </message>
    <message>
        <source>Rename clinic</source>
        <translation>Praxis umbenennen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Delete this clinic? Its patients move to another clinic; nothing is lost.</source>
        <translation>Diese Praxis löschen? Ihre Patienten wechseln in eine andere Praxis; nichts geht verloren.</translation>
    </message>
    <message>
        <source>Delete clinic</source>
        <translation>Praxis löschen</translation>
    </message>
    <message>
        <source>Rename stage</source>
        <translation>Behandlungsstufe umbenennen</translation>
    </message>
    <message>
        <source>Stage name</source>
        <translation>Name der Stufe</translation>
    </message>
    <message>
        <source>Delete stage</source>
        <translation>Stufe löschen</translation>
    </message>
    <message>
        <source>Move this patient and all their photos to the Trash?</source>
        <translation>Diesen Patienten und alle seine Fotos in den Papierkorb legen?</translation>
    </message>
    <message>
        <source>Delete patient</source>
        <translation>Patient löschen</translation>
    </message>
    <message>
        <source>Move %1 patients and all their photos to the Trash?</source>
        <translation>%1 Patienten und alle ihre Fotos in den Papierkorb legen?</translation>
    </message>
    <message>
        <source>Delete %1 patients</source>
        <translation>%1 Patienten löschen</translation>
    </message>
    <message>
        <source>New group</source>
        <translation>Neue Gruppe</translation>
    </message>
    <message>
        <source>Move the selected patient(s) into a new folder.</source>
        <translation>Die ausgewählten Patienten in einen neuen Ordner verschieben.</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>Name der Gruppe</translation>
    </message>
    <message>
        <source>Heads up</source>
        <translation>Hinweis</translation>
    </message>
    <message numerus="yes">
        <source>Delete stage %1 and its %n photo(s)? This can&apos;t be undone.</source>
        <translation>
            <numerusform>Stufe %1 und ihr %n Foto löschen? Das kann nicht rückgängig gemacht werden.</numerusform>
            <numerusform>Stufe %1 und ihre %n Fotos löschen? Das kann nicht rückgängig gemacht werden.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkProgressOverlay</name>
    <message>
        <source>Importing…</source>
        <translation>Importieren …</translation>
    </message>
    <message>
        <source>%1 %2/%3</source>
        <translation>%1 %2/%3</translation>
    </message>
</context>
<context>
    <name>calipra::BackupController</name>
    <message>
        <source>Couldn&apos;t restore — wrong passphrase or corrupt file.</source>
        <translation>Wiederherstellen fehlgeschlagen — falsche Passphrase oder beschädigte Datei.</translation>
    </message>
    <message>
        <source>Couldn&apos;t restore — the backup file cannot be read.</source>
        <translation>Wiederherstellung nicht möglich — die Sicherungsdatei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t restore — not enough disk space: %1 needed, %2 free.</source>
        <translation>Wiederherstellung nicht möglich — zu wenig Speicherplatz: %1 benötigt, %2 frei.</translation>
    </message>
    <message>
        <source>Couldn&apos;t restore — the backup holds no library.</source>
        <translation>Wiederherstellung nicht möglich — die Sicherung enthält keine Bibliothek.</translation>
    </message>
    <message>
        <source>Couldn&apos;t restore — the library in the backup is damaged.</source>
        <translation>Wiederherstellung nicht möglich — die Bibliothek in der Sicherung ist beschädigt.</translation>
    </message>
    <message>
        <source>Couldn&apos;t restore — the library folder cannot be written.</source>
        <translation>Wiederherstellung nicht möglich — der Ordner der Bibliothek ist nicht beschreibbar.</translation>
    </message>
    <message>
        <source>Couldn&apos;t restore — another backup or restore of this library is running.</source>
        <translation>Wiederherstellung nicht möglich — eine andere Sicherung oder Wiederherstellung dieser Bibliothek läuft.</translation>
    </message>
    <message>
        <source>Couldn&apos;t restore — the restored library could not be put in place.</source>
        <translation>Wiederherstellung nicht möglich — die wiederhergestellte Bibliothek konnte nicht eingesetzt werden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t restore — the backup holds “%1”, which is no file of a library or is damaged. Nothing was changed.</source>
        <translation>Wiederherstellung nicht möglich — die Sicherung enthält „%1“, das keine Datei einer Bibliothek oder beschädigt ist. Nichts wurde geändert.</translation>
    </message>
    <message>
        <source>Couldn&apos;t restore — %1 is a link to another folder; a restore only writes into the library&apos;s own folders. Nothing was changed.</source>
        <translation>Wiederherstellung nicht möglich — %1 ist eine Verknüpfung zu einem anderen Ordner; eine Wiederherstellung schreibt nur in die eigenen Ordner der Bibliothek. Nichts wurde geändert.</translation>
    </message>
    <message>
        <source>Backup restored.</source>
        <translation>Sicherung wiederhergestellt.</translation>
    </message>
    <message>
        <source>Backup restored. These links in the photo folder were left as they were: %1</source>
        <translation>Sicherung wiederhergestellt. Diese Verknüpfungen im Fotoordner blieben unverändert: %1</translation>
    </message>
    <message>
        <source>Encrypted backup</source>
        <translation>Verschlüsselte Sicherung</translation>
    </message>
    <message>
        <source>Choose a passphrase. You&apos;ll need it to restore — it cannot be recovered.</source>
        <translation>Wählen Sie eine Passphrase. Sie wird zum Wiederherstellen gebraucht — sie lässt sich nicht wiederbeschaffen.</translation>
    </message>
    <message>
        <source>Save encrypted backup</source>
        <translation>Verschlüsselte Sicherung speichern</translation>
    </message>
    <message>
        <source>Encrypted backup saved.</source>
        <translation>Verschlüsselte Sicherung gespeichert.</translation>
    </message>
    <message>
        <source>Couldn&apos;t create encrypted backup.</source>
        <translation>Die verschlüsselte Sicherung konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Restore encrypted backup</source>
        <translation>Verschlüsselte Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Couldn&apos;t open the library after the restore. %1</source>
        <translation>Die Bibliothek konnte nach der Wiederherstellung nicht geöffnet werden. %1</translation>
    </message>
    <message>
        <source>The library it replaced is kept in “%1”.</source>
        <translation>Die ersetzte Bibliothek ist in „%1“ aufbewahrt.</translation>
    </message>
    <message>
        <source>These photos it named were already missing, so they are not in it: %1</source>
        <translation>Diese Fotos, die sie nannte, fehlten bereits und sind daher nicht darin: %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t keep the current library as a backup, so nothing was restored. %1</source>
        <translation>Die aktuelle Bibliothek konnte nicht als Sicherung aufbewahrt werden, daher wurde nichts wiederhergestellt. %1</translation>
    </message>
    <message>
        <source>Replace this library (%1, %2) with the backup of %3 (%4)?</source>
        <translation>Diese Bibliothek (%1, %2) durch die Sicherung vom %3 (%4) ersetzen?</translation>
    </message>
    <message>
        <source>Backup: “%1”.
The current library is first kept as “%2” in %3, encrypted with the same passphrase.</source>
        <translation>Sicherung: „%1“.
Die aktuelle Bibliothek wird zuvor als „%2“ in %3 aufbewahrt, mit derselben Passphrase verschlüsselt.</translation>
    </message>
    <message>
        <source>Enter the backup&apos;s passphrase.</source>
        <translation>Geben Sie die Passphrase der Sicherung ein.</translation>
    </message>
    <message>
        <source>Replace Library</source>
        <translation>Bibliothek ersetzen</translation>
    </message>
    <message numerus="yes">
        <source>The backup is intact: %1 and %2, %n clinic logo(s).</source>
        <translation>
            <numerusform>Die Sicherung ist unversehrt: %1 und %2, %n Praxislogo.</numerusform>
            <numerusform>Die Sicherung ist unversehrt: %1 und %2, %n Praxislogos.</numerusform>
        </translation>
    </message>
    <message>
        <source>It was made on %1.</source>
        <translation>Sie wurde am %1 erstellt.</translation>
    </message>
    <message>
        <source>The backup failed its check — wrong passphrase or corrupt file.</source>
        <translation>Die Sicherung hat die Prüfung nicht bestanden — falsche Passphrase oder beschädigte Datei.</translation>
    </message>
    <message>
        <source>The backup failed its check — the file cannot be read.</source>
        <translation>Die Sicherung hat die Prüfung nicht bestanden — die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The backup failed its check — it holds no library.</source>
        <translation>Die Sicherung hat die Prüfung nicht bestanden — sie enthält keine Bibliothek.</translation>
    </message>
    <message>
        <source>The backup failed its check — the library in it is damaged.</source>
        <translation>Die Sicherung hat die Prüfung nicht bestanden — die Bibliothek darin ist beschädigt.</translation>
    </message>
    <message>
        <source>The backup failed its check — “%1” is no file of a library or is damaged.</source>
        <translation>Die Sicherung hat die Prüfung nicht bestanden — „%1“ ist keine Datei einer Bibliothek oder ist beschädigt.</translation>
    </message>
    <message>
        <source>The backup could not be checked — no temporary file can be written.</source>
        <translation>Die Sicherung konnte nicht geprüft werden — es kann keine temporäre Datei geschrieben werden.</translation>
    </message>
    <message>
        <source>Verify backup</source>
        <translation>Sicherung prüfen</translation>
    </message>
</context>
<context>
    <name>calipra::ClinicsController</name>
    <message>
        <source>My clinic</source>
        <translation>Meine Praxis</translation>
    </message>
    <message>
        <source>Couldn&apos;t save.</source>
        <translation>Speichern fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Couldn&apos;t add the clinic.</source>
        <translation>Die Praxis konnte nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t save changes.</source>
        <translation>Die Änderungen konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>You can&apos;t delete your only clinic.</source>
        <translation>Die einzige Praxis kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t delete the clinic.</source>
        <translation>Die Praxis konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t move the clinic&apos;s patients.</source>
        <translation>Die Patienten der Praxis konnten nicht verschoben werden.</translation>
    </message>
    <message>
        <source>Choose logo</source>
        <translation>Logo wählen</translation>
    </message>
    <message>
        <source>Couldn&apos;t save the logo.</source>
        <translation>Das Logo konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t remove the logo: %1</source>
        <translation>Das Logo konnte nicht entfernt werden: %1</translation>
    </message>
</context>
<context>
    <name>calipra::CountPhrases</name>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <translation>
            <numerusform>%n Foto</numerusform>
            <numerusform>%n Fotos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n patient(s)</source>
        <translation>
            <numerusform>%n Patient</numerusform>
            <numerusform>%n Patienten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ABO record(s)</source>
        <translation>
            <numerusform>%n ABO-Befund</numerusform>
            <numerusform>%n ABO-Befunde</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sheet(s)</source>
        <translation>
            <numerusform>%n Fotobogen</numerusform>
            <numerusform>%n Fotobögen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>calipra::CropEditorState</name>
    <message>
        <source>1:1</source>
        <translation>1:1</translation>
    </message>
    <message>
        <source>5:16</source>
        <translation>5:16</translation>
    </message>
    <message>
        <source>4:3</source>
        <translation>4:3</translation>
    </message>
    <message>
        <source>3:4</source>
        <translation>3:4</translation>
    </message>
    <message>
        <source>4:5</source>
        <translation>4:5</translation>
    </message>
    <message>
        <source>16:9</source>
        <translation>16:9</translation>
    </message>
</context>
<context>
    <name>calipra::DesktopFileDialog</name>
    <message>
        <source>Supported files (%1)</source>
        <translation>Unterstützte Dateien (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>calipra::ExportsController</name>
    <message>
        <source>Couldn&apos;t export with eye bars: the face model is missing. Reinstall Calipra.</source>
        <translation>Export mit Augenbalken nicht möglich: Das Gesichtsmodell fehlt. Installieren Sie Calipra neu.</translation>
    </message>
    <message>
        <source>Export here</source>
        <translation>Hierhin exportieren</translation>
    </message>
    <message>
        <source>No series with photos to export.</source>
        <translation>Keine Serien mit Fotos zum Exportieren.</translation>
    </message>
    <message>
        <source>Exported %1 from %2.</source>
        <translation>%1 von %2 exportiert.</translation>
    </message>
    <message>
        <source>Exported %1</source>
        <translation>%1 exportiert</translation>
    </message>
    <message>
        <source>; %1 couldn&apos;t be written.</source>
        <translation>; %1 konnten nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>No photos to export yet.</source>
        <translation>Noch keine Fotos zum Exportieren.</translation>
    </message>
    <message>
        <source>Couldn&apos;t write %1 of the %2 DICOM files.</source>
        <translation>%1 der %2 DICOM-Dateien konnten nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t export the ABO record.</source>
        <translation>Der ABO-Befund konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t prepare the record for printing.</source>
        <translation>Der Befund konnte nicht zum Drucken vorbereitet werden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t print the ABO record.</source>
        <translation>Der ABO-Befund konnte nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>No photos to put in the report yet.</source>
        <translation>Noch keine Fotos für den Bericht.</translation>
    </message>
    <message>
        <source>Couldn&apos;t create the report.</source>
        <translation>Der Bericht konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>No photos for those stages yet.</source>
        <translation>Noch keine Fotos für diese Stufen.</translation>
    </message>
    <message>
        <source>Couldn&apos;t export the before/after.</source>
        <translation>Vorher/Nachher konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t export every submission image.</source>
        <translation>Nicht alle Einreichungsbilder konnten exportiert werden.</translation>
    </message>
    <message>
        <source>Exported %1 into “%2”.</source>
        <translation>%1 nach „%2“ exportiert.</translation>
    </message>
    <message>
        <source>Exported “%1”.</source>
        <translation>„%1“ exportiert.</translation>
    </message>
    <message>
        <source>Couldn&apos;t export the photo sheet.</source>
        <translation>Der Fotobogen konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t export the slides.</source>
        <translation>Die Folien konnten nicht exportiert werden.</translation>
    </message>
    <message>
        <source>%1 couldn&apos;t be written.</source>
        <translation>%1 konnten nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>calipra::ImportController</name>
    <message>
        <source>Import Folder</source>
        <translation>Ordner importieren</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>No images found in that folder.</source>
        <translation>In diesem Ordner wurden keine Bilder gefunden.</translation>
    </message>
    <message>
        <source>Imported %1 into %2 (%3 new).</source>
        <translation>%1 in %2 importiert (%3 neu).</translation>
    </message>
    <message>
        <source>%1 auto-sorted into slots.</source>
        <translation>%1 automatisch in Felder sortiert.</translation>
    </message>
    <message>
        <source>%1 kept in the Unsorted tray to place by hand.</source>
        <translation>%1 zum Zuordnen von Hand in der Ablage „Unsortiert“ behalten.</translation>
    </message>
    <message>
        <source>%1 couldn&apos;t be read.</source>
        <translation>%1 konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 couldn&apos;t be saved. %2</source>
        <translation>%1 konnte nicht gespeichert werden. %2</translation>
    </message>
    <message>
        <source>Select or create a patient first.</source>
        <translation>Wählen Sie zuerst einen Patienten aus oder legen Sie einen an.</translation>
    </message>
    <message>
        <source>Import Photo</source>
        <translation>Foto importieren</translation>
    </message>
    <message>
        <source>Couldn&apos;t import %1. %2</source>
        <translation>%1 konnte nicht importiert werden. %2</translation>
    </message>
    <message>
        <source>Couldn&apos;t save the imported photo.</source>
        <translation>Das importierte Foto konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>%1 is damaged: only part of the image could be read. It was not imported.</source>
        <translation>%1 ist beschädigt: Nur ein Teil des Bildes konnte gelesen werden. Es wurde nicht importiert.</translation>
    </message>
    <message>
        <source>%1 is too large: it has more than %2 megapixels. It was not imported.</source>
        <translation>%1 ist zu groß: Es hat mehr als %2 Megapixel. Es wurde nicht importiert.</translation>
    </message>
    <message>
        <source>Couldn&apos;t import %1. Make sure it&apos;s a valid image.</source>
        <translation>%1 konnte nicht importiert werden. Bitte prüfen Sie, ob es ein gültiges Bild ist.</translation>
    </message>
    <message>
        <source>Import Photos</source>
        <translation>Fotos importieren</translation>
    </message>
    <message>
        <source>Couldn&apos;t save the imported photos.</source>
        <translation>Die importierten Fotos konnten nicht gespeichert werden.</translation>
    </message>
    <message numerus="yes">
        <source>Placed %n photo(s) in their best-matching slots.</source>
        <translation>
            <numerusform>%n Foto in das am besten passende Feld gelegt.</numerusform>
            <numerusform>%n Fotos in die am besten passenden Felder gelegt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Replace Photo</source>
        <translation>Foto ersetzen</translation>
    </message>
</context>
<context>
    <name>calipra::LibrarySession</name>
    <message>
        <source>This library is open for viewing only. %1</source>
        <translation>Diese Bibliothek ist nur zum Ansehen geöffnet. %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t delete the photo file %1: %2</source>
        <translation>Die Fotodatei %1 konnte nicht gelöscht werden: %2</translation>
    </message>
    <message>
        <source>Couldn&apos;t delete the photo files.</source>
        <translation>Die Fotodateien konnten nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t save.</source>
        <translation>Speichern fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Couldn&apos;t open the library %1. %2 (%3)</source>
        <translation>Die Bibliothek %1 konnte nicht geöffnet werden. %2 (%3)</translation>
    </message>
    <message>
        <source>Couldn&apos;t read the library. %1</source>
        <translation>Die Bibliothek konnte nicht gelesen werden. %1</translation>
    </message>
</context>
<context>
    <name>calipra::NewPassphrase</name>
    <message>
        <source>The two passphrases differ. Type the same passphrase in both fields.</source>
        <translation>Die beiden Passphrasen unterscheiden sich. Geben Sie in beide Felder dieselbe Passphrase ein.</translation>
    </message>
</context>
<context>
    <name>calipra::PatientsController</name>
    <message>
        <source>Couldn&apos;t add the patient.</source>
        <translation>Der Patient konnte nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Patient code can&apos;t be empty.</source>
        <translation>Der Patientencode darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Couldn&apos;t save changes.</source>
        <translation>Die Änderungen konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t delete patient.</source>
        <translation>Der Patient konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>In den Papierkorb legen</translation>
    </message>
</context>
<context>
    <name>calipra::PhotoDropArea</name>
    <message>
        <source>Couldn&apos;t read the dropped items (%1). They don&apos;t seem to be image files.</source>
        <translation>Die abgelegten Objekte konnten nicht gelesen werden (%1). Es scheinen keine Bilddateien zu sein.</translation>
    </message>
</context>
<context>
    <name>calipra::PhotosController</name>
    <message>
        <source>Couldn&apos;t save.</source>
        <translation>Speichern fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The aspect ratio must be a number from 1:100 to 100:1.</source>
        <translation>Das Seitenverhältnis muss eine Zahl von 1:100 bis 100:1 sein.</translation>
    </message>
    <message>
        <source>The crop must lie inside the photo.</source>
        <translation>Der Zuschnitt muss innerhalb des Fotos liegen.</translation>
    </message>
    <message>
        <source>The strokes must lie on the photo, no wider than it.</source>
        <translation>Die Striche müssen auf dem Foto liegen und dürfen nicht breiter als es sein.</translation>
    </message>
    <message>
        <source>Couldn&apos;t change the photo.</source>
        <translation>Das Foto konnte nicht geändert werden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t anonymise the photo: the face model is missing. Reinstall Calipra.</source>
        <translation>Das Foto konnte nicht anonymisiert werden: Das Gesichtsmodell fehlt. Installieren Sie Calipra neu.</translation>
    </message>
    <message>
        <source>Couldn&apos;t save the anonymised photo.</source>
        <translation>Das anonymisierte Foto konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Turn and Flip</source>
        <translation>Drehen und spiegeln</translation>
    </message>
    <message>
        <source>Flip Horizontal</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip Vertical</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Turn Right</source>
        <translation>Nach rechts drehen</translation>
    </message>
    <message>
        <source>Turn 180°</source>
        <translation>Um 180° drehen</translation>
    </message>
    <message>
        <source>Turn Left</source>
        <translation>Nach links drehen</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Anonymise</source>
        <translation>Anonymisieren</translation>
    </message>
    <message>
        <source>Assign Photo</source>
        <translation>Foto zuordnen</translation>
    </message>
    <message>
        <source>Swap Photos</source>
        <translation>Fotos tauschen</translation>
    </message>
    <message>
        <source>Move Photo</source>
        <translation>Foto verschieben</translation>
    </message>
    <message>
        <source>Remove Photo</source>
        <translation>Foto entfernen</translation>
    </message>
</context>
<context>
    <name>calipra::QuickPrompter</name>
    <message>
        <source>“%1” already exists. Do you want to replace it?</source>
        <translation>„%1“ existiert bereits. Möchten Sie die Datei ersetzen?</translation>
    </message>
</context>
<context>
    <name>calipra::ScheduleController</name>
    <message>
        <source>Last backup: %1</source>
        <translation>Letzte Sicherung: %1</translation>
    </message>
    <message>
        <source>No scheduled backup has been made yet.</source>
        <translation>Es wurde noch keine geplante Sicherung erstellt.</translation>
    </message>
    <message>
        <source>The last run failed: %1</source>
        <translation>Der letzte Lauf ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>No backup made yet</source>
        <translation>Noch keine Sicherung erstellt</translation>
    </message>
    <message numerus="yes">
        <source>Last backup %n day(s) ago</source>
        <translation>
            <numerusform>Letzte Sicherung vor %n Tag</numerusform>
            <numerusform>Letzte Sicherung vor %n Tagen</numerusform>
        </translation>
    </message>
    <message>
        <source>Folder for scheduled backups</source>
        <translation>Ordner für geplante Sicherungen</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>Scheduled backups are encrypted with this passphrase, which the desktop keyring keeps. You&apos;ll need it to restore — it cannot be recovered.</source>
        <translation>Geplante Sicherungen werden mit dieser Passphrase verschlüsselt, die der Schlüsselbund des Desktops aufbewahrt. Sie brauchen sie zum Wiederherstellen – sie kann nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Passphrase for scheduled backups</source>
        <translation>Passphrase für geplante Sicherungen</translation>
    </message>
    <message>
        <source>No keyring is available to keep the passphrase.</source>
        <translation>Kein Schlüsselbund steht bereit, um die Passphrase aufzubewahren.</translation>
    </message>
    <message>
        <source>The passphrase is kept in the keyring.</source>
        <translation>Die Passphrase ist im Schlüsselbund hinterlegt.</translation>
    </message>
    <message>
        <source>The keyring can&apos;t keep the passphrase (%1).</source>
        <translation>Der Schlüsselbund kann die Passphrase nicht aufbewahren (%1).</translation>
    </message>
    <message>
        <source>No keyring is available to give the passphrase.</source>
        <translation>Kein Schlüsselbund steht bereit, der die Passphrase liefern könnte.</translation>
    </message>
    <message>
        <source>Backed up to %1.</source>
        <translation>Gesichert nach %1.</translation>
    </message>
    <message>
        <source>The scheduled backup of %1 failed: %2</source>
        <translation>Die geplante Sicherung vom %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>The backup could not be started: %1</source>
        <translation>Die Sicherung konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The backup timer could not be changed: %1</source>
        <translation>Der Sicherungs-Timer konnte nicht geändert werden: %1</translation>
    </message>
    <message>
        <source>The new passphrase is kept in the keyring. Backups made before open with the old one.</source>
        <translation>Die neue Passphrase ist im Schlüsselbund hinterlegt. Frühere Sicherungen öffnen sich mit der alten.</translation>
    </message>
</context>
<context>
    <name>calipra::ScheduledBackupRun</name>
    <message>
        <source>No passphrase for scheduled backups is stored in the keyring; set one in Settings › Backups.</source>
        <translation>Im Schlüsselbund ist keine Passphrase für geplante Sicherungen hinterlegt; legen Sie eine unter Einstellungen › Sicherungen fest.</translation>
    </message>
    <message>
        <source>The keyring is locked; unlock it (or log in to the desktop) and back up again.</source>
        <translation>Der Schlüsselbund ist gesperrt; entsperren Sie ihn (oder melden Sie sich am Desktop an) und sichern Sie erneut.</translation>
    </message>
    <message>
        <source>The keyring can&apos;t be reached (%1).</source>
        <translation>Der Schlüsselbund ist nicht erreichbar (%1).</translation>
    </message>
    <message>
        <source>No scheduled backup is set up; choose a destination folder in Settings › Backups.</source>
        <translation>Es ist keine geplante Sicherung eingerichtet; wählen Sie einen Zielordner unter Einstellungen › Sicherungen.</translation>
    </message>
    <message>
        <source>The backup folder %1 is not there. Is the drive connected?</source>
        <translation>Der Sicherungsordner %1 ist nicht vorhanden. Ist das Laufwerk angeschlossen?</translation>
    </message>
    <message>
        <source>Couldn&apos;t write the backup into %1: %2</source>
        <translation>Die Sicherung konnte nicht nach %1 geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The backup was written to %1, but its record could not be kept: %2</source>
        <translation>Die Sicherung wurde nach %1 geschrieben, aber ihr Protokoll konnte nicht gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>calipra::SheetListing</name>
    <message>
        <source>Extraoral</source>
        <translation>Extraoral</translation>
    </message>
    <message>
        <source>Intraoral</source>
        <translation>Intraoral</translation>
    </message>
    <message>
        <source>X-Ray</source>
        <translation>Röntgen</translation>
    </message>
    <message>
        <source>%1 (swap)</source>
        <translation>%1 (tauschen)</translation>
    </message>
</context>
<context>
    <name>calipra::StagesController</name>
    <message>
        <source>Select or create a patient first.</source>
        <translation>Wählen Sie zuerst einen Patienten aus oder legen Sie einen an.</translation>
    </message>
    <message>
        <source>Stage name can&apos;t be empty.</source>
        <translation>Der Name der Stufe darf nicht leer sein.</translation>
    </message>
    <message>
        <source>A stage with that name already exists.</source>
        <translation>Eine Stufe mit diesem Namen gibt es bereits.</translation>
    </message>
    <message>
        <source>Couldn&apos;t rename the stage.</source>
        <translation>Die Stufe konnte nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t delete the stage.</source>
        <translation>Die Stufe konnte nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>calipra::TrashController</name>
    <message>
        <source>Couldn&apos;t restore the patient.</source>
        <translation>Der Patient konnte nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t delete the patient.</source>
        <translation>Der Patient konnte nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>calipra::UndoController</name>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Couldn&apos;t undo %1: what it changed has been changed since.</source>
        <translation>„%1“ lässt sich nicht rückgängig machen: Was es geändert hat, wurde seither geändert.</translation>
    </message>
    <message>
        <source>Couldn&apos;t redo %1: what it changed has been changed since.</source>
        <translation>„%1“ lässt sich nicht wiederholen: Was es geändert hat, wurde seither geändert.</translation>
    </message>
    <message>
        <source>Couldn&apos;t undo %1.</source>
        <translation>„%1“ konnte nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t redo %1.</source>
        <translation>„%1“ konnte nicht wiederholt werden.</translation>
    </message>
</context>
<context>
    <name>calipra::UpdaterController</name>
    <message>
        <source>Couldn&apos;t check for updates.</source>
        <translation>Die Suche nach Updates ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Calipra %1 is available. Install it with your package manager.</source>
        <translation>Calipra %1 ist verfügbar. Installieren Sie es mit Ihrer Paketverwaltung.</translation>
    </message>
    <message>
        <source>Calipra is up to date.</source>
        <translation>Calipra ist auf dem neuesten Stand.</translation>
    </message>
</context>
<context>
    <name>calipra::WriteFailure</name>
    <message>
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation>Der Datenträger ist voll</translation>
    </message>
    <message>
        <source>The library is locked by another program that is writing to it; try again in a moment.</source>
        <translation>Die Bibliothek ist von einem anderen Programm gesperrt, das gerade schreibt; versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>The library&apos;s database cannot be written.</source>
        <translation>Die Datenbank der Bibliothek ist nicht beschreibbar.</translation>
    </message>
    <message>
        <source>The library&apos;s database is damaged.</source>
        <translation>Die Datenbank der Bibliothek ist beschädigt.</translation>
    </message>
    <message>
        <source>The disk could not be read or written (%1).</source>
        <translation>Der Datenträger konnte nicht gelesen oder beschrieben werden (%1).</translation>
    </message>
    <message>
        <source>%1 (%2).</source>
        <translation>%1 (%2).</translation>
    </message>
    <message>
        <source>This stage&apos;s photo list is damaged; `calipra-cli check` can repair it</source>
        <translation>Die Fotoliste dieser Stufe ist beschädigt; `calipra-cli check` kann sie reparieren</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Calipra can&apos;t open a library: %1</source>
        <translation>Calipra kann keine Bibliothek öffnen: %1</translation>
    </message>
    <message>
        <source>This library is open in another window or program.</source>
        <translation>Diese Bibliothek ist in einem anderen Fenster oder Programm geöffnet.</translation>
    </message>
    <message>
        <source>You can view it here without changing it, or quit.</source>
        <translation>Sie können sie hier ansehen, ohne sie zu ändern, oder das Programm beenden.</translation>
    </message>
    <message>
        <source>View Read-Only</source>
        <translation>Nur ansehen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Organise a practice&apos;s orthodontic photographs on this computer.</source>
        <translation>Die kieferorthopädischen Fotos einer Praxis auf diesem Computer ordnen.</translation>
    </message>
    <message>
        <source>An encrypted backup to restore, a folder to import or photos to sort into the patient on show.</source>
        <translation>Eine verschlüsselte Sicherung zum Wiederherstellen, ein Ordner zum Importieren oder Fotos, die in den angezeigten Patienten einsortiert werden.</translation>
    </message>
</context>
</TS>
