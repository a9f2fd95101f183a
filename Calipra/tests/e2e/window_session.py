"""The real calipra window on a virtual X display of its own, driven with xdotool.

The application writes where its named items are on the screen (CALIPRA_TEST_PROBE); the
session reads that file to find buttons, fields and texts, and waits for conditions on it
instead of sleeping.
"""

import json
import re
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time


# A session bus that only carries messages: its clients own names, and no service is started.
PRIVATE_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


class SkipScenario(Exception):
    """The window lacks what the scenario needs; the reason says what."""


class ScenarioFailed(AssertionError):
    pass


SKIPPED = 77


def exit_code(run, out):
    """Runs the scenario and says how it ended: 0 passed, 1 failed (the evidence is in `out`),
    77 skipped, with the reason."""
    try:
        run()
    except SkipScenario as reason:
        print(f"SKIPPED: {reason}")
        return SKIPPED
    except ScenarioFailed as failure:
        print(f"FAILED: {failure}\nevidence in {out}", file=sys.stderr)
        return 1
    print("passed")
    return 0


class WindowSession:
    SCREEN = "1280x800x24"

    def __init__(self, app, out_dir, data_dir, settings, display=None, name="calipra", arguments=(),
                 window_manager=False, home=None, bus=None, portal=False, screen=None, keyboard_only=False,
                 language="en", scale=1):
        self.app_path = app
        # Sends no pointer event at all, not even the move that gives the window the keys.
        self.keyboard_only = keyboard_only
        self.arguments = list(arguments)
        self.out_dir = out_dir
        self.data_dir = data_dir
        self.settings = settings
        self.name = name
        self.probe_path = os.path.join(out_dir, f"{name}-items.json")
        self.xvfb = None
        self.window_manager = None
        self.wants_window_manager = window_manager
        self.app = None
        self.display = display
        # The virtual screen, WIDTHxHEIGHTxDEPTH, and the language the window speaks ("en", "de").
        self.screen = screen or self.SCREEN
        self.language = language
        # QT_SCALE_FACTOR: the probe then speaks in the window's points, X in the screen's pixels.
        self.scale = scale
        # A home of its own, so that a dialog's New Folder never touches the real one.
        self.home = home or os.path.join(os.path.dirname(data_dir), "home")
        os.makedirs(self.home, exist_ok=True)
        # The session bus address; the first session starts a private bus, the others share it.
        self.bus = bus
        self.dbus = None
        # Or a session bus of its own that starts the GNOME desktop's file chooser portal.
        self.wants_portal = portal
        self.bus_daemon = None

    def another_window(self, name, arguments=(), bus=None):
        """A second calipra on the same display, library and session bus (or the bus given), not
        yet started."""
        return WindowSession(self.app_path, self.out_dir, self.data_dir, self.settings, self.display, name,
                             arguments, home=self.home, bus=bus or self.bus)

    # Start and stop.

    def __enter__(self):
        if self.display is None:
            self._start_display()
            if self.wants_window_manager:
                self._start_window_manager()
        if self.wants_portal:
            self._start_portal_bus()
        elif self.bus is None:
            self._start_bus()
        self.launch()
        return self

    def __exit__(self, kind, error, trace):
        if error is not None and not isinstance(error, SkipScenario):
            self.save_evidence("failure")
        self._stop()
        return False

    def _start_display(self):
        # Xvfb picks a free display number itself and reports it on the pipe.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise ScenarioFailed("Xvfb did not start")
        self.display = ":" + number

    def _start_window_manager(self):
        self.window_manager = subprocess.Popen(
            ["openbox", "--sm-disable"], env={**os.environ, "DISPLAY": self.display, "HOME": self.home},
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The manager has taken the screen once it names itself on the root window.
        self.wait_for(lambda: "_NET_SUPPORTING_WM_CHECK" in subprocess.run(
            ["xprop", "-root", "-display", self.display], capture_output=True, text=True).stdout,
            "the window manager to start", timeout=15, needs_app=False)

    def _start_portal_bus(self):
        """A private session bus whose activated services (the portal, its GTK backend) show
        their dialogs on this display and leave with the bus."""
        runtime = os.path.join(self.home, "run")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = {**os.environ, "DISPLAY": self.display, "HOME": self.home, "XDG_CURRENT_DESKTOP": "GNOME",
               "XDG_RUNTIME_DIR": runtime}
        self.bus_daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                           env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.bus = self.bus_daemon.stdout.readline().strip()
        if not self.bus:
            raise ScenarioFailed("dbus-daemon did not start")

    def _start_bus(self):
        """A session bus of the test's own, so that windows find each other there and nowhere
        else. It starts no service: the file dialogs are then Qt's own."""
        config = os.path.join(self.home, "session-bus.conf")
        with open(config, "w", encoding="utf-8") as file:
            file.write(PRIVATE_BUS_CONFIG)
        self.dbus = subprocess.Popen(["dbus-daemon", f"--config-file={config}", "--nofork", "--print-address=1"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.bus = self.dbus.stdout.readline().strip()
        if not self.bus:
            raise ScenarioFailed("dbus-daemon did not start")

    def launch(self):
        """Starts calipra and returns once its first window is on the screen."""
        self.start()
        self.wait_for(lambda: self.find(name="detailColumn"), "the window to show", timeout=30)
        # Without a window manager, keys go to the window under the pointer; the display starts
        # with it in the middle of the screen, which the window covers.
        if not self.keyboard_only:
            self.move_pointer(400, 300)

    def start(self):
        """Starts calipra without waiting for anything."""
        # A runtime folder of the window's own: `systemctl --user`, which the backup settings call,
        # then finds no user manager of the real user to change, only the private bus.
        runtime = os.path.join(self.home, "run")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = dict(os.environ)
        for variable in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_QUICK_CONTROLS_STYLE", "LC_ALL", "LC_MESSAGES",
                         "QT_SCALE_FACTOR"):
            env.pop(variable, None)
        env.update({
            "DISPLAY": self.display,
            "QT_QPA_PLATFORM": "xcb",
            "QT_QUICK_BACKEND": "software",
            **self._locale(),
            **({"QT_SCALE_FACTOR": str(self.scale)} if self.scale != 1 else {}),
            "CALIPRA_DATA_DIR": self.data_dir,
            "CALIPRA_SETTINGS": self.settings,
            "CALIPRA_TEST_PROBE": self.probe_path,
            "HOME": self.home,
            "XDG_RUNTIME_DIR": runtime,
            "DBUS_SESSION_BUS_ADDRESS": self.bus,
        })
        self.env = env
        self.stderr_path = os.path.join(self.out_dir, f"{self.name}.stderr.txt")
        with open(self.stderr_path, "wb") as stderr:
            self.app = subprocess.Popen([self.app_path, *self.arguments], env=env, stdout=stderr, stderr=stderr)

    def _locale(self):
        """The environment of a user who speaks the session's language. The machine may have no
        other system locale than C.UTF-8, which keeps the text encoding UTF-8; Qt takes the
        language and the formats from the variables themselves."""
        if self.language == "en":
            return {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "LANGUAGE": "en"}
        region = {"de": "de_DE"}[self.language]
        return {"LANG": f"{region}.UTF-8", "LC_CTYPE": "C.UTF-8", "LANGUAGE": self.language}

    def stop(self):
        """Ends calipra, and the display when this session started it."""
        self._stop()

    def stop_app(self):
        """Ends calipra only, leaving the display and the bus to the sessions that share them."""
        if self.app and self.app.poll() is None:
            self.app.send_signal(signal.SIGTERM)
            try:
                self.app.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.app.kill()
                self.app.wait()

    def wait_for_exit(self, what, timeout=15):
        """The exit code of calipra, once it has ended by itself."""
        try:
            return self.app.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise ScenarioFailed(f"timed out after {timeout} s waiting for {what}")

    def _stop(self):
        self.stop_app()
        for helper in (self.bus_daemon, self.dbus, self.window_manager, self.xvfb):
            if helper:
                helper.terminate()
                helper.wait()

    # What the window shows.

    def alive(self):
        return self.app.poll() is None

    def items(self):
        try:
            with open(self.probe_path, encoding="utf-8") as file:
                return json.load(file)["items"]
        except (OSError, ValueError, KeyError):
            return []

    def snapshot(self):
        """All the probe says: the items and the windows, or None before it has written."""
        try:
            with open(self.probe_path, encoding="utf-8") as file:
                found = json.load(file)
            return found if found.get("windows") else None
        except (OSError, ValueError):
            return None

    def find_all(self, name=None, text=None, accessible=None, class_contains=None):
        def matches(item):
            return ((name is None or item["name"] == name)
                    and (text is None or item["text"].replace("&", "") == text)
                    and (accessible is None or item["accessible"] == accessible)
                    and (class_contains is None or class_contains in item["class"]))
        return [item for item in self.items() if matches(item)]

    def find(self, **criteria):
        found = self.find_all(**criteria)
        return found[-1] if found else None

    def wait_for(self, condition, what, timeout=15, needs_app=True):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if needs_app and not self.alive():
                raise ScenarioFailed(f"calipra ended (exit {self.app.returncode}) while waiting for {what}")
            result = condition()
            if result:
                return result
            time.sleep(0.05)
        raise ScenarioFailed(f"timed out after {timeout} s waiting for {what}")

    def wait_for_item(self, what=None, timeout=15, **criteria):
        return self.wait_for(lambda: self.find(**criteria), what or f"an item {criteria}", timeout)

    def wait_for_steady_item(self, what=None, timeout=15, **criteria):
        """An item whose place has stopped changing, as a user sees it before clicking: a menu
        that is opening still moves and grows while its items are laid out."""
        seen = {"place": None, "since": 0.0}

        def steady():
            item = self.find(**criteria)
            place = item and (item["x"], item["y"], item["width"], item["height"])
            now = time.monotonic()
            if place != seen["place"]:
                seen.update(place=place, since=now)
                return None
            # Longer than a few of the probe's writes.
            return item if place and now - seen["since"] >= 0.4 else None
        return self.wait_for(steady, what or f"an item {criteria} to settle", timeout)

    def stderr(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as file:
            return file.read()

    # Input.

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env={**os.environ, "DISPLAY": self.display},
                              check=True, capture_output=True, text=True).stdout

    def own_windows(self, what, timeout=15):
        """The identifiers of this process's visible windows, the topmost last."""
        def window():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid)],
                                   env={**os.environ, "DISPLAY": self.display}, capture_output=True, text=True)
            return found.stdout.split()
        return self.wait_for(window, what, timeout)

    def raise_own_window(self, what, timeout=15):
        """Puts this process's windows above another's that covers them, so that clicks reach them."""
        for identifier in self.own_windows(what, timeout):
            self.xdotool("windowraise", identifier)

    def point_at_own_window(self, what, timeout=15):
        """Moves the pointer to the middle of this process's window (a widget dialog, which the
        probe does not see), so that keys go to it."""
        identifiers = self.own_windows(what, timeout)
        geometry = dict(line.split("=") for line in
                        self.xdotool("getwindowgeometry", "--shell", identifiers[-1]).split())
        x = int(geometry["X"]) + int(geometry["WIDTH"]) // 2
        y = int(geometry["Y"]) + int(geometry["HEIGHT"]) // 2
        self.xdotool("mousemove", "--sync", str(x), str(y))

    def windows(self, title):
        """The shown windows of this process (or of the portal) titled so, as xdotool's window
        identifiers."""
        # The portal's dialogs belong to its backend's process.
        owner = [] if self.bus_daemon else ["--pid", str(self.app.pid)]
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", *owner,
                                "--name", "^" + re.escape(title) + "$"],
                               env={**os.environ, "DISPLAY": self.display}, capture_output=True, text=True)
        return found.stdout.split()

    def pointer(self):
        """Where the pointer is, (x, y)."""
        where = dict(field.split(":") for field in self.xdotool("getmouselocation").split()[:2])
        return int(where["x"]), int(where["y"])

    def move_pointer(self, x, y):
        """Moves the pointer there; xdotool's --sync would wait long for a move to where it is."""
        if self.keyboard_only:
            raise ScenarioFailed("a keyboard-only scenario moved the pointer")
        if self.pointer() != (x, y):
            self.xdotool("mousemove", "--sync", str(x), str(y))

    def point_at_window(self, identifier):
        """Moves the pointer into the middle of the window, so that keys go to it without a window
        manager, and with one gives it the focus."""
        geometry = dict(line.split("=") for line in
                        self.xdotool("getwindowgeometry", "--shell", identifier).split())
        self.move_pointer(int(geometry["X"]) + int(geometry["WIDTH"]) // 2,
                          int(geometry["Y"]) + int(geometry["HEIGHT"]) // 2)
        if self.window_manager:
            self.xdotool("windowactivate", "--sync", identifier)
        return geometry

    def click(self, item, button=1, modifier=None):
        if self.keyboard_only:
            raise ScenarioFailed("a keyboard-only scenario clicked")
        x = round((item["x"] + item["width"] / 2) * self.scale)
        y = round((item["y"] + item["height"] / 2) * self.scale)
        self.xdotool("mousemove", "--sync", str(x), str(y))
        if modifier:
            self.xdotool("keydown", modifier, "click", str(button), "keyup", modifier)
        else:
            self.xdotool("click", str(button))

    def click_item(self, what=None, **criteria):
        self.click(self.wait_for_item(what, **criteria))

    def key(self, *keys):
        self.xdotool("key", "--delay", "40", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "20", text)

    # Evidence.

    def _window_pnm(self, identifier):
        xwd = subprocess.run(["xwd", "-silent", "-display", self.display,
                              *(["-root"] if identifier is None else ["-id", identifier])], capture_output=True)
        if xwd.returncode != 0:
            return None
        return subprocess.run(["xwdtopnm"], input=xwd.stdout, capture_output=True).stdout

    def screenshot(self, path, over=None):
        """The whole screen as a PNG, with the window `over` pasted where it lies: the root's
        picture shows a widget dialog of Qt's black. Returns False when it could not be taken."""
        pnm = self._window_pnm(None)
        if pnm is None:
            return False
        window = self._window_pnm(over) if over else None
        if window:
            geometry = dict(line.split("=") for line in
                            self.xdotool("getwindowgeometry", "--shell", over).split())
            with tempfile.NamedTemporaryFile(suffix=".pnm") as part:
                part.write(window)
                part.flush()
                pasted = subprocess.run(["pnmpaste", part.name, geometry["X"], geometry["Y"]], input=pnm,
                                        capture_output=True)
                if pasted.returncode == 0:
                    pnm = pasted.stdout
        png = subprocess.run(["pnmtopng"], input=pnm, capture_output=True)
        with open(path, "wb") as file:
            file.write(png.stdout)
        return png.returncode == 0

    def pixels(self):
        """The screen as (width, height, RGB bytes), read from xwd through netpbm."""
        xwd = subprocess.run(["xwd", "-root", "-silent", "-display", self.display],
                             capture_output=True, check=True)
        ppm = subprocess.run(["xwdtopnm"], input=xwd.stdout, capture_output=True, check=True).stdout
        # xwdtopnm writes 16-bit samples for some windows' colour maps.
        ppm = subprocess.run(["pamdepth", "255"], input=ppm, capture_output=True, check=True).stdout
        return parse_ppm(ppm)

    def save_evidence(self, label):
        if self.display and self.xvfb and self.xvfb.poll() is None:
            self.screenshot(os.path.join(self.out_dir, f"{label}.png"))
        if os.path.exists(self.probe_path):
            shutil.copy(self.probe_path, os.path.join(self.out_dir, f"{label}-items.json"))


def parse_ppm(data):
    """Width, height and the RGB bytes of a binary PPM (P6, 8 bits)."""
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position) + 1
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ScenarioFailed(f"unexpected screenshot format {fields[0]!r}")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[position + 1:position + 1 + width * height * 3]


def mean_brightness(screen, box):
    """The mean of R, G and B inside the box (x, y, width, height) of the screen."""
    width, _, rgb = screen
    x0, y0, box_width, box_height = (round(value) for value in box)
    total = 0
    count = 0
    for y in range(y0, y0 + box_height, 4):
        row = y * width * 3
        for x in range(x0, x0 + box_width, 4):
            offset = row + x * 3
            total += rgb[offset] + rgb[offset + 1] + rgb[offset + 2]
            count += 3
    return total / max(count, 1)
