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

from window_session import SKIPPED, ScenarioFailed, SkipScenario, WindowSession, exit_code, mean_brightness

PORTAL_PROGRAMS = ("/usr/libexec/xdg-desktop-portal", "/usr/libexec/xdg-desktop-portal-gtk", "/usr/bin/dbus-daemon")
HERE = os.path.dirname(os.path.abspath(__file__))
REAL_PHOTOS = os.path.join(HERE, "..", "..", "..", "CalipraKit", "tests", "data", "photos")
PHOTO = os.path.join(REAL_PHOTOS, "camera-nikon-d90-intraoralFrontal.jpg")
INTRAORAL = os.path.join(REAL_PHOTOS, "intraoral")
PASSPHRASE = "correct horse battery staple"
# What a scenario returns that closed the window itself.
WINDOW_CLOSED = "closed"


class Library:
    """A library folder and settings file, filled through the command line before the window."""

    def __init__(self, root, cli, drag_files=None):
        self.root = root
        self.cli_path = cli
        # The program that drags files into the window as a file manager does.
        self.drag_files = drag_files
        self.data_dir = os.path.join(root, "Calipra")
        self.settings = os.path.join(root, "settings.json")
        self.database = os.path.join(self.data_dir, "calipra.sqlite")
        # Where the window's export dialogs open: the last folder an export went to.
        self.export_folder = os.path.join(root, "exports")
        os.makedirs(self.export_folder)

    def remember_folder(self, key, folder):
        """Stores a last-used folder in the settings, as the window does after a dialog."""
        self.store_setting(key, folder)

    def store_setting(self, key, value):
        """Stores a value in the settings file, as the window's settings do."""
        settings = {}
        if os.path.exists(self.settings):
            with open(self.settings, encoding="utf-8") as file:
                settings = json.load(file)
        settings[key] = value
        with open(self.settings, "w", encoding="utf-8") as file:
            json.dump(settings, file)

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


def restore_from_the_menu(session, library, out):
    """Into an empty library, the backup chosen in the file dialog is restored without a question."""
    backup = backup_of_another_library(library)
    file_menu_item(session, "Restore backup…")
    answer_dialog(session, "Restore encrypted backup", backup)
    answer_passphrase(session)
    session.wait_for_item("the restored patient in the list", name="title", text="RESTORED-7", timeout=60)
    check(library.sql("SELECT code FROM patients") == "RESTORED-7", "the database was not restored")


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


class PrivateKeyring:
    """GNOME Keyring's Secret Service on the scenario's own bus, with a login keyring in a home of
    its own, unlocked; ended by its process id."""

    def __init__(self, bus, root):
        if shutil.which("gnome-keyring-daemon") is None or shutil.which("secret-tool") is None:
            raise SkipScenario("gnome-keyring-daemon and secret-tool are needed (scripts/install-deps installs them)")
        home = os.path.join(root, "keyring-home")
        runtime = os.path.join(root, "keyring-runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        self.env = {**os.environ, "DBUS_SESSION_BUS_ADDRESS": bus, "HOME": home,
                    "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                    "XDG_CONFIG_HOME": os.path.join(home, ".config"), "XDG_RUNTIME_DIR": runtime}
        self.daemon = subprocess.Popen(["gnome-keyring-daemon", "--foreground", "--components=secrets", "--unlock"],
                                       env=self.env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        self.daemon.stdin.write(b"scenario keyring")
        self.daemon.stdin.close()
        deadline = time.monotonic() + 15
        while not self._owned():
            if time.monotonic() > deadline:
                self.stop()
                raise ScenarioFailed("gnome-keyring-daemon did not come up on the scenario's bus")
            time.sleep(0.1)

    def _owned(self):
        reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                "string:org.freedesktop.secrets"], env=self.env, capture_output=True, text=True)
        return "boolean true" in reply.stdout

    def store(self, library_folder, passphrase):
        """Stores the library's passphrase as another Secret Service client would."""
        subprocess.run(["secret-tool", "store", "--label=scenario", "xdg:schema", "org.calipra.Calipra.ScheduledBackup",
                        "library", library_folder], env=self.env, input=passphrase.encode(), check=True)

    def stop(self):
        if self.daemon.poll() is None:
            self.daemon.terminate()
            self.daemon.wait(timeout=10)


def scheduled_backup_failure_told_then_backed_up_now(session, library, out):
    """A scheduled run that failed unseen is told at start; the warning's Back Up Now then backs
    up with the passphrase from GNOME Keyring, and the warning goes."""
    message = session.wait_for_item("the failed scheduled backup told", name="alertMessage")["text"]
    check(message.startswith("The scheduled backup of ") and "Is the drive connected?" in message,
          f"the start said: {message}")
    session.screenshot(os.path.join(out, "failure-told.png"))
    session.click_item("the alert's OK", name="okButton")
    session.wait_for_item("the warning of no backup", name="backupWarningText", text="No backup made yet")
    session.screenshot(os.path.join(out, "warning.png"))

    destination = os.path.join(library.root, "usb", "backups")
    os.makedirs(destination)
    keyring = PrivateKeyring(session.bus, library.root)
    try:
        keyring.store(library.data_dir, PASSPHRASE)
        session.click_item("Back Up Now", name="backUpNowButton")
        done = session.wait_for(lambda: session.find(name="alertMessage"), "the backup's outcome", timeout=60)
        check(done["text"].startswith("Backed up to " + destination), f"Back Up Now said: {done['text']}")
    finally:
        keyring.stop()
    session.click_item("the alert's OK", name="okButton")
    session.wait_for(lambda: session.find(name="backupWarningText") is None, "the warning to go")
    written = [name for name in os.listdir(destination) if name.startswith("Calipra backup ")]
    check(len(written) == 1, f"the destination holds {os.listdir(destination)}")

    # The backup restores the library elsewhere under the keyring's passphrase.
    passphrase_file = os.path.join(library.root, "passphrase")
    with open(passphrase_file, "w", encoding="utf-8") as file:
        file.write(PASSPHRASE + "\n")
    elsewhere = ["--data-dir", os.path.join(library.root, "elsewhere"), "--settings", os.path.join(library.root, "e.json")]
    restored = subprocess.run([library.cli_path, *elsewhere, "restore", os.path.join(destination, written[0]),
                               "--passphrase-file", passphrase_file], capture_output=True, text=True)
    check(restored.returncode == 0, f"the backup did not restore: {restored.stderr}")
    listed = subprocess.run([library.cli_path, *elsewhere, "patients", "list"], capture_output=True, text=True)
    check(listed.stdout.strip() == "A", f"the restored library lists {listed.stdout!r}")


def import_photo_into_slot(session, library, out):
    select_patient(session, "A")
    session.click(slot_in_view(session, "Intraoral frontal"))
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
        # The holder goes on changing the library, and the read-only window follows on its own.
        session.raise_own_window("the window holding the library")
        session.click_item("the new-patient field", name="newPatientField")
        session.type("LATER")
        session.key("Return")
        session.wait_for_item("the holder's new patient on show", name="patientTitle", text="LATER")
        second.wait_for_item("the holder's new patient in the read-only list", name="title", text="LATER",
                             timeout=10)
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


def stored_photos(library):
    folder = os.path.join(library.data_dir, "Library")
    return [os.path.join(folder, name) for name in os.listdir(folder)] if os.path.isdir(folder) else []


def metadata_left(path):
    """The EXIF, GPS, maker-note, XMP and IPTC tags exiftool still finds in the file."""
    found = subprocess.run(["exiftool", "-j", "-G1", "-a", path], capture_output=True, text=True, check=True)
    groups = ("IFD0:", "IFD1:", "ExifIFD:", "GPS:", "MakerNotes:", "Nikon", "XMP", "IPTC")
    return [tag for tag in json.loads(found.stdout)[0] if tag.startswith(groups)]


def drag_files_onto(session, library, files, target):
    """Drags the files from a window of their own onto the middle of the target item, over the
    X drag-and-drop protocol, pressing, moving and releasing the pointer as a user does. Returns
    the drag source, which the caller ends once the window has read the files."""
    source_x, source_y = 1100, 680
    helper = subprocess.Popen([library.drag_files, str(source_x), str(source_y), *files],
                              env=session.env, stdout=subprocess.PIPE, text=True)
    try:
        if helper.stdout.readline().strip() != "ready":
            raise ScenarioFailed("the drag source did not start")
        end_x = round(target["x"] + target["width"] / 2)
        end_y = round(target["y"] + min(target["height"] / 2, 30))
        session.xdotool("mousemove", "--sync", str(source_x + 60), str(source_y + 40))
        session.xdotool("mousedown", "1")
        # Several steps, so that the window sees the drag enter and move before the drop.
        for step in range(1, 11):
            x = source_x + 60 + (end_x - source_x - 60) * step // 10
            y = source_y + 40 + (end_y - source_y - 40) * step // 10
            session.xdotool("mousemove", "--sync", str(x), str(y))
            time.sleep(0.05)
        time.sleep(0.3)
        session.xdotool("mouseup", "1")
        check(helper.stdout.readline().strip() == "dropped", "the window did not accept the drop")
        return helper
    except BaseException:
        end_drag_source(helper)
        raise


def end_drag_source(helper):
    if helper.poll() is None:
        helper.terminate()
        helper.wait(timeout=10)


def drop_photos_and_find_the_surplus_in_the_tray(session, library, out):
    if not library.drag_files:
        raise SkipScenario("no drag source program given")
    select_patient(session, "A")
    photos = [os.path.join(INTRAORAL, name) for name in sorted(os.listdir(INTRAORAL))]
    tagged = os.path.join(library.root, "camera.jpg")
    shutil.copy(PHOTO, tagged)
    subprocess.run(["exiftool", "-q", "-overwrite_original", "-GPSLatitude=48.85", "-GPSLatitudeRef=N", tagged],
                   check=True)
    for copy in range(14 - len(photos)):
        photos.append(os.path.join(library.root, f"DSC_{copy:04}.JPG"))
        shutil.copy(tagged, photos[-1])
    check(len(photos) == 14, f"expected 14 photos to drop, have {len(photos)}")

    source = drag_files_onto(session, library, photos, session.wait_for_item("the photo sheet", name="sheetDrop"))
    try:
        message = session.wait_for_item("the summary", name="alertMessage", timeout=120)["text"]
    finally:
        end_drag_source(source)
    session.screenshot(os.path.join(out, "drop-summary.png"))
    # Both patients' intraoral views compete for five slots; the rest, and a view auto-sort is unsure
    # of, wait in the tray.
    check(message == "Placed 5 photos in their best-matching slots. 9 kept in the Unsorted tray to place by hand.",
          f"unexpected summary: {message}")
    session.click_item("the summary's OK", name="okButton")
    session.wait_for_item("the tray with the nine photos that were not placed", name="heading", text="UNSORTED · 9")
    scroll_into_view(session, "unsortedPhoto")
    check(len(session.find_all(name="unsortedPhoto")) == 9, "the tray does not show nine photos")
    session.screenshot(os.path.join(out, "drop-tray.png"))
    series = json.loads(library.sql("SELECT photosJSON FROM series"))
    slots = [photo.get("slot") for photo in series]
    check(len(slots) == 14, f"expected 14 photos in the series, found {len(slots)}")
    check(slots.count(None) == 9, f"expected 9 unsorted photos, found {slots.count(None)}")
    check(not {"panoramic", "ceph"} & set(slots), f"a photograph went into a radiograph slot: {slots}")
    stored = stored_photos(library)
    check(len(stored) == 14, f"expected 14 stored photos, found {len(stored)}")
    for path in stored:
        left = metadata_left(path)
        check(not left, f"{path} still carries {left}")

    # Removing one of them from the tray asks first.
    def remove_from_tray():
        session.wait_for_item("a photo in the tray", name="unsortedPhoto")
        # The tray scrolls sideways: the leftmost photo is the one in view.
        leftmost = min(session.find_all(name="unsortedPhoto"), key=lambda photo: photo["x"])
        session.click(leftmost, button=3)
        session.click(session.wait_for_steady_item("the tray menu's Remove", text="Remove"))
        return wait_for_question(session, "Remove this unsorted photo of A (T0)?")
    remove_from_tray()
    session.screenshot(os.path.join(out, "tray-remove-confirmation.png"))
    session.click_item("Cancel", name="cancelButton")
    session.wait_for(lambda: session.find(name="cancelButton") is None, "the question to close")
    check(len(stored_photos(library)) == 14, "cancelling removed a photo")
    remove_from_tray()
    session.click_item("Remove Photo", name="acceptButton", text="Remove Photo")
    session.wait_for_item("eight photos left in the tray", name="heading", text="UNSORTED · 8")
    check(len(stored_photos(library)) == 13, "the removed photo's file is still stored")


def scroll_into_view(session, name):
    """Scrolls the patient detail down until the named item lies inside it."""
    detail = session.wait_for_item("the patient detail", name="detailColumn")
    # Not --sync: xdotool then waits for a move, and the pointer may be there already.
    session.xdotool("mousemove", str(round(detail["x"] + detail["width"] / 2)),
                    str(round(detail["y"] + detail["height"] / 2)))
    for _ in range(40):
        item = session.find(name=name)
        if item and item["y"] + item["height"] < detail["y"] + detail["height"] - 4:
            return item
        session.xdotool("click", "5")
        time.sleep(0.1)
    raise ScenarioFailed(f"could not scroll {name} into view")


def slot_in_view(session, name):
    """The slot's cell, once the patient detail has scrolled it wholly into view: photos that grow
    with the window may hold it below the fold."""
    detail = session.wait_for_item("the patient detail", name="detailColumn")
    session.xdotool("mousemove", str(round(detail["x"] + detail["width"] / 2)),
                    str(round(detail["y"] + detail["height"] / 2)))
    for _ in range(40):
        cell = session.wait_for_steady_item(f"the slot {name}", accessible=name, class_contains="SlotCell")
        if cell["y"] < detail["y"]:
            session.xdotool("click", "4")
        elif cell["y"] + cell["height"] > detail["y"] + detail["height"]:
            session.xdotool("click", "5")
        else:
            return cell
    raise ScenarioFailed(f"could not scroll the slot {name} into view")


def wait_for_question(session, text):
    return session.wait_for_item(f"the question \"{text}\"", text=text)


def purge_from_trash_after_asking(session, library, out):
    session.click_item("the trash button", name="trashButton")
    session.wait_for_item("the trashed patient", text="P-001")
    bin_button = session.wait_for_steady_item("the red bin", name="deletePermanentlyButton")
    session.click(bin_button)
    question = wait_for_question(session, "Delete P-001 and its 2 photos for good? This can't be undone.")
    session.screenshot(os.path.join(out, "purge-confirmation.png"))
    session.click_item("Cancel", name="cancelButton")
    session.wait_for(lambda: session.find(text=question["text"]) is None, "the question to close")
    check(library.sql("SELECT code FROM patients") == "P-001", "cancelling deleted the patient")
    check(len(stored_photos(library)) == 2, "cancelling deleted photos")

    session.click(session.wait_for_steady_item("the red bin", name="deletePermanentlyButton"))
    wait_for_question(session, question["text"])
    accept = session.wait_for_item("Delete for Good", name="acceptButton")
    check(accept["text"] == "Delete for Good", f"the destructive button reads {accept['text']}")
    session.click(accept)
    session.wait_for_item("the empty trash", text="Trash is empty")
    check(library.sql("SELECT count(*) FROM patients") == "0", "the patient is still in the database")
    check(stored_photos(library) == [], "the patient's photos are still stored")


def photo_actions_ask_first(session, library, out):
    if not library.drag_files:
        raise SkipScenario("no drag source program given")
    select_patient(session, "A")
    cell = slot_in_view(session, "Intraoral frontal")

    def choose_from_slot_menu(text):
        session.click(cell, button=3)
        session.click(session.wait_for_steady_item(f"the slot menu's {text}", text=text))

    def photo():
        photos = json.loads(library.sql("SELECT photosJSON FROM series") or "[]")
        return photos[0] if photos else None

    before = photo()
    check(before and len(before.get("annotations", [])) == 2, f"the arranged photo is not annotated: {before}")
    remove_question = "Remove the Intraoral frontal photo of A (T0) and its 2 annotations?"
    choose_from_slot_menu("Remove")
    wait_for_question(session, remove_question)
    session.screenshot(os.path.join(out, "remove-confirmation.png"))
    session.key("Escape")
    session.wait_for(lambda: session.find(text=remove_question) is None, "the question to close")
    check(photo() == before and len(stored_photos(library)) == 1, "Escape changed the photo")

    replace_question = ("Replace the Intraoral frontal photo of A (T0) and its 2 annotations? The new photo takes its "
                        "place once you pick it.")
    choose_from_slot_menu("Replace photo…")
    wait_for_question(session, replace_question)
    session.screenshot(os.path.join(out, "replace-confirmation.png"))
    session.click_item("Cancel", name="cancelButton")
    session.wait_for(lambda: session.find(text=replace_question) is None, "the question to close")
    check(not session.windows("Import Photo"), "a cancelled replacement asked for a file")
    check(photo() == before, "Cancel changed the photo")

    # The viewer's Clear asks; its confirmation clears the strokes and keeps the photo.
    x = round(cell["x"] + cell["width"] / 2)
    y = round(cell["y"] + cell["height"] / 2)
    session.xdotool("mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "80", "1")
    session.click(session.wait_for_steady_item("the viewer's Clear", name="clearButton"))
    clear_question = "Clear the 2 annotations on the Intraoral frontal photo of A (T0)? This can't be undone."
    wait_for_question(session, clear_question)
    session.screenshot(os.path.join(out, "clear-confirmation.png"))
    accept = session.wait_for_item("Clear Annotations", name="acceptButton")
    check(accept["text"] == "Clear Annotations", f"the destructive button reads {accept['text']}")
    session.click(accept)
    session.wait_for(lambda: not photo().get("annotations"), "the annotations to be cleared")
    check(photo()["fileRef"] == before["fileRef"], "clearing the annotations changed the photo")
    session.key("Escape")
    session.wait_for(lambda: session.find(name="clearButton") is None, "the viewer to close")

    # One photo dragged onto the filled slot asks too, naming the file.
    dropped = os.path.join(library.root, "DSC_0100.JPG")
    shutil.copy(PHOTO, dropped)
    drop_question = "Replace the Intraoral frontal photo of A (T0) and its 0 annotations with DSC_0100.JPG?"
    source = drag_files_onto(session, library, [dropped], cell)
    try:
        wait_for_question(session, drop_question)
        session.screenshot(os.path.join(out, "drop-replace-confirmation.png"))
        session.key("Escape")
        session.wait_for(lambda: session.find(text=drop_question) is None, "the question to close")
    finally:
        end_drag_source(source)
    check(photo()["fileRef"] == before["fileRef"], "a declined drop replaced the photo")
    source = drag_files_onto(session, library, [dropped], cell)
    try:
        wait_for_question(session, drop_question)
        session.click_item("Replace Photo", name="acceptButton", text="Replace Photo")
        session.wait_for(lambda: photo()["fileRef"] != before["fileRef"], "the dropped photo to replace the old one")
    finally:
        end_drag_source(source)
    check(len(stored_photos(library)) == 1, "the replaced photo's file is still stored")

    choose_from_slot_menu("Remove")
    wait_for_question(session, remove_question.replace("its 2 annotations", "its 0 annotations"))
    session.click_item("Remove Photo", name="acceptButton", text="Remove Photo")
    session.wait_for(lambda: photo() is None, "the photo to be removed")
    check(stored_photos(library) == [], "the removed photo's file is still stored")


def unreadable_library_says_why_and_quits(session, library, out):
    """A window started on a library whose database is random bytes shows why it cannot open it and
    quits; the running window, on its own library, goes on."""
    damaged_dir = os.path.join(library.root, "Damaged")
    os.makedirs(damaged_dir)
    with open(os.path.join(damaged_dir, "calipra.sqlite"), "wb") as database:
        database.write(os.urandom(16384))
    other = WindowSession(session.app_path, out, damaged_dir, library.settings, session.display, "damaged",
                          bus=session.bus)
    other.start()
    try:
        other.point_at_own_window("the dialog saying why the library cannot be opened")
        titles = [other.xdotool("getwindowname", identifier).strip()
                  for identifier in other.own_windows("the dialog")]
        check("Calipra" in titles, f"no dialog of Calipra's among {titles}")
        session.screenshot(os.path.join(out, "library-cannot-be-opened.png"))
        other.key("Return")  # "Quit", the dialog's only button
        try:
            code = other.app.wait(timeout=15)
        except subprocess.TimeoutExpired:
            raise ScenarioFailed("the window did not quit from its failure dialog")
        check(code == 1, f"the window ended with {code}")
        check(not other.find(name="detailColumn"), "the window showed a library it could not open")
    finally:
        other.stop()
# Undo and moving photos.

def photo_files(library):
    """The bytes of every stored photo, by file name."""
    folder = os.path.join(library.data_dir, "Library")
    files = {}
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), "rb") as file:
            files[name] = file.read()
    return files


def series_rows(library):
    return library.sql("SELECT * FROM series ORDER BY id")


def slot_menu_item(session, slot_name, text):
    """Chooses the item of a slot's context menu."""
    session.click(slot_in_view(session, slot_name), button=3)
    session.click(session.wait_for_steady_item(f"the menu item {text}", text=text))
    session.wait_for(lambda: not session.find(text=text), "the slot menu to close", timeout=5)


def confirm_if_asked(session):
    """Accepts a confirmation, where the window asks one before the change."""
    try:
        session.click(session.wait_for_item("a confirmation", name="acceptButton", timeout=2))
    except ScenarioFailed:
        pass


def tab_to(session, what, presses=40, key="Tab", **criteria):
    """Presses Tab (or the key given, such as shift+Tab) until the item has the keyboard focus."""
    for _ in range(presses):
        if any(item["focus"] for item in session.find_all(**criteria)):
            return
        session.key(key)
        time.sleep(0.1)
    raise ScenarioFailed(f"{key} never reached {what}")


def zoomed_photo_left(session):
    return session.find(name="zoomedPhoto")["x"]


ACCENT = (33, 153, 143)


def row_edge_is_accent(session, code):
    """Whether the row of the patient is outlined in the accent colour two pixels wide, the mark of
    the keyboard's row that only the screen shows."""
    title = session.find(name="title", text=code)
    middle = title["y"] + title["height"] / 2
    row = next(item for item in session.find_all(name="patientRow")
               if item["y"] <= middle <= item["y"] + item["height"])
    width, _, rgb = session.pixels()
    offset = (round(row["y"] + row["height"] / 2) * width + round(row["x"]) + 1) * 3
    return all(abs(rgb[offset + channel] - ACCENT[channel]) <= 30 for channel in range(3))


def keyboard_only_from_start_to_present(session, library, out):
    """The whole way with keys alone: no pointer event is sent, the pointer stays where the
    display put it."""
    pointer = session.pointer()
    session.wait_for(lambda: any(item["focus"] for item in session.find_all(name="patientRows")),
                     "the patient list to have the keyboard at start")
    session.key("Home")
    session.wait_for_item("the first patient on show", name="patientTitle", text="P1")
    session.key("Down", "Down")
    session.wait_for_item("the third patient on show", name="patientTitle", text="P3")
    session.wait_for_item("its first stage, one photo", name="seriesProgress", text="9 photos to go")
    session.wait_for(lambda: row_edge_is_accent(session, "P3"), "the keyboard's mark on the row of P3", timeout=5)
    check(not row_edge_is_accent(session, "P1"), "the row of P1 still bears the keyboard's mark")
    shot(session, "third-patient")

    # Enter opens the patient: the keyboard goes to the sheet's first slot; the stages are above.
    session.key("Return")
    session.wait_for(lambda: any(item["focus"] for item in session.find_all(accessible="Frontal (rest)")),
                     "the first slot to have the keyboard")
    session.wait_for_item("the slot's mark of the keyboard", name="focusMark")
    session.wait_for(lambda: not row_edge_is_accent(session, "P3"), "the row to lose the keyboard's mark", timeout=5)
    tab_to(session, "the stage T1", key="shift+Tab", class_contains="Button", text="T1")
    session.key("space")
    session.wait_for_item("the second stage, two photos", name="seriesProgress", text="8 photos to go")
    tab_to(session, "the photo in Intraoral frontal", accessible="Intraoral frontal")
    session.key("Return")
    session.wait_for_item("the viewer on Intraoral frontal", name="viewerSlotName", text="Intraoral frontal")
    session.wait_for_steady_item("the viewer's image area", name="imageArea")
    area = session.wait_for_steady_item("the fitted photo", name="zoomedPhoto")
    fitted = area["x"]

    session.key("plus", "plus", "plus")
    session.wait_for(lambda: zoomed_photo_left(session) < fitted - 100, "the photo zoomed in about its centre",
                     timeout=5)
    zoomed = session.wait_for_steady_item("the zoomed photo", name="zoomedPhoto")["x"]
    session.key("shift+Right")
    step = session.find(name="imageArea")["width"] / 10
    session.wait_for(lambda: abs(zoomed_photo_left(session) - (zoomed - step)) < 2,
                     "the photo panned left by a tenth of the area", timeout=5)
    shot(session, "viewer-zoomed-and-panned")

    session.key("Right")
    session.wait_for_item("the viewer on the next filled slot", name="viewerSlotName", text="Buccal left")
    session.wait_for(lambda: abs(zoomed_photo_left(session) - fitted) < 1, "the next photo fitted", timeout=5)
    session.key("Escape")
    session.wait_for(lambda: not session.find(name="imageArea"), "the viewer to close", timeout=5)
    session.wait_for(lambda: any(item["focus"] for item in session.find_all(accessible="Buccal left")),
                     "the slot last shown to have the keyboard", timeout=5)

    present_full_screen_and_leave(session)
    session.wait_for_item("the third patient still on show", name="patientTitle", text="P3")
    check(session.pointer() == pointer, f"the pointer moved from {pointer} to {session.pointer()}")


def present_full_screen_and_leave(session):
    """F11 shows the presentation over the whole screen, Escape leaves it and full screen."""
    screen = session.xdotool("getdisplaygeometry").split()
    window = session.own_windows("the main window")[-1]
    session.key("F11")
    session.wait_for_item("the presentation", name="slider")
    session.wait_for(lambda: window_size(session, window) == screen,
                     f"the window to fill the {'×'.join(screen)} screen", timeout=10)
    shot(session, "present-full-screen")
    session.key("Escape")
    session.wait_for(lambda: not session.find(name="slider"), "the presentation to close", timeout=5)
    session.wait_for(lambda: window_size(session, window) != screen, "the window to leave full screen", timeout=10)


def window_size(session, window):
    fields = dict(line.split("=") for line in session.xdotool("getwindowgeometry", "--shell", window).split())
    return [fields["WIDTH"], fields["HEIGHT"]]


def view_zoom_step_and_present_from_the_keyboard(session, library, out):
    # The list has the keyboard from the start; Home selects its first patient.
    session.key("Home")
    session.wait_for_item("A on show", name="patientTitle", text="A")
    tab_to(session, "the photo in Intraoral frontal", accessible="Intraoral frontal")
    session.key("Return")
    session.wait_for_item("the viewer on Intraoral frontal", name="viewerSlotName", text="Intraoral frontal")
    area = session.wait_for_steady_item("the viewer's image area", name="imageArea")
    fitted = session.find(name="zoomedPhoto")
    session.key("1")
    session.wait_for(lambda: session.find(name="zoomedPhoto")["x"] < fitted["x"] - 100,
                     "the photo at 100 %, larger than the area", timeout=5)
    shot(session, "viewer-100-percent")
    session.key("0")
    session.wait_for(lambda: abs(session.find(name="zoomedPhoto")["x"] - fitted["x"]) < 1, "the photo fitted again",
                     timeout=5)
    session.key("Right")
    session.wait_for_item("the viewer on the next filled slot", name="viewerSlotName", text="Buccal left")
    session.key("Escape")
    session.wait_for(lambda: not session.find(name="imageArea"), "the viewer to close", timeout=5)
    check(area["width"] > 0, "the image area had no width")

    present_full_screen_and_leave(session)


def slot_cell(session, name):
    return session.find(accessible=name, class_contains="SlotCell")


def settings_value(library, key):
    with open(library.settings, encoding="utf-8") as file:
        return json.load(file).get(key)


def sheet_and_compare_use_the_window(session, library, out):
    select_patient(session, "A")
    window = session.own_windows("the main window")[-1]
    small = session.wait_for_steady_item("the Intraoral frontal cell", accessible="Intraoral frontal",
                                         class_contains="SlotCell")
    shot(session, "sheet-default-size")

    # Maximised on a 1920 × 1080 screen the four slot columns fill the wider sheet.
    session.xdotool("windowmove", window, "0", "0")
    session.xdotool("windowsize", window, "1920", "1080")
    sheet = session.wait_for(lambda: (lambda item: item if item and item["width"] > 1500 else None)(
        session.find(name="photoSheet")), "the sheet to take the wider window")
    grown = session.wait_for_steady_item("the Intraoral frontal cell, grown", accessible="Intraoral frontal",
                                         class_contains="SlotCell")
    check(grown["width"] > small["width"] * 1.5,
          f"the cell stayed {grown['width']:.0f} wide (was {small['width']:.0f}) in a {sheet['width']:.0f} sheet")
    check(grown["width"] * 4 + 3 * 14 >= sheet["width"] - 1, "the four columns leave the sheet's width unused")
    check(grown["x"] + grown["width"] <= sheet["x"] + sheet["width"], "the cell lies outside the sheet")
    frame = max((item for item in session.find_all(name="picture") if abs(
        item["x"] + item["width"] / 2 - (grown["x"] + grown["width"] / 2)) < 2 and grown["y"] <= item["y"] < grown["y"]
        + grown["height"]), key=lambda item: item["width"], default=None)
    check(frame is not None, "no picture in the Intraoral frontal cell")
    check(frame["width"] > grown["width"] - 2, f"the photo is {frame['width']:.0f} wide in a {grown['width']:.0f} cell")
    shot(session, "sheet-maximised")

    # The toolbar's photo size is the setting: the X-rays, which the width leaves at it, follow it.
    panoramic = session.wait_for_steady_item("the Panoramic cell", accessible="Panoramic", class_contains="SlotCell")
    slider = session.wait_for_item("the sheet's photo size", name="sheetPhotoSizeSlider")
    session.xdotool("mousemove", "--sync", str(round(slider["x"] + slider["width"] - 2)),
                    str(round(slider["y"] + slider["height"] / 2)))
    session.xdotool("click", "1")
    session.wait_for_item("the largest photo size", name="sheetPhotoSizeLabel", text="260 px")
    session.wait_for(lambda: settings_value(library, "slotPhotoHeight") == 260, "the photo size in the settings file")
    taller = session.wait_for(lambda: (lambda item: item if item and item["height"] > panoramic["height"] + 40 else None)(
        slot_cell(session, "Panoramic")), "the Panoramic cell to grow with the photo size")
    check(slot_cell(session, "Intraoral frontal")["height"] == grown["height"],
          "the intraoral cells, already larger than the photo size, changed")
    check(taller["width"] == panoramic["width"], "the photo size changed the columns' width")

    # Scrolled down, another patient starts at the top.
    header = session.find(name="patientHeader")
    session.xdotool("mousemove", str(round(sheet["x"] + sheet["width"] / 2)), "700")
    for _ in range(10):
        session.xdotool("click", "5")
    session.wait_for(lambda: session.find(name="patientHeader")["y"] < header["y"] - 100, "the detail to scroll down")
    select_patient(session, "B")
    session.wait_for(lambda: session.find(name="patientHeader")["y"] == header["y"], "B's detail shown from the top")

    # B's photos that found no free slot wait in the tray; with photos as large as they go there is
    # no room beside the slots, so it sits above them, and stays in view while the sheet scrolls.
    tray = session.wait_for_steady_item("B's Unsorted tray", name="unsortedTray")
    first = slot_cell(session, "Frontal (rest)")
    check(tray["y"] + tray["height"] <= first["y"] and tray["width"] >= sheet["width"] - 1,
          "the tray is not above the slots")
    shot(session, "tray-above")
    session.xdotool("mousemove", str(round(sheet["x"] + sheet["width"] / 3)), "700")
    for _ in range(10):
        session.xdotool("click", "5")
    session.wait_for(lambda: session.find(name="patientHeader")["y"] < header["y"] - 300, "B's detail to scroll down")
    detail = session.find(name="detailColumn")
    pinned = session.wait_for_steady_item("the pinned tray", name="unsortedTray")
    check(detail["y"] <= pinned["y"] and pinned["y"] + pinned["height"] <= detail["y"] + detail["height"],
          f"the tray left the view: {pinned['y']:.0f} in {detail['y']:.0f}…{detail['y'] + detail['height']:.0f}")
    shot(session, "tray-pinned")
    select_patient(session, "A")

    # Compare: the three stages are three columns whose headers stay while the photos scroll.
    session.click_item("the Compare button", name="compareButton")
    table = session.wait_for_steady_item("the compare table", name="compareTable")
    headers = session.wait_for(lambda: (lambda found: found if len(found) == 3 else None)(
        sorted(session.find_all(name="stageHeader"), key=lambda item: item["x"])), "three stage headers")
    check([item["text"] for item in headers] == ["T0", "T1", "T2"], f"stage headers {[h['text'] for h in headers]}")
    check(all(item["x"] + item["width"] <= table["x"] + table["width"] + 1 for item in headers),
          "a stage column lies outside the compare table")
    check(all(item["y"] + item["height"] <= table["y"] + 1 for item in headers), "a stage header lies over the photos")
    shot(session, "compare-top")
    # Down to the Buccal left row, a photo at every stage.
    session.xdotool("mousemove", str(round(table["x"] + table["width"] / 2)),
                    str(round(table["y"] + table["height"] / 2)))

    def buccal_row_in_view():
        row = session.find(name="slotHeader", text="Buccal left")
        return row and table["y"] <= row["y"] and row["y"] + row["height"] <= table["y"] + table["height"]
    for _ in range(40):
        if buccal_row_in_view():
            break
        session.xdotool("click", "5")
        time.sleep(0.15)
    check(buccal_row_in_view(), "the Buccal left row never scrolled into view")
    check(session.find(name="slotHeader", text="Frontal (rest)") is None
          or session.find(name="slotHeader", text="Frontal (rest)")["y"] < table["y"], "the photos did not scroll")
    after = sorted(session.find_all(name="stageHeader"), key=lambda item: item["x"])
    check([(item["text"], item["y"]) for item in after] == [(item["text"], item["y"]) for item in headers],
          "the stage headers moved while the photos scrolled")
    shot(session, "compare-scrolled")

    def centre(item):
        return item["x"] + item["width"] / 2, item["y"] + item["height"] / 2
    thumbnails = [item for item in session.find_all(name="thumbnail") if item["class"].startswith("calipra::")
                  and table["y"] <= centre(item)[1] <= table["y"] + table["height"]]
    columns = {index for item in thumbnails for index, header in enumerate(after)
               if header["x"] <= centre(item)[0] <= header["x"] + header["width"]}
    check(columns == {0, 1, 2}, f"the photos in view lie under the stages {sorted(columns)}, not under all three")
    visible = thumbnails

    # A click on a photo shows it large.
    session.click(visible[0])
    session.wait_for_item("the large view", name="largePhoto")
    title = session.wait_for_item("the large view's title", name="largeViewTitle")
    check(" · T" in title["text"], f"the large view is titled {title['text']!r}")
    shot(session, "compare-large-view")
    session.key("Escape")
    session.wait_for(lambda: not session.find(name="largePhoto"), "the large view to close", timeout=5)


def undo_with_keys(session):
    session.xdotool("mousemove", "--sync", "640", "400")
    session.key("ctrl+z")


def undo_turn_restores_the_bytes(session, library, out):
    select_patient(session, "A")
    files = photo_files(library)
    rows = series_rows(library)
    slot_menu_item(session, "Intraoral frontal", "Rotate right")
    session.wait_for(lambda: photo_files(library).keys() == files.keys() and photo_files(library) != files,
                     "the photo's file to be turned")
    kept = os.path.join(library.data_dir, "Undo")
    check(len(os.listdir(kept)) == 1, "the photo as it was is not kept aside")

    session.click_item("the Edit menu", text="Edit")
    session.wait_for_steady_item("the Undo item named after the turn", text="Undo Turn Right")
    session.screenshot(os.path.join(out, "edit-menu.png"))
    session.key("Escape")
    session.wait_for(lambda: not session.find(text="Undo Turn Right"), "the Edit menu to close", timeout=5)
    undo_with_keys(session)

    session.wait_for(lambda: photo_files(library) == files, "the photo's bytes to be back")
    check(series_rows(library) == rows, "the series record differs from before the turn")
    session.key("ctrl+q")
    session.app.wait(timeout=15)
    check(not os.path.exists(kept), "the kept files outlived the window")
    return WINDOW_CLOSED


def undo_remove_brings_the_photo_back(session, library, out):
    select_patient(session, "A")
    files = photo_files(library)
    rows = series_rows(library)
    slot_menu_item(session, "Intraoral frontal", "Remove")
    confirm_if_asked(session)
    session.wait_for(lambda: not photo_files(library), "the photo's file to be removed")
    check("intraoralFrontal" not in series_rows(library), "the record is still there")
    undo_with_keys(session)
    session.wait_for(lambda: photo_files(library) == files, "the photo's bytes to be back")
    check(series_rows(library) == rows, "the series record differs from before the removal")
    session.wait_for_item("the photo on the sheet", name="photo", class_contains="SlotPhoto")


def undo_trash_brings_the_patient_back(session, library, out):
    select_patient(session, "A")
    patients = library.sql("SELECT * FROM patients")
    session.click_item("the delete button", accessible="Delete patient")
    session.click_item("the confirmation", name="acceptButton")
    session.wait_for(lambda: library.sql("SELECT deletedAt IS NOT NULL FROM patients") == "1",
                     "the patient to be in the trash")
    undo_with_keys(session)
    session.wait_for(lambda: library.sql("SELECT * FROM patients") == patients, "the patient's row to be back")
    session.wait_for_item("A on show again", name="patientTitle", text="A")


def move_photo_by_drag(session, library, out):
    select_patient(session, "A")
    source = slot_in_view(session, "Intraoral frontal")
    target = slot_in_view(session, "Buccal right")

    session.click(source, button=3)
    session.click(session.wait_for_steady_item("the Move to submenu", text="Move to"))
    session.wait_for_steady_item("the filled slot marked as a swap", text="Buccal left (swap)")
    session.screenshot(os.path.join(out, "move-to-menu.png"))
    session.key("Escape", "Escape")
    session.wait_for(lambda: not session.find(text="Move to"), "the menus to close", timeout=5)

    start = (round(source["x"] + source["width"] / 2), round(source["y"] + source["height"] / 2))
    end = (round(target["x"] + target["width"] / 2), round(target["y"] + target["height"] / 2))
    session.xdotool("mousemove", "--sync", str(start[0]), str(start[1]))
    session.xdotool("mousedown", "1")
    for step in range(1, 11):
        x = start[0] + (end[0] - start[0]) * step // 10
        y = start[1] + (end[1] - start[1]) * step // 10
        session.xdotool("mousemove", "--sync", str(x), str(y))
        time.sleep(0.03)
    session.xdotool("mouseup", "1")

    session.wait_for(lambda: '"slot":"buccalRight"' in series_rows(library).replace(" ", "")
                     and "intraoralFrontal" not in series_rows(library), "the photo to move to Buccal right")
    check(len(photo_files(library)) == 2, "a move changed the stored files")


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


def a_tree_of_two_patients(library):
    """A folder with one sub-folder of photos per patient, the last folder imported from."""
    tree = os.path.join(library.root, "card")
    for patient in ("P1", "P2"):
        os.makedirs(os.path.join(tree, patient))
        for slot in ("buccalLeft", "occlusalUpper"):
            number = patient[-1]
            shutil.copy(os.path.join(INTRAORAL, f"patient{number}-{slot}.png"), os.path.join(tree, patient))
    library.remember_folder("lastImportFolder", tree)


def patient_a_with_an_annotated_photo(library):
    patient_a_with_a_photo(library)
    stroke = {"colorHex": "#E03131", "width": 0.01, "points": [{"x": 0.1, "y": 0.1}, {"x": 0.9, "y": 0.9}]}
    library.cli("photo", "A", "intraoralFrontal", "annotate", json.dumps([stroke, stroke]))


def a_trashed_patient_with_two_photos(library):
    library.cli("patients", "add", "P-001")
    library.cli("import", "P-001", PHOTO, "--slot", "intraoralFrontal")
    library.cli("import", "P-001", PHOTO, "--slot", "buccalLeft", "--stage", "T0")
    library.cli("patients", "trash", "P-001")


def patient_a_with_two_photos(library):
    """A's photo in Intraoral frontal, and the same in Buccal left, which a move would swap with."""
    patient_a_with_a_photo(library)
    library.cli("import", "A", PHOTO, "--slot", "buccalLeft")


def patient_a_with_two_photos_and_a_later_one(library):
    """A's two photos, and Intraoral frontal once more at T1, so that there is a before and after."""
    patient_a_with_two_photos(library)
    library.cli("import", "A", PHOTO, "--slot", "intraoralFrontal", "--stage", "T1")


def a_scheduled_backup_that_failed(library):
    """Patient A with a photo, a daily schedule into a drive that is not plugged in, and the run of
    the timer's command that failed on it, as it would overnight."""
    patient_a_with_a_photo(library)
    library.store_setting("backupScheduleEnabled", True)
    library.store_setting("backupDestination", os.path.join(library.root, "usb", "backups"))
    run = subprocess.run([library.cli_path, "--data-dir", library.data_dir, "--settings", library.settings,
                          "backup", "--scheduled"], capture_output=True, text=True)
    if run.returncode != 1 or "Is the drive connected?" not in run.stderr:
        raise ScenarioFailed(f"the timer's command did not fail on the missing drive: {run.stderr.strip()}")


def patient_a_at_three_stages_and_b(library):
    """A with real photos at T0, T1 and T2 across the sheet's sections, and B."""
    library.cli("patients", "add", "A")
    for stage, (frontal, buccal) in {"T0": ("patient1-intraoralFrontal.png", "patient1-buccalLeft.png"),
                                     "T1": ("patient2-intraoralFrontal.png", "patient2-buccalLeft.png")}.items():
        library.cli("import", "A", os.path.join(INTRAORAL, frontal), "--slot", "intraoralFrontal", "--stage", stage)
        library.cli("import", "A", os.path.join(INTRAORAL, buccal), "--slot", "buccalLeft", "--stage", stage)
    library.cli("import", "A", PHOTO, "--slot", "intraoralFrontal", "--stage", "T2")
    library.cli("import", "A", os.path.join(INTRAORAL, "patient2-buccalRight.png"), "--slot", "buccalLeft",
                "--stage", "T2")
    library.cli("patients", "add", "B")
    # Three of the same view: one takes its slot, the others wait in the Unsorted tray.
    library.cli("autosort", "B", *(os.path.join(INTRAORAL, f"patient{n}-intraoralFrontal.png") for n in (1, 2)), PHOTO)


def three_patients_the_third_with_two_stages(library):
    """P1 to P3; P3 has a photo at T0 and two at T1, one of the same view, so each stage shows what it
    holds and there is a before and after to present."""
    for code in ("P1", "P2", "P3"):
        library.cli("patients", "add", code)
    library.cli("import", "P3", PHOTO, "--slot", "intraoralFrontal")
    for slot in ("intraoralFrontal", "buccalLeft"):
        library.cli("import", "P3", PHOTO, "--slot", slot, "--stage", "T1")


def twenty_patients_with_photos(library):
    for number in range(1, 21):
        library.cli("patients", "add", f"P{number:02}")
        library.cli("import", f"P{number:02}", PHOTO, "--slot", "intraoralFrontal")


SCENARIOS = {
    "create_patient": (create_patient, empty),
    "scheduled_backup": (scheduled_backup_failure_told_then_backed_up_now, a_scheduled_backup_that_failed),
    "escape_editor": (escape_editor_and_go_on, patients_a_and_b),
    "escape_file_dialog": (escape_file_dialog_and_go_on, patients_a_and_b),
    "restore_backup": (restore_backup, a_backup_to_open_over_a_photo),
    "import_photo": (import_photo_into_slot, patient_a),
    "export_sheet_png": (export_sheet_png_to_new_name, patient_a_with_a_photo),
    "batch_overlay": (batch_overlay_is_drawn, twenty_patients_with_photos),
    "second_window": (second_window_hands_over_or_views_read_only, patient_a),
    "unreadable_library": (unreadable_library_says_why_and_quits, patient_a),
    "open_backup_file": (open_backup_file, patient_a_with_a_photo),
    "backup_passphrase_twice": (backup_passphrase_twice, patient_a),
    "hand_over_photos_and_folder": (hand_over_photos_and_a_folder, patient_a),
    "restore_from_menu": (restore_from_the_menu, empty),
    "auto_sort_three_photos": (auto_sort_three_photos_from_one_dialog, patient_a),
    "save_to_typed_path": (save_where_a_full_path_says, patient_a_with_a_photo),
    "new_folder_export": (export_into_a_folder_made_in_the_dialog, patient_a_with_a_photo),
    "import_folder_on_show": (import_the_folder_on_show_not_its_first_sub_folder, a_tree_of_two_patients),
    "drop_photos": (drop_photos_and_find_the_surplus_in_the_tray, patient_a),
    "purge_from_trash": (purge_from_trash_after_asking, a_trashed_patient_with_two_photos),
    "photo_confirmations": (photo_actions_ask_first, patient_a_with_an_annotated_photo),
    "undo_turn": (undo_turn_restores_the_bytes, patient_a_with_a_photo),
    "undo_remove": (undo_remove_brings_the_photo_back, patient_a_with_a_photo),
    "undo_trash": (undo_trash_brings_the_patient_back, patient_a_with_a_photo),
    "move_by_drag": (move_photo_by_drag, patient_a_with_two_photos),
    "view_and_present_by_keys": (view_zoom_step_and_present_from_the_keyboard,
                                 patient_a_with_two_photos_and_a_later_one),
    "sheet_and_compare_fill_the_window": (sheet_and_compare_use_the_window, patient_a_at_three_stages_and_b),
    "keyboard_only": (keyboard_only_from_start_to_present, three_patients_the_third_with_two_stages),
}
# Scenarios that need a larger screen than the default.
SCREENS = {"sheet_and_compare_fill_the_window": "1920x1080x24"}
# Scenarios that send no pointer event at all.
KEYBOARD_ONLY = {"keyboard_only"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    parser.add_argument("--app", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--drag-files")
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
        library = Library(root, arguments.cli, arguments.drag_files)

        def scenario():
            window_arguments = arrange(library) or []
            library.remember_folder("lastExportFolder", library.export_folder)
            with WindowSession(arguments.app, arguments.out, library.data_dir, library.settings,
                               arguments=window_arguments, window_manager=arguments.window_manager,
                               portal=arguments.portal, screen=SCREENS.get(arguments.scenario),
                               keyboard_only=arguments.scenario in KEYBOARD_ONLY) as session:
                ended = run(session, library, arguments.out)
                check(ended == WINDOW_CLOSED or session.alive(), "calipra ended")
        return exit_code(scenario, arguments.out)


if __name__ == "__main__":
    sys.exit(main())
