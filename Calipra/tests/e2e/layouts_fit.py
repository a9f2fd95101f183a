#!/usr/bin/env python3
"""The real window, in one language at one size, with or without a window manager, with a patient of twelve
stages: every toolbar item, menu text and slot column lies whole inside the window and inside the
part of it its container shows. One case of the table per run:

    layouts_fit.py CASE --app CALIPRA --cli CALIPRA_CLI --out FOLDER

Screenshots of the window and of each menu open are kept in FOLDER. Exit 0 passed, 1 failed
(every misplaced item listed), 77 skipped with the reason on stdout.
"""

import argparse
import os
import shutil
import sys
import tempfile
import time

from scenarios import PHOTO, INTRAORAL, Library
from window_session import SKIPPED, ScenarioFailed, WindowSession, exit_code

class Case:
    """The window's language; its size (None for the size it opens at, "maximised", or (width,
    height)); whether a window manager runs; the screen and the scale factor."""

    def __init__(self, language, size, window_manager=True, screen="1920x1080x24", scale=1):
        self.language = language
        self.size = size
        self.window_manager = window_manager
        self.screen = screen
        self.scale = scale


CASES = {
    "en-1100x720": Case("en", None),
    "de-1100x720": Case("de", None),
    "en-900x700": Case("en", (900, 700)),
    "de-900x700": Case("de", (900, 700)),
    "en-maximised": Case("en", "maximised"),
    "de-maximised": Case("de", "maximised"),
    # Without a window manager the window places itself, and can still be resized.
    "en-no-window-manager": Case("en", None, window_manager=False),
    "de-no-window-manager-resized": Case("de", (1000, 680), window_manager=False),
    # Twice the scale on a 1600×1000 screen leaves 800×500 points: less than the first size.
    "de-scaled-twice": Case("de", None, screen="1600x1000x24", scale=2),
}
FIRST_SIZE = (1100, 720)
LONG_STAGE = "Retention 1y"
# The patient's actions: each shows in the action bar or, when it does not fit, in its overflow menu.
ACTIONS = ("autoSortButton", "anonymiseButton", "compareButton", "presentButton", "selectPhotosButton")
# The rest of the toolbars, always in view.
TOOLBAR = ("settingsButton", "seriesRing", "patientTitle", "editPatientButton", "deletePatientButton", "stagePicker",
           "stageStrip", "addStageButton", "stageMenuButton", "exportButton")
SLACK = 0.5


def a_patient_of_twelve_stages(library):
    library.cli("patients", "add", "CASE-1")
    for _ in range(9):
        library.cli("stages", "add", "CASE-1")
    library.cli("stages", "rename", "CASE-1", "T5", LONG_STAGE)
    library.cli("import", "CASE-1", PHOTO, "--slot", "intraoralFrontal", "--stage", LONG_STAGE)
    library.cli("import", "CASE-1", os.path.join(INTRAORAL, "patient1-buccalLeft.png"), "--slot", "buccalLeft",
                "--stage", LONG_STAGE)


def described(item):
    label = item["name"] or item["accessible"] or item["text"]
    return f"{label!r} ({item['class'].split('_')[0]}, x {item['x']:.0f}, width {item['width']:.0f})"


def inside(inner, outer):
    return (inner["x"] >= outer["x"] - SLACK and inner["y"] >= outer["y"] - SLACK
            and inner["x"] + inner["width"] <= outer["x"] + outer["width"] + SLACK
            and inner["y"] + inner["height"] <= outer["y"] + outer["height"] + SLACK)


def within_width(inner, outer):
    return (inner["x"] >= outer["x"] - SLACK
            and inner["x"] + inner["width"] <= outer["x"] + outer["width"] + SLACK)


class Layout:
    """What the window shows now, and the faults found in it so far."""

    def __init__(self, session):
        self.session = session
        self.faults = []

    def snapshot(self):
        snapshot = self.session.wait_for(self.session.snapshot, "the window's geometry")
        window = snapshot["windows"][0]["geometry"]
        return window, snapshot["items"]

    def fault(self, what):
        self.faults.append(what)

    def check_shown(self, item, window, where):
        """The item lies whole in the window, and whole in what its clipping containers show."""
        if not inside(item, window):
            self.fault(f"{where}: {described(item)} lies outside the window")
        elif not inside(item, item["clip"]):
            self.fault(f"{where}: {described(item)} lies outside its container")

    def check_whole(self, item, where):
        if item.get("truncated"):
            self.fault(f"{where}: the text {item['text']!r} is cut")
        elif item["width"] + SLACK < item.get("contentNeed", 0):
            self.fault(f"{where}: {described(item)} is narrower than its content needs ({item['contentNeed']:.0f})")


def texts_in(items, box):
    """The texts whose middle lies in the box."""
    return [item for item in items if item["text"] and "truncated" in item
            and box["x"] <= item["x"] + item["width"] / 2 <= box["x"] + box["width"]
            and box["y"] <= item["y"] + item["height"] / 2 <= box["y"] + box["height"]]


def size_of(box):
    return round(box["width"]), round(box["height"])


def main_window(session):
    """The X window of calipra's main window: the one as large as the window the probe reports."""
    geometry = session.snapshot()["windows"][0]["geometry"]
    wanted = tuple(round(extent * session.scale) for extent in size_of(geometry))
    for identifier in session.own_windows("the window"):
        shown = dict(line.split("=") for line in session.xdotool("getwindowgeometry", "--shell", identifier).split())
        if (int(shown["WIDTH"]), int(shown["HEIGHT"])) == wanted:
            return identifier
    raise ScenarioFailed("no X window of calipra's size")


def size_window(session, size):
    if size == "maximised":
        # As a user does: a double click on the title bar, which the window manager draws.
        frame = session.snapshot()["windows"][0]["frame"]
        session.xdotool("mousemove", "--sync", str(round(frame["x"] + frame["width"] / 2)), str(round(frame["y"] + 8)))
        session.xdotool("click", "--repeat", "2", "--delay", "80", "1")
        session.wait_for(lambda: session.snapshot()["windows"][0]["maximized"], "the window to be maximised")
    elif size:
        session.xdotool("windowsize", "--sync", main_window(session), str(size[0]), str(size[1]))
        # The probe writes every 100 ms.
        try:
            session.wait_for(lambda: size_of(session.snapshot()["windows"][0]["geometry"]) == size,
                             "the window to take its new size", timeout=5)
        except ScenarioFailed:
            pass  # told by the check of the window
    session.move_pointer(5, 5)


def check_window(layout, size):
    window = layout.session.snapshot()["windows"][0]
    geometry, frame, available = window["geometry"], window["frame"], window["available"]
    if not inside(frame, available):
        layout.fault(f"the window's frame {frame} leaves the screen's available area {available}")
    if size is None:
        roomy = available["width"] >= FIRST_SIZE[0] + 100 and available["height"] >= FIRST_SIZE[1] + 100
        if roomy and size_of(geometry) != FIRST_SIZE:
            layout.fault(f"the window opened at {geometry['width']}×{geometry['height']}, not 1100×720")
        for axis, extent in (("x", "width"), ("y", "height")):
            off = (frame[axis] + frame[extent] / 2) - (available[axis] + available[extent] / 2)
            if abs(off) > 20:
                layout.fault(f"the window is not centred on the screen ({axis} off by {off:.0f})")
    elif size == "maximised":
        if geometry["width"] + 40 < available["width"] or geometry["height"] + 80 < available["height"]:
            layout.fault(f"the maximised window is {geometry['width']}×{geometry['height']} on {available}")
    elif size_of(geometry) != size:
        layout.fault(f"the window is {geometry['width']:.0f}×{geometry['height']:.0f}, not {size[0]}×{size[1]}")


def check_toolbars(layout, where):
    window, items = layout.snapshot()
    named = {}
    for item in items:
        if item["name"]:
            named.setdefault(item["name"], item)
    for name in TOOLBAR:
        if name not in named:
            layout.fault(f"{where}: {name} is not shown")
        else:
            layout.check_shown(named[name], window, where)
    hidden = []
    for name in ACTIONS:
        if name in named:
            layout.check_shown(named[name], window, where)
        else:
            hidden.append(name)
    for bar in ("patientHeader", "mainActionBar"):
        if bar in named:
            for text in texts_in(items, named[bar]):
                # The stage strip scrolls its segments; those out of its view are not cut.
                if inside(text, text["clip"]):
                    layout.check_whole(text, where)
    segment = next((item for item in items if "SegmentButton" in item["class"] and item["text"] == LONG_STAGE), None)
    if segment is None:
        layout.fault(f"{where}: no stage segment {LONG_STAGE!r}")
    elif not inside(segment, segment["clip"]) or segment["width"] + SLACK < segment.get("contentNeed", 0):
        layout.fault(f"{where}: the chosen stage {described(segment)} is not shown whole")
    return named, hidden


def check_slots(layout, where):
    window, items = layout.snapshot()
    cells = [item for item in items if "SlotCell" in item["class"]]
    if len(cells) != 12:
        layout.fault(f"{where}: {len(cells)} slots shown, not 12")
    for cell in cells:
        if not within_width(cell, window) or not within_width(cell, cell["clip"]):
            layout.fault(f"{where}: the slot {described(cell)} lies beyond the sheet's side")
    for name in (item for item in items if item["name"] == "slotName"):
        layout.check_whole(name, where)


# The photo selection's bar, in place of the actions while photos are being selected.
BATCH_BAR = ("selectedSlotsCount", "selectAllFilledButton", "transform_rotate.left", "transform_rotate.right",
             "transform_arrow.uturn.down", "transform_arrow.left.and.right", "transform_arrow.up.and.down",
             "doneSelectingButton")


def check_batch_bar(layout, named):
    session = layout.session
    if "selectPhotosButton" in named:
        session.click(named["selectPhotosButton"])
    else:
        open_menu(session, named["actionOverflowButton"], "overflow menu")
        session.click(session.wait_for_steady_item("the overflow's Select…", name="overflow-selectPhotosButton"))
    session.wait_for_item("the photo selection's bar", name="doneSelectingButton")
    time.sleep(0.3)
    window, items = layout.snapshot()
    shown = {item["name"]: item for item in items if item["name"] in BATCH_BAR}
    for name in BATCH_BAR:
        if name not in shown:
            layout.fault(f"the selection bar: {name} is not shown")
        else:
            layout.check_shown(shown[name], window, "the selection bar")
    session.click(shown["doneSelectingButton"])
    session.wait_for(lambda: session.find(name="doneSelectingButton") is None, "the selection bar to close")


def open_menu(session, opener, what):
    """Clicks the item and returns the menu's items once none has moved for a while (a menu lays
    its items out as it opens). A menu bar that has just closed a menu may take the first click
    to leave its menu mode, so a menu that does not show is asked for again."""
    for attempt in range(3):
        session.click(opener)
        seen = {"places": None, "since": 0.0}

        def settled():
            items = menu_items(session)
            places = sorted((item["x"], item["y"], item["width"], item["height"]) for item in items)
            now = time.monotonic()
            if places != seen["places"]:
                seen.update(places=places, since=now)
                return None
            return items if items and now - seen["since"] >= 0.5 else None
        try:
            return session.wait_for(settled, f"the {what} to open", timeout=6)
        except ScenarioFailed:
            if attempt == 2:
                raise
            session.key("Escape")
            time.sleep(0.3)


def menu_items(session):
    return [item for item in session.items() if "MenuItem" in item["class"] and "MenuBarItem" not in item["class"]]


def close_menu(session, what):
    session.key("Escape")
    session.wait_for(lambda: not menu_items(session), f"the {what} to close", timeout=5)
    # Off the menu bar, which would otherwise open the menu under the pointer.
    session.move_pointer(5, 5)
    time.sleep(0.2)


def check_menu(layout, opener, what, out, case):
    session = layout.session
    window, _ = layout.snapshot()
    if not inside(opener, window):
        layout.fault(f"the {what} cannot be opened: {described(opener)} lies outside the window")
        return []
    entries = open_menu(session, opener, what)
    session.screenshot(os.path.join(out, f"{case}-{what.replace(' ', '-')}.png"))
    window, _ = layout.snapshot()
    if not entries:
        layout.fault(f"the {what} shows no items")
    for entry in entries:
        layout.check_shown(entry, window, f"the {what}")
        layout.check_whole(entry, f"the {what}")
    texts = [item for item in session.items() if item.get("truncated")]
    for text in texts:
        if any(inside(text, entry) for entry in entries):
            layout.fault(f"the {what}: the text {text['text']!r} is cut")
    close_menu(session, what)
    return entries


def run(session, library, out, case):
    size = CASES[case].size
    layout = Layout(session)
    size_window(session, size)
    check_window(layout, size)
    # The window lays itself out anew after a change of size: places are read once they hold.
    session.click(session.wait_for_steady_item("the row of CASE-1", name="title", text="CASE-1"))
    session.click(session.wait_for_steady_item("the long stage's segment", text=LONG_STAGE,
                                               class_contains="SegmentButton"))
    session.wait_for(lambda: len(session.find_all(name="picture")) >= 2, "the stage's photos", timeout=20)
    time.sleep(0.5)
    session.screenshot(os.path.join(out, f"{case}-window.png"))
    named, hidden = check_toolbars(layout, "the toolbar")
    check_slots(layout, "the sheet")

    for bar_item in session.find_all(class_contains="MenuBarItem"):
        check_menu(layout, bar_item, f"{bar_item['text'].replace('&', '')} menu", out, case)
    check_menu(layout, named["stageMenuButton"], "stage menu", out, case)
    if hidden:
        overflow = named.get("actionOverflowButton")
        if overflow is None:
            layout.fault(f"the toolbar: {', '.join(hidden)} are neither shown nor in an overflow menu")
        else:
            entries = check_menu(layout, overflow, "overflow menu", out, case)
            offered = {entry["name"] for entry in entries}
            for name in hidden:
                if f"overflow-{name}" not in offered:
                    layout.fault(f"the toolbar: {name} is neither shown nor in the overflow menu")
    if "exportButton" in named:
        check_menu(layout, named["exportButton"], "Export menu", out, case)
    check_batch_bar(layout, named)

    if layout.faults:
        raise ScenarioFailed("\n  ".join([f"{len(layout.faults)} layout faults:", *layout.faults]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--app", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--out", required=True)
    arguments = parser.parse_args()
    case = CASES[arguments.case]
    if case.window_manager and not shutil.which("openbox"):
        print("SKIPPED: no window manager (openbox) here")
        return SKIPPED
    shutil.rmtree(arguments.out, ignore_errors=True)
    os.makedirs(arguments.out)
    with tempfile.TemporaryDirectory(prefix="calipra-layout-") as root:
        library = Library(root, arguments.cli)

        def scenario():
            a_patient_of_twelve_stages(library)
            with WindowSession(arguments.app, arguments.out, library.data_dir, library.settings,
                               window_manager=case.window_manager, screen=case.screen, language=case.language,
                               scale=case.scale) as session:
                run(session, library, arguments.out, arguments.case)
        return exit_code(scenario, arguments.out)


if __name__ == "__main__":
    sys.exit(main())
