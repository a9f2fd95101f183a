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
    <name>AlertDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
</context>
<context>
    <name>CompareContent</name>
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
</context>
<context>
    <name>ConfirmDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
    <name>Main</name>
    <message>
        <source>Clinic branding &amp; settings</source>
        <translation>Praxis-Branding &amp; Einstellungen</translation>
    </message>
    <message>
        <source>Exporting…</source>
        <translation>Exportieren …</translation>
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
    <name>MultiSelectionBar</name>
    <message>
        <source>Move to</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Aufheben</translation>
    </message>
</context>
<context>
    <name>NewPatientRow</name>
    <message>
        <source>New patient code</source>
        <translation>Neuer Patientencode</translation>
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
        <source>OK</source>
        <translation>OK</translation>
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
    <name>SearchField</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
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
        <source>A4 portrait</source>
        <translation>A4 Hochformat</translation>
    </message>
    <message>
        <source>A4 landscape</source>
        <translation>A4 Querformat</translation>
    </message>
    <message>
        <source>Exports (ABO record · before/after) print on A4 at 300 dpi.</source>
        <translation>Exporte (ABO-Befund · Vorher/Nachher) werden auf A4 mit 300 dpi gedruckt.</translation>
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
        <source>New photos are cropped to each slot's ratio (extraoral shots centre on the face). Always reversible in the editor.</source>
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
    <message>
        <source>Permanently delete all %1 patients in the Trash? This can't be undone.</source>
        <translation>Alle %1 Patienten im Papierkorb endgültig löschen? Das kann nicht rückgängig gemacht werden.</translation>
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
        <source>Delete this stage and its photos? This can't be undone.</source>
        <translation>Diese Stufe und ihre Fotos löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Delete stage</source>
        <translation>Stufe löschen</translation>
    </message>
    <message>
        <source>Delete this patient and all their photos? This can't be undone.</source>
        <translation>Diesen Patienten und alle seine Fotos löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Delete patient</source>
        <translation>Patient löschen</translation>
    </message>
    <message>
        <source>Delete %1 patients and all their photos? This can't be undone.</source>
        <translation>%1 Patienten und alle ihre Fotos löschen? Das kann nicht rückgängig gemacht werden.</translation>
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
    <name>calipra::AppModel</name>
    <message>
        <source>My clinic</source>
        <translation>Meine Praxis</translation>
    </message>
    <message>
        <source>You can't delete your only clinic.</source>
        <translation>Die einzige Praxis kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Choose logo</source>
        <translation>Logo wählen</translation>
    </message>
    <message>
        <source>Patient code can't be empty.</source>
        <translation>Der Patientencode darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Couldn't save changes.</source>
        <translation>Die Änderungen konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Couldn't delete patient.</source>
        <translation>Der Patient konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Select or create a patient first.</source>
        <translation>Wählen Sie zuerst einen Patienten aus oder legen Sie einen an.</translation>
    </message>
    <message>
        <source>Stage name can't be empty.</source>
        <translation>Der Name der Stufe darf nicht leer sein.</translation>
    </message>
    <message>
        <source>A stage with that name already exists.</source>
        <translation>Eine Stufe mit diesem Namen gibt es bereits.</translation>
    </message>
</context>
<context>
    <name>calipra::QuickPrompter</name>
    <message>
        <source>Supported files (%1)</source>
        <translation>Unterstützte Dateien (%1)</translation>
    </message>
</context>
<context>
    <name>calipra::UpdaterController</name>
    <message>
        <source>Couldn't check for updates.</source>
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
    <name>main</name>
    <message>
        <source>Calipra can't open a library: %1</source>
        <translation>Calipra kann keine Bibliothek öffnen: %1</translation>
    </message>
</context>
</TS>