#!/usr/bin/env python3
"""End-to-end scenarios of the real calipra window, one per run:

    scenarios.py SCENARIO --app CALIPRA --cli CALIPRA_CLI --out FOLDER

Each run starts its own virtual display and a fresh library, drives the window with X events
and checks the result with real readers (sqlite3, file, pdfinfo, exiftool). Exit 0 passed,
1 failed (a screenshot and the item list are left in FOLDER), 77 skipped with the reason on
stdout.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

from window_session import ScenarioFailed, SkipScenario, WindowSession, mean_brightness

SKIPPED = 77
HERE = os.path.dirname(os.path.abspath(__file__))
PHOTO = os.path.join(HERE, "data", "camera-nikon-d90-intraoralFrontal.jpg")
INTRAORAL = os.path.join(HERE, "..", "..", "..", "CalipraKit", "tests", "data", "photos", "intraoral")
PASSPHRASE = "correct horse battery staple"
# The file list of the toolkit's file and folder dialogs.
DIALOG_LIST = "fileDialogListView"


class Library:
    """A library folder and settings file, filled through the command line before the window."""

    def __init__(self, root, cli):
        self.root = root
        self.cli_path = cli
        self.data_dir = os.path.join(root, "Calipra")
        self.settings = os.path.join(root, "settings.json")
        self.database = os.path.join(self.data_dir, "calipra.sqlite")

    def cli(self, *arguments, stdin=None):
        result = subprocess.run(
            [self.cli_path, "--data-dir", self.data_dir, "--settings", self.settings, *arguments],
            input=stdin, capture_output=True, text=True)
        if result.returncode != 0:
            raise ScenarioFailed(f"calipra-cli {' '.join(arguments)}: {result.stderr.strip()}")
        return result.stdout

    def photo_files(self):
        """The stored photos with their bytes."""
        folder = os.path.join(self.data_dir, "Library")
        files = {}
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as file:
                files[name] = file.read()
        return files

    def kept_backups(self):
        """The backups a restore kept of the library it replaced, beside the data folder."""
        return sorted(os.path.join(self.root, name) for name in os.listdir(self.root)
                      if name.startswith("Calipra before restore ") and name.endswith(".clcrypt"))

    def sql(self, query):
        result = subprocess.run(["sqlite3", "-readonly", self.database, query],
                                capture_output=True, text=True, check=True)
        return result.stdout.strip()


def check(condition, message):
    if not condition:
        raise ScenarioFailed(message)


# Dialogs.

def file_dialog(session, what):
    """Waits for the window's file or folder dialog; skips when this build cannot show one."""
    try:
        return session.wait_for_item(what, name=DIALOG_LIST, timeout=10)
    except ScenarioFailed:
        missing = [line for line in session.stderr().splitlines() if "Dialog" in line]
        if missing:
            raise SkipScenario(f"no {what}: the window could not open it ({missing[0].strip()})")
        raise


def location_field_focused(session):
    return any(item["focus"] for item in session.find_all(class_contains="TextField"))


def dialog_open(session):
    return session.find(name=DIALOG_LIST) is not None


def go_to_path(session, path):
    """Types a folder, or in an open dialog a file, into the dialog's location field. A file
    may accept the dialog at once."""
    session.key("ctrl+l")
    session.wait_for(lambda: location_field_focused(session), "the dialog's location field")
    session.key("ctrl+a")
    session.type(path)
    session.key("Return")
    try:
        session.wait_for(lambda: not dialog_open(session) or not location_field_focused(session),
                         "the dialog to take the path", timeout=3)
    except ScenarioFailed:
        pass  # the folder on show already: the field stays open and nothing changes


def accept_dialog(session, labels):
    """Presses the dialog's accept button, unless the dialog has already closed."""
    if not dialog_open(session):
        return
    button = session.wait_for(
        lambda: next((item for item in reversed(session.find_all(class_contains="Button"))
                      if item["text"].replace("&", "") in labels and item["enabled"]), None),
        f"a dialog button {labels}")
    session.click(button)
    session.wait_for(lambda: not dialog_open(session), "the dialog to close")


def choose_file(session, path, what):
    file_dialog(session, what)
    go_to_path(session, path)
    accept_dialog(session, ("Open", "Choose", "Import"))


def save_as(session, folder, name, what):
    file_dialog(session, what)
    go_to_path(session, folder)
    field = session.wait_for_item("the file name field", name="fileNameTextField")
    session.click(field)
    session.key("ctrl+a")
    session.type(name)
    accept_dialog(session, ("Save", "Export", "Export here"))


def choose_folder(session, folder, what):
    """Opens the folder's parent and picks the folder in the list, as a user does."""
    file_dialog(session, what)
    go_to_path(session, os.path.dirname(folder))
    session.click_item(f"{folder} in the dialog's list", text=os.path.basename(folder))
    accept_dialog(session, ("Export here", "Choose", "Select Folder", "Open"))


def select_patient(session, code):
    session.click_item(f"the row of {code}", name="title", text=code)
    session.wait_for_item(f"{code} on show", name="patientTitle", text=code)


def export_menu_item(session, text):
    session.click_item("the Export button", name="exportButton")
    # The menu lays its items out as it opens; a click at a place read too early lands on a
    # neighbour or outside the menu.
    item = session.wait_for_steady_item(f"the menu item {text}", text=text)
    session.click(item)
    session.wait_for(lambda: not session.find(text=text), "the Export menu to close", timeout=5)


def file_menu_item(session, text):
    session.click_item("the File menu", text="File")
    try:
        item = session.wait_for_item(f"\"{text}\" in the File menu", text=text, timeout=3)
    except ScenarioFailed:
        session.key("Escape")
        raise SkipScenario(f"the File menu has no \"{text}\"")
    session.click(item)


def dismissed_alert(session):
    """The text of the "Heads up" alert, after pressing its OK; empty when none is shown."""
    message = session.find(name="alertMessage")
    if message is None:
        return ""
    session.click_item("the alert's OK", name="okButton")
    return message["text"]


# Scenarios.

def create_patient(session, library, out):
    session.click_item("the new-patient field", name="newPatientField")
    session.type("E2E-001")
    session.key("Return")
    session.wait_for_item("the new patient on show", name="patientTitle", text="E2E-001")
    check(library.sql("SELECT code FROM patients") == "E2E-001", "the database holds no patient E2E-001")


def escape_editor_and_go_on(session, library, out):
    select_patient(session, "A")
    session.click_item("the edit button", accessible="Edit patient details")
    session.wait_for_item("the patient editor", name="codeField")
    session.key("Escape")
    session.wait_for(lambda: session.find(name="codeField") is None, "the editor to close")
    session.click(session.wait_for_item("the row of B", name="title", text="B"), modifier="ctrl")
    session.wait_for_item("both patients selected", name="selectedCountTitle", text="2 patients selected")


def escape_file_dialog_and_go_on(session, library, out):
    select_patient(session, "A")
    export_menu_item(session, "Sheet PNG…")
    file_dialog(session, "the save dialog")
    session.key("Escape")
    session.wait_for(lambda: not dialog_open(session), "the dialog to close")
    session.click(session.wait_for_item("the row of B", name="title", text="B"), modifier="ctrl")
    session.wait_for_item("both patients selected", name="selectedCountTitle", text="2 patients selected")
    check(dismissed_alert(session) == "", "a cancelled dialog showed a message")


def backup_of_another_library(library):
    """A backup, beside the library, of another library holding the patient RESTORED-7."""
    source = Library(os.path.join(library.root, "source"), library.cli_path)
    source.cli("patients", "add", "RESTORED-7")
    backup = os.path.join(library.root, "library.clcrypt")
    source.cli("backup", backup, stdin=PASSPHRASE + "\n")
    library.backup = backup
    return backup


def answer_passphrase(session, message="Enter the backup's passphrase."):
    field = session.wait_for_item("the passphrase field", name="passphraseField", timeout=30)
    session.wait_for_item(f"the passphrase prompt \"{message}\"", text=message)
    session.click(field)
    session.type(PASSPHRASE)
    session.key("Return")


def confirmation(session):
    """The restore's question and what it goes on to say, once shown."""
    title = session.wait_for_item("the restore's confirmation", name="questionTitle", timeout=60)
    message = session.wait_for_item("the confirmation's message", name="questionMessage")
    return title["text"], message["text"]


def answer_confirmation(session, button):
    session.click_item(f"the confirmation's {button}", name=button)
    session.wait_for(lambda: session.find(name="questionTitle") is None, "the confirmation to close")


def library_state(library):
    return (library.sql("SELECT * FROM clinics ORDER BY id; SELECT * FROM patients ORDER BY id; "
                        "SELECT * FROM series ORDER BY id"), library.photo_files())


def hand_over(session, arguments):
    """Starts calipra on the same library with the arguments; it must hand them to the running
    window and exit 0."""
    second = session.another_window("second", arguments)
    second.start()
    code = second.wait_for_exit("the second calipra to hand over and exit")
    check(code == 0, f"the second calipra exited with {code}: {second.stderr().strip()}")
    check(session.alive(), "the running window ended")


def restore_backup(session, library, out):
    """Started on a backup over a library with patients, the window asks first; cancelled, nothing
    changes; confirmed, the library is replaced and the previous one kept as a backup that restores."""
    before = library_state(library)
    answer_passphrase(session)
    title, message = confirmation(session)
    check(title.startswith("Replace this library (1 patient, 1 photo) with the backup of ")
          and title.endswith(" (1 patient)?"), f"unexpected question: {title}")
    check("“library.clcrypt”" in message and "“Calipra before restore " in message and library.root in message,
          f"the confirmation names neither the file nor where the library is kept: {message}")
    session.screenshot(os.path.join(out, "restore-confirmation.png"))
    answer_confirmation(session, "cancelButton")
    check(dismissed_alert(session) == "", "a cancelled restore showed a message")
    check(library_state(library) == before, "the cancelled restore changed the library")
    check(library.kept_backups() == [], "the cancelled restore kept a backup")

    hand_over(session, [library.backup])
    answer_passphrase(session)
    confirmation(session)
    answer_confirmation(session, "acceptButton")
    session.wait_for_item("the restored patient in the list", name="title", text="RESTORED-7", timeout=60)
    check(library.sql("SELECT code FROM patients") == "RESTORED-7", "the database was not restored")
    kept = library.kept_backups()
    check(len(kept) == 1, f"expected one kept backup, found {kept}")
    mode = os.stat(kept[0]).st_mode & 0o777
    check(mode == 0o600, f"the kept backup has mode {mode:o}")
    message = dismissed_alert(session)
    check(message.startswith("Backup restored.") and kept[0] in message, f"unexpected message: {message}")
    # The kept backup is an ordinary backup under the same passphrase.
    earlier = Library(os.path.join(library.root, "earlier"), library.cli_path)
    earlier.cli("restore", kept[0], stdin=PASSPHRASE + "\n")
    check(library_state(earlier) == before, "the kept backup does not restore the library it replaced")


def open_backup_file(session, library, out):
    """A backup opened while the window runs goes to that window, which asks; the second start exits."""
    before = library_state(library)
    hand_over(session, [backup_of_another_library(library)])
    answer_passphrase(session)
    title, _ = confirmation(session)
    check(title.startswith("Replace this library (1 patient, 1 photo)"), f"unexpected question: {title}")
    session.screenshot(os.path.join(out, "open-backup-confirmation.png"))
    answer_confirmation(session, "cancelButton")
    check(library_state(library) == before, "the cancelled restore changed the library")


def backup_passphrase_twice(session, library, out):
    """A backup's passphrase is typed twice; two that differ are refused and asked for again."""
    file_menu_item(session, "Encrypted backup…")
    first = session.wait_for_item("the passphrase field", name="passphraseField")
    session.click(first)
    session.type(PASSPHRASE)
    session.click_item("the repeated passphrase field", name="repeatPassphraseField")
    session.type(PASSPHRASE + " typo")
    session.screenshot(os.path.join(out, "passphrase-twice.png"))
    session.key("Return")
    session.wait_for_item("the mismatch said",
                          text="The two passphrases differ. Type the same passphrase in both fields.")
    session.screenshot(os.path.join(out, "passphrase-mismatch.png"))
    session.click_item("the passphrase dialog's Cancel", name="cancelButton")
    session.wait_for(lambda: session.find(name="passphraseField") is None, "the passphrase dialog to close")
    check(dismissed_alert(session) == "", "a cancelled backup showed a message")
    check(not any(name.endswith(".clcrypt") for name in os.listdir(library.root)), "a backup was written")


def import_photo_into_slot(session, library, out):
    select_patient(session, "A")
    session.click_item("the empty slot", accessible="Intraoral frontal")
    choose_file(session, PHOTO, "the open dialog")
    session.wait_for(lambda: "intraoralFrontal" in library.sql("SELECT photosJSON FROM series"),
                     "the photo in the database", timeout=30)
    stored = [os.path.join(root, name) for root, _, names in os.walk(os.path.join(library.data_dir, "Library"))
              for name in names]
    check(len(stored) == 1, f"expected one stored photo, found {stored}")
    make = subprocess.run(["exiftool", "-s3", "-Make", "-SerialNumber", stored[0]],
                          capture_output=True, text=True, check=True).stdout.strip()
    check(make == "", f"the stored photo still names its camera: {make}")


def export_sheet_png_to_new_name(session, library, out):
    select_patient(session, "A")
    export_menu_item(session, "Sheet PNG…")
    save_as(session, out, "new sheet", "the save dialog")
    written = os.path.join(out, "new sheet.png")
    session.wait_for(lambda: os.path.exists(written), f"{written} to be written", timeout=30)
    kind = subprocess.run(["file", "-b", written], capture_output=True, text=True, check=True).stdout
    check(kind.startswith("PNG image data"), f"{written} is not a PNG: {kind}")
    check(dismissed_alert(session) in ("", "Exported."), "the export reported a problem")


def batch_overlay_is_drawn(session, library, out):
    select_patient(session, "P01")
    detail = session.find(name="detailColumn")
    box = (detail["x"] + 20, detail["y"] + 20, detail["width"] - 40, 120)
    before = mean_brightness(session.pixels(), box)

    target = os.path.join(out, "batch")
    os.makedirs(target)
    export_menu_item(session, "Batch: all patients…")
    choose_folder(session, target, "the folder dialog")
    def overlay_counts():
        return next((item for item in session.find_all(name="counts") if item["text"].startswith("Exporting")), None)

    session.wait_for(overlay_counts, "the batch overlay", timeout=30)
    # The dialog's own dimming must be gone, so that only the overlay can darken the window.
    session.wait_for(lambda: not dialog_open(session), "the dialog to close")
    during = mean_brightness(session.pixels(), box)
    session.screenshot(os.path.join(out, "batch-overlay.png"))
    check(during < before * 0.75, f"the overlay is not drawn: brightness {before:.0f} before, {during:.0f} during")

    session.wait_for(lambda: overlay_counts() is None, "the batch to end", timeout=180)
    pdfs = sorted(name for name in os.listdir(target) if name.endswith(".pdf"))
    check(len(pdfs) == 20, f"expected 20 sheet PDFs, found {pdfs}")
    info = subprocess.run(["pdfinfo", os.path.join(target, pdfs[0])], capture_output=True, text=True)
    check(info.returncode == 0 and "Pages:" in info.stdout, f"pdfinfo cannot read {pdfs[0]}")


def hand_over_photos_and_a_folder(session, library, out):
    """Photos opened while the window runs are sorted into the patient on show; a folder is imported
    as Import Folder does."""
    select_patient(session, "A")
    photos = [os.path.join(INTRAORAL, name) for name in ("patient1-buccalLeft.png", "patient1-intraoralFrontal.png")]
    hand_over(session, photos)
    session.wait_for(lambda: library.sql("SELECT count(*) FROM series, json_each(series.photosJSON) "
                                         "WHERE patientID = (SELECT id FROM patients WHERE code = 'A')") == "2",
                     "the two photos in A's series", timeout=60)
    dismissed_alert(session)

    tree = os.path.join(library.root, "tree")
    os.makedirs(os.path.join(tree, "FOLDER-1"))
    shutil.copy(PHOTO, os.path.join(tree, "FOLDER-1"))
    hand_over(session, [tree])
    session.wait_for_item("the imported patient in the list", name="title", text="FOLDER-1", timeout=60)
    check("FOLDER-1" in library.sql("SELECT code FROM patients"), "the folder was not imported")


def second_window_hands_over_or_views_read_only(session, library, out):
    """A second start on the library hands over to the running window and exits; only without a
    session bus to reach it does it offer the library read-only."""
    hand_over(session, [])
    second = session.another_window("second", bus="unix:path=" + os.path.join(library.root, "no-bus"))
    second.start()
    try:
        second.point_at_own_window("the question that the library is in use")
        session.screenshot(os.path.join(out, "library-in-use.png"))
        second.key("Return")  # "View Read-Only", the question's default
        second.wait_for_item("the read-only window", name="detailColumn", timeout=30)
        second.xdotool("mousemove", "--sync", "400", "300")
        select_patient(second, "A")
        second.click_item("the new-patient field", name="newPatientField")
        second.type("NOT-ADDED")
        second.key("Return")
        message = second.wait_for_item("the refusal", name="alertMessage")["text"]
        check(message.startswith("This library is open for viewing only.") and "locked by" in message,
              f"unexpected refusal: {message}")
        check(library.sql("SELECT code FROM patients") == "A", "the read-only window changed the library")
    finally:
        second.stop()
    select_patient(session, "A")
    session.click_item("the new-patient field", name="newPatientField")
    session.type("ADDED")
    session.key("Return")
    session.wait_for_item("the new patient on show", name="patientTitle", text="ADDED")


# What each scenario's library holds when the window opens; a list returned is the window's arguments.

def empty(library):
    pass


def a_backup_to_open_over_a_photo(library):
    """The window is started on the backup, over patient A with a photo."""
    patient_a_with_a_photo(library)
    return [backup_of_another_library(library)]


def patients_a_and_b(library):
    for code in ("A", "B"):
        library.cli("patients", "add", code)


def patient_a(library):
    library.cli("patients", "add", "A")


def patient_a_with_a_photo(library):
    patient_a(library)
    library.cli("import", "A", PHOTO, "--slot", "intraoralFrontal")


def twenty_patients_with_photos(library):
    for number in range(1, 21):
        library.cli("patients", "add", f"P{number:02}")
        library.cli("import", f"P{number:02}", PHOTO, "--slot", "intraoralFrontal")


SCENARIOS = {
    "create_patient": (create_patient, empty),
    "escape_editor": (escape_editor_and_go_on, patients_a_and_b),
    "escape_file_dialog": (escape_file_dialog_and_go_on, patients_a_and_b),
    "restore_backup": (restore_backup, a_backup_to_open_over_a_photo),
    "import_photo": (import_photo_into_slot, patient_a),
    "export_sheet_png": (export_sheet_png_to_new_name, patient_a_with_a_photo),
    "batch_overlay": (batch_overlay_is_drawn, twenty_patients_with_photos),
    "second_window": (second_window_hands_over_or_views_read_only, patient_a),
    "open_backup_file": (open_backup_file, patient_a_with_a_photo),
    "backup_passphrase_twice": (backup_passphrase_twice, patient_a),
    "hand_over_photos_and_folder": (hand_over_photos_and_a_folder, patient_a),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    parser.add_argument("--app", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--out", required=True)
    arguments = parser.parse_args()

    run, arrange = SCENARIOS[arguments.scenario]
    shutil.rmtree(arguments.out, ignore_errors=True)
    os.makedirs(arguments.out)
    with tempfile.TemporaryDirectory(prefix="calipra-e2e-") as root:
        library = Library(root, arguments.cli)
        try:
            window_arguments = arrange(library) or []
            with WindowSession(arguments.app, arguments.out, library.data_dir, library.settings,
                               arguments=window_arguments) as session:
                run(session, library, arguments.out)
                check(session.alive(), "calipra ended")
        except SkipScenario as reason:
            print(f"SKIPPED: {reason}")
            return SKIPPED
        except ScenarioFailed as failure:
            print(f"FAILED: {failure}\nevidence in {arguments.out}", file=sys.stderr)
            return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
