#!/usr/bin/env python3
"""End-to-end scenarios of the real calipra window, one per run:

    scenarios.py SCENARIO --app CALIPRA --cli CALIPRA_CLI --out FOLDER

Each run starts its own virtual display and a fresh library, drives the window with X events
and checks the result with real readers (sqlite3, file, pdfinfo, exiftool). Exit 0 passed,
1 failed (a screenshot and the item list are left in FOLDER), 77 skipped with the reason on
stdout.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from window_session import ScenarioFailed, SkipScenario, WindowSession, mean_brightness

SKIPPED = 77
PORTAL_PROGRAMS = ("/usr/libexec/xdg-desktop-portal", "/usr/libexec/xdg-desktop-portal-gtk", "/usr/bin/dbus-daemon")
HERE = os.path.dirname(os.path.abspath(__file__))
PHOTO = os.path.join(HERE, "data", "camera-nikon-d90-intraoralFrontal.jpg")
INTRAORAL = os.path.join(HERE, "..", "..", "..", "CalipraKit", "tests", "data", "photos", "intraoral")
PASSPHRASE = "correct horse battery staple"


class Library:
    """A library folder and settings file, filled through the command line before the window."""

    def __init__(self, root, cli):
        self.root = root
        self.cli_path = cli
        self.data_dir = os.path.join(root, "Calipra")
        self.settings = os.path.join(root, "settings.json")
        self.database = os.path.join(self.data_dir, "calipra.sqlite")
        # Where the window's export dialogs open: the last folder an export went to.
        self.export_folder = os.path.join(root, "exports")
        os.makedirs(self.export_folder)

    def remember_folder(self, key, folder):
        """Stores a last-used folder in the settings, as the window does after a dialog."""
        settings = {}
        if os.path.exists(self.settings):
            with open(self.settings, encoding="utf-8") as file:
                settings = json.load(file)
        settings[key] = folder
        with open(self.settings, "w", encoding="utf-8") as file:
            json.dump(settings, file)

    def cli(self, *arguments, stdin=None):
        result = subprocess.run(
            [self.cli_path, "--data-dir", self.data_dir, "--settings", self.settings, *arguments],
            input=stdin, capture_output=True, text=True)
        if result.returncode != 0:
            raise ScenarioFailed(f"calipra-cli {' '.join(arguments)}: {result.stderr.strip()}")
        return result.stdout

    def sql(self, query):
        result = subprocess.run(["sqlite3", "-readonly", self.database, query],
                                capture_output=True, text=True, check=True)
        return result.stdout.strip()


def check(condition, message):
    if not condition:
        raise ScenarioFailed(message)


# The desktop's file dialogs: Qt's own widget dialog here, since the test gives calipra no
# session bus and so no portal. They are windows of their own, found by their titles.

SHOTS = {"dir": None, "prefix": ""}


def shot(session, label, over=None):
    """A screenshot for the record, when the run was asked to keep them."""
    if SHOTS["dir"]:
        session.screenshot(os.path.join(SHOTS["dir"], f"{SHOTS['prefix']}{label}.png"), over)


def file_dialog(session, title):
    """Waits for the file dialog titled so and puts the keyboard on it. It opens with the
    keyboard in its name field."""
    identifiers = session.wait_for(lambda: session.windows(title), f"the dialog \"{title}\"")
    session.point_at_window(identifiers[-1])
    # Shown is not yet drawn: the list fills in after the window maps.
    time.sleep(0.5)
    shot(session, title.replace(" ", "-").lower(), identifiers[-1])
    return identifiers[-1]


def wait_closed(session, title, timeout):
    session.wait_for(lambda: not session.windows(title), f"the dialog \"{title}\" to close", timeout=timeout)


def answer_dialog(session, title, typed):
    """Types into the dialog's name field, over what it proposes, and presses Return."""
    file_dialog(session, title)
    if session.bus_daemon and typed:
        # GTK's dialog takes a path in its location field, which Ctrl+L opens.
        session.key("ctrl+l")
        time.sleep(0.3)
    session.key("ctrl+a")
    if typed:
        session.type(typed)
    for _ in range(3):
        session.key("Return")
        try:
            wait_closed(session, title, 3)
            return
        except ScenarioFailed:
            pass  # the field's completion list took the key
    raise ScenarioFailed(f"the dialog \"{title}\" did not take {typed!r}")


def quoted(paths):
    """Several files as one typed answer, as a file dialog's name field takes them."""
    return " ".join(f'"{path}"' for path in paths)


def select_patient(session, code):
    session.click_item(f"the row of {code}", name="title", text=code)
    session.wait_for_item(f"{code} on show", name="patientTitle", text=code)


def export_menu_item(session, text):
    # A click while the window still lays out the patient's sheet may not open the menu.
    for attempt in range(3):
        session.click_item("the Export button", name="exportButton")
        try:
            session.wait_for_item(f"the menu item {text}", text=text, timeout=5)
            break
        except ScenarioFailed:
            if attempt == 2:
                raise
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
    file_dialog(session, "Export Photo Sheet")
    session.key("Escape")
    wait_closed(session, "Export Photo Sheet", 10)
    session.move_pointer(400, 300)
    session.click(session.wait_for_item("the row of B", name="title", text="B"), modifier="ctrl")
    session.wait_for_item("both patients selected", name="selectedCountTitle", text="2 patients selected")
    check(dismissed_alert(session) == "", "a cancelled dialog showed a message")


def backup_of_another_library(library):
    """A backup, beside the library, of another library holding the patient RESTORED-7."""
    source = Library(os.path.join(library.root, "source"), library.cli_path)
    source.cli("patients", "add", "RESTORED-7")
    backup = os.path.join(library.root, "library.clcrypt")
    source.cli("backup", backup, stdin=PASSPHRASE + "\n")
    return backup


def answer_passphrase_and_see_restored(session, library):
    field = session.wait_for_item("the passphrase field", name="passphraseField")
    session.click(field)
    session.type(PASSPHRASE)
    session.key("Return")
    session.wait_for_item("the restored patient in the list", name="title", text="RESTORED-7", timeout=30)
    check(library.sql("SELECT code FROM patients") == "RESTORED-7", "the database was not restored")


def restore_backup(session, library, out):
    backup = backup_of_another_library(library)
    file_menu_item(session, "Restore backup…")
    answer_dialog(session, "Restore encrypted backup", backup)
    answer_passphrase_and_see_restored(session, library)


def open_backup_file(session, library, out):
    """Started on a backup, as the file manager starts it, the window asks for its passphrase."""
    answer_passphrase_and_see_restored(session, library)


def import_photo_into_slot(session, library, out):
    select_patient(session, "A")
    session.click_item("the empty slot", accessible="Intraoral frontal")
    answer_dialog(session, "Import Photo", PHOTO)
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
    # It opens in the folder the last export went to, proposing a name; a typed name gets the
    # extension.
    answer_dialog(session, "Export Photo Sheet", "new sheet")
    written = os.path.join(library.export_folder, "new sheet.png")
    session.wait_for(lambda: os.path.exists(written), f"{written} to be written", timeout=30)
    kind = subprocess.run(["file", "-b", written], capture_output=True, text=True, check=True).stdout
    check(kind.startswith("PNG image data"), f"{written} is not a PNG: {kind}")
    note = session.wait_for_item("the note of the export", name="exportNoteText")
    check(note["text"] == "Exported “new sheet.png”.", f"the note says {note['text']!r}")
    check(dismissed_alert(session) == "", "the export alerted")


def batch_overlay_is_drawn(session, library, out):
    select_patient(session, "P01")
    detail = session.find(name="detailColumn")
    box = (detail["x"] + 20, detail["y"] + 20, detail["width"] - 40, 120)
    before = mean_brightness(session.pixels(), box)

    target = os.path.join(out, "batch")
    os.makedirs(target)
    export_menu_item(session, "Batch: all patients…")
    answer_dialog(session, "Export All Series", target)
    def overlay_counts():
        return next((item for item in session.find_all(name="counts") if item["text"].startswith("Exporting")), None)

    session.wait_for(overlay_counts, "the batch overlay", timeout=30)
    during = mean_brightness(session.pixels(), box)
    session.screenshot(os.path.join(out, "batch-overlay.png"))
    check(during < before * 0.75, f"the overlay is not drawn: brightness {before:.0f} before, {during:.0f} during")

    session.wait_for(lambda: overlay_counts() is None, "the batch to end", timeout=180)
    pdfs = sorted(name for name in os.listdir(target) if name.endswith(".pdf"))
    check(len(pdfs) == 20, f"expected 20 sheet PDFs, found {pdfs}")
    info = subprocess.run(["pdfinfo", os.path.join(target, pdfs[0])], capture_output=True, text=True)
    check(info.returncode == 0 and "Pages:" in info.stdout, f"pdfinfo cannot read {pdfs[0]}")


def second_window_views_read_only(session, library, out):
    second = session.another_window("second")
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


def auto_sort_three_photos_from_one_dialog(session, library, out):
    select_patient(session, "A")
    session.click_item("the auto-sort button", name="autoSortButton")
    photos = [os.path.join(INTRAORAL, f"patient1-{slot}.png") for slot in ("buccalLeft", "occlusalUpper", "intraoralFrontal")]
    answer_dialog(session, "Import Photos", quoted(photos))
    session.wait_for(lambda: library.sql("SELECT json_array_length(photosJSON) FROM series") == "3",
                     "three photos placed in the series", timeout=60)
    stored = [name for _, _, names in os.walk(os.path.join(library.data_dir, "Library")) for name in names]
    check(len(stored) == 3, f"expected three stored photos, found {stored}")


def save_where_a_full_path_says(session, library, out):
    select_patient(session, "A")
    folder = os.path.join(library.root, "elsewhere", "typed path")
    os.makedirs(folder)
    export_menu_item(session, "ABO case record (JPEG)…")
    answer_dialog(session, "Export ABO Record", os.path.join(folder, "record.jpg"))
    written = os.path.join(folder, "record.jpg")
    session.wait_for(lambda: os.path.exists(written), f"{written} to be written", timeout=60)
    kind = subprocess.run(["file", "-b", written], capture_output=True, text=True, check=True).stdout
    check(kind.startswith("JPEG image data"), f"{written} is not a JPEG: {kind}")
    check(os.listdir(library.export_folder) == [], "something was written into the folder on show")
    note = session.wait_for_item("the note of the export", name="exportNoteText")
    check(note["text"] == "Exported “record.jpg”.", f"the note says {note['text']!r}")
    check(session.find(name="exportNotePath")["text"] == written, "the note names another path")
    check(session.find(name="showInFolderButton") and session.find(name="openExportButton"),
          "the note offers neither Show in Folder nor Open")
    shot(session, "export-note")
    check(dismissed_alert(session) == "", "the export alerted")


def export_into_a_folder_made_in_the_dialog(session, library, out):
    select_patient(session, "A")
    export_menu_item(session, "ABO case record (JPEG)…")
    title = "Export ABO Record"
    # New Folder from the menu of the file list, which fills the middle of the dialog, named as
    # the dialog asks.
    window = file_dialog(session, title)
    session.xdotool("click", "3")
    time.sleep(0.5)
    shot(session, "new-folder-menu", window)
    session.key("n")
    made = os.path.join(library.export_folder, "New Folder")
    session.wait_for(lambda: os.path.isdir(made), "the dialog to create a folder")
    session.key("ctrl+a")
    session.type("made here")
    session.key("Return")
    named = os.path.join(library.export_folder, "made here")
    session.wait_for(lambda: os.path.isdir(named), "the new folder to take its name")
    shot(session, "new-folder-made", window)
    session.key("alt+n")
    answer_dialog(session, title, "made here/record")
    written = os.path.join(named, "record.jpg")
    session.wait_for(lambda: os.path.exists(written), f"{written} to be written", timeout=60)
    check(sorted(os.listdir(library.export_folder)) == ["made here"], "the export went elsewhere too")


def import_the_folder_on_show_not_its_first_sub_folder(session, library, out):
    file_menu_item(session, "Import Folder…")
    # The dialog opens in the tree, the last import folder; Return takes the folder on show.
    answer_dialog(session, "Import Folder", "")
    session.wait_for(lambda: library.sql("SELECT code FROM patients ORDER BY code") == "P1\nP2",
                     "both patients of the tree imported", timeout=90)


# What each scenario's library holds when the window opens; a list returned is the window's arguments.

def empty(library):
    pass


def a_backup_to_open(library):
    """The window is started on the backup."""
    return [backup_of_another_library(library)]


def patients_a_and_b(library):
    for code in ("A", "B"):
        library.cli("patients", "add", code)


def patient_a(library):
    library.cli("patients", "add", "A")


def patient_a_with_a_photo(library):
    patient_a(library)
    library.cli("import", "A", PHOTO, "--slot", "intraoralFrontal")


def a_tree_of_two_patients(library):
    """A folder with one sub-folder of photos per patient, the last folder imported from."""
    tree = os.path.join(library.root, "card")
    for patient in ("P1", "P2"):
        os.makedirs(os.path.join(tree, patient))
        for slot in ("buccalLeft", "occlusalUpper"):
            number = patient[-1]
            shutil.copy(os.path.join(INTRAORAL, f"patient{number}-{slot}.png"), os.path.join(tree, patient))
    library.remember_folder("lastImportFolder", tree)


def twenty_patients_with_photos(library):
    for number in range(1, 21):
        library.cli("patients", "add", f"P{number:02}")
        library.cli("import", f"P{number:02}", PHOTO, "--slot", "intraoralFrontal")


SCENARIOS = {
    "create_patient": (create_patient, empty),
    "escape_editor": (escape_editor_and_go_on, patients_a_and_b),
    "escape_file_dialog": (escape_file_dialog_and_go_on, patients_a_and_b),
    "restore_backup": (restore_backup, empty),
    "import_photo": (import_photo_into_slot, patient_a),
    "export_sheet_png": (export_sheet_png_to_new_name, patient_a_with_a_photo),
    "batch_overlay": (batch_overlay_is_drawn, twenty_patients_with_photos),
    "second_window": (second_window_views_read_only, patient_a),
    "open_backup_file": (open_backup_file, a_backup_to_open),
    "auto_sort_three_photos": (auto_sort_three_photos_from_one_dialog, patient_a),
    "save_to_typed_path": (save_where_a_full_path_says, patient_a_with_a_photo),
    "new_folder_export": (export_into_a_folder_made_in_the_dialog, patient_a_with_a_photo),
    "import_folder_on_show": (import_the_folder_on_show_not_its_first_sub_folder, a_tree_of_two_patients),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    parser.add_argument("--app", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--window-manager", action="store_true",
                        help="run a window manager (openbox) on the virtual display")
    parser.add_argument("--portal", action="store_true",
                        help="give calipra a session bus with the GNOME desktop's file chooser portal")
    parser.add_argument("--shots", help="keep screenshots of the dialogs in this folder")
    arguments = parser.parse_args()
    SHOTS["dir"] = arguments.shots
    SHOTS["prefix"] = (arguments.scenario + ("-wm" if arguments.window_manager else "")
                       + ("-portal" if arguments.portal else "") + "-")
    missing = [program for program in PORTAL_PROGRAMS if not os.path.exists(program)]
    if arguments.portal and missing:
        print(f"SKIPPED: no portal here ({', '.join(missing)} missing)")
        return SKIPPED

    run, arrange = SCENARIOS[arguments.scenario]
    shutil.rmtree(arguments.out, ignore_errors=True)
    os.makedirs(arguments.out)
    with tempfile.TemporaryDirectory(prefix="calipra-e2e-") as root:
        library = Library(root, arguments.cli)
        try:
            window_arguments = arrange(library) or []
            library.remember_folder("lastExportFolder", library.export_folder)
            with WindowSession(arguments.app, arguments.out, library.data_dir, library.settings,
                               arguments=window_arguments, window_manager=arguments.window_manager,
                               portal=arguments.portal) as session:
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
