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
HERE = os.path.dirname(os.path.abspath(__file__))
PHOTO = os.path.join(HERE, "data", "camera-nikon-d90-intraoralFrontal.jpg")
INTRAORAL = os.path.join(HERE, "..", "..", "..", "CalipraKit", "tests", "data", "photos", "intraoral")
PASSPHRASE = "correct horse battery staple"
# The file list of the toolkit's file and folder dialogs.
DIALOG_LIST = "fileDialogListView"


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
    choose_file(session, backup, "the open dialog")
    answer_passphrase_and_see_restored(session, library)


def open_backup_file(session, library, out):
    """Started on a backup, as the file manager starts it, the window asks for its passphrase."""
    answer_passphrase_and_see_restored(session, library)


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
        return wait_for_question(session, "Remove this unsorted photo of A (T0)? The photo is deleted for good.")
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
    cell = session.wait_for_item("the filled slot", accessible="Intraoral frontal")

    def choose_from_slot_menu(text):
        session.click(cell, button=3)
        session.click(session.wait_for_steady_item(f"the slot menu's {text}", text=text))

    def photo():
        photos = json.loads(library.sql("SELECT photosJSON FROM series") or "[]")
        return photos[0] if photos else None

    before = photo()
    check(before and len(before.get("annotations", [])) == 2, f"the arranged photo is not annotated: {before}")
    remove_question = ("Remove the Intraoral frontal photo of A (T0)? The photo and its 2 annotations are deleted "
                       "for good.")
    choose_from_slot_menu("Remove")
    wait_for_question(session, remove_question)
    session.screenshot(os.path.join(out, "remove-confirmation.png"))
    session.key("Escape")
    session.wait_for(lambda: session.find(text=remove_question) is None, "the question to close")
    check(photo() == before and len(stored_photos(library)) == 1, "Escape changed the photo")

    replace_question = ("Replace the Intraoral frontal photo of A (T0)? Once you pick the new photo, the current one "
                        "and its 2 annotations are deleted for good.")
    choose_from_slot_menu("Replace photo…")
    wait_for_question(session, replace_question)
    session.screenshot(os.path.join(out, "replace-confirmation.png"))
    session.click_item("Cancel", name="cancelButton")
    session.wait_for(lambda: session.find(text=replace_question) is None, "the question to close")
    check(not dialog_open(session), "a cancelled replacement asked for a file")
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
    drop_question = ("Replace the Intraoral frontal photo of A (T0) with DSC_0100.JPG? The current photo and its 0 "
                     "annotations are deleted for good.")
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
    other = WindowSession(session.app_path, out, damaged_dir, library.settings, session.display, "damaged")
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


def patient_a_with_an_annotated_photo(library):
    patient_a_with_a_photo(library)
    stroke = {"colorHex": "#E03131", "width": 0.01, "points": [{"x": 0.1, "y": 0.1}, {"x": 0.9, "y": 0.9}]}
    library.cli("photo", "A", "intraoralFrontal", "annotate", json.dumps([stroke, stroke]))


def a_trashed_patient_with_two_photos(library):
    library.cli("patients", "add", "P-001")
    library.cli("import", "P-001", PHOTO, "--slot", "intraoralFrontal")
    library.cli("import", "P-001", PHOTO, "--slot", "buccalLeft", "--stage", "T0")
    library.cli("patients", "trash", "P-001")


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
    "unreadable_library": (unreadable_library_says_why_and_quits, patient_a),
    "open_backup_file": (open_backup_file, a_backup_to_open),
    "drop_photos": (drop_photos_and_find_the_surplus_in_the_tray, patient_a),
    "purge_from_trash": (purge_from_trash_after_asking, a_trashed_patient_with_two_photos),
    "photo_confirmations": (photo_actions_ask_first, patient_a_with_an_annotated_photo),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    parser.add_argument("--app", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--drag-files")
    parser.add_argument("--out", required=True)
    arguments = parser.parse_args()

    run, arrange = SCENARIOS[arguments.scenario]
    shutil.rmtree(arguments.out, ignore_errors=True)
    os.makedirs(arguments.out)
    with tempfile.TemporaryDirectory(prefix="calipra-e2e-") as root:
        library = Library(root, arguments.cli, arguments.drag_files)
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
