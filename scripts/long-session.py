#!/usr/bin/python3
"""One long session of Lumera on a real X server, as a user would have it (see long-session.sh).

Starts the program, and through XTEST presses (real pointer and keyboard events) makes
DEMOS demonstrations ("Bodovy bez krokovani"), opens "Nástroje" -> "Graf průsečíků", runs the
sweep ("Projet shora") to its end, chooses "Vykreslit" -> "Objekty" -> "Vše" three times, and
closes the main window as its close button does (WM_DELETE_WINDOW).

It first copies the canvas ("Kopírovat obrázek", Ctrl+Shift+C). All the while a second
connection asks it for the clipboard's targets (a selection request, which Qt answers on its
GUI thread) every PING_EVERY_MS, one question outstanding at a time: the longest answer of each
stage is the longest the window did not answer. In the demonstrations stage the clicks are sent
in batches of 100, each followed by a ping, so that answer also holds the 100 clicks queued
ahead of it; it is printed but is no stall. The exit is timed from the close request to the end
of the process.

Prints one line "stage <name>: worst answer <ms> ms, pings <n>" per stage and then
"exit <ms> ms, status <code>". Exits 1 when the program did not start, hung (killed after
EXIT_LIMIT_S) or ended with a non-zero status.
"""

import os
import select
import subprocess
import sys
import threading
import time

from Xlib import X, XK, display, protocol
from Xlib.ext import xtest

PROGRAM = sys.argv[1]
DEMOS = int(os.environ.get("DEMOS", "20000"))
PING_EVERY_MS = 20
EXIT_LIMIT_S = 60
BATCH = 100
CLIENT_HEIGHT = 720  # the main window's client area under its menu bar


def find_window(d, root, pattern):
    """A mapped top-level client window whose name starts with `pattern`, or None."""
    stack = [root]
    while stack:
        w = stack.pop()
        try:
            prop = w.get_full_property(d.intern_atom("_NET_WM_NAME"), X.AnyPropertyType)
            name = prop.value if prop else w.get_wm_name()
            attrs = w.get_attributes()
        except Exception:
            continue
        if isinstance(name, bytes):
            name = name.decode("utf-8", "replace")
        if name and name.startswith(pattern) and attrs.map_state == X.IsViewable:
            return w
        try:
            stack.extend(w.query_tree().children)
        except Exception:
            pass
    return None


def wait_window(d, pattern, limit_s=60):
    root = d.screen().root
    end = time.monotonic() + limit_s
    while time.monotonic() < end:
        w = find_window(d, root, pattern)
        if w is not None:
            return w
        time.sleep(0.1)
    return None


class Pinger:
    """Asks the program, on a connection of its own, for the targets of the clipboard it owns
    (it has copied the canvas): Qt answers on its GUI thread. One question outstanding at a
    time."""

    def __init__(self, first_serial=0, thread=True):
        self.d = display.Display()
        self.root = self.d.screen().root
        self.win = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.clipboard = self.d.intern_atom("CLIPBOARD")
        self.targets = self.d.intern_atom("TARGETS")
        self.prop = self.d.intern_atom(f"LUMERA_PING_{first_serial}")
        self.lock = threading.Lock()
        self.stage = "start"
        self.worst = {}
        self.count = {}
        self.stop = False
        self.thread = threading.Thread(target=self.run, daemon=True)
        if thread:
            self.thread.start()

    def set_stage(self, name):
        with self.lock:
            self.stage = name

    def answered(self, limit_s):
        end = time.monotonic() + limit_s
        while True:
            while self.d.pending_events():
                ev = self.d.next_event()
                if ev.type == X.SelectionNotify and ev.requestor == self.win:
                    return True
            left = end - time.monotonic()
            if left <= 0:
                return False
            select.select([self.d.fileno()], [], [], min(left, 0.05))

    def round_trip(self):
        """Milliseconds to the answer of one question; None if none came within 120 s."""
        start = time.monotonic()
        self.win.convert_selection(self.clipboard, self.targets, self.prop, X.CurrentTime)
        self.d.flush()
        if not self.answered(120):
            return None
        return (time.monotonic() - start) * 1000

    def owned(self):
        return self.d.get_selection_owner(self.clipboard) != X.NONE

    def run(self):
        while not self.stop:
            ms = self.round_trip()
            if ms is None:
                return
            with self.lock:
                stage = self.stage
                self.worst[stage] = max(self.worst.get(stage, 0.0), ms)
                self.count[stage] = self.count.get(stage, 0) + 1
            time.sleep(PING_EVERY_MS / 1000)


class User:
    """Pointer and keys through XTEST, on a connection of its own."""

    def __init__(self, win):
        self.d = display.Display()
        self.win = self.d.create_resource_object("window", win.id)
        self.sync_pinger = None

    def origin(self):
        root = self.d.screen().root
        t = self.win.translate_coords(root, 0, 0)
        return -t.x, -t.y

    def menu_height(self):
        return self.win.get_geometry().height - CLIENT_HEIGHT

    def click(self, x, y):
        """Clicks the client point (x, y) of the main window (under its menu bar)."""
        ox, oy = self.origin()
        xtest.fake_input(self.d, X.MotionNotify, x=ox + x, y=oy + self.menu_height() + y)
        xtest.fake_input(self.d, X.ButtonPress, 1)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.sync()

    def press_control(self, left, top, width, height, times=1):
        ox, oy = self.origin()
        menu = self.menu_height()
        xtest.fake_input(self.d, X.MotionNotify, x=ox + left + width // 2,
                         y=oy + menu + top + height // 2)
        for _ in range(times):
            xtest.fake_input(self.d, X.ButtonPress, 1)
            xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.sync()

    def keys(self, *names):
        """Presses each key of `names`; "Control_L+Shift_L+c" holds the first ones down."""
        for name in names:
            codes = [self.d.keysym_to_keycode(XK.string_to_keysym(k)) for k in name.split("+")]
            for code in codes:
                xtest.fake_input(self.d, X.KeyPress, code)
            for code in reversed(codes):
                xtest.fake_input(self.d, X.KeyRelease, code)
            self.d.sync()
            time.sleep(0.15)

    def menu_bar(self, *names):
        """Clicks the bar's first title ("Vykreslit"), then presses `names`."""
        ox, oy = self.origin()
        xtest.fake_input(self.d, X.MotionNotify, x=ox + 20, y=oy + self.menu_height() // 2)
        xtest.fake_input(self.d, X.ButtonPress, 1)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.sync()
        time.sleep(0.3)
        self.keys(*names)


def log(text):
    print(f"[{time.strftime('%H:%M:%S')}] {text}", file=sys.stderr, flush=True)


def wait_idle(pid, quiet_s=1.0, limit_s=600):
    """Until the process has used under 10 % of a processor for `quiet_s`."""
    tick = os.sysconf("SC_CLK_TCK")

    def cpu():
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / tick

    end = time.monotonic() + limit_s
    while time.monotonic() < end:
        before = cpu()
        time.sleep(quiet_s)
        if cpu() - before < 0.1 * quiet_s:
            return True
    return False


def main():
    proc = subprocess.Popen([PROGRAM], stdin=subprocess.DEVNULL)
    d = display.Display()
    main_win = wait_window(d, "Lumera - ")
    if main_win is None:
        print("the main window did not appear")
        proc.kill()
        return 1
    time.sleep(1)
    wait_idle(proc.pid)
    user = User(main_win)
    # The canvas on the clipboard ("Kopírovat obrázek"), from the empty end of the menu bar.
    user.menu_bar()
    user.keys("Escape", "Control_L+Shift_L+c")
    batch_sync = Pinger(1, thread=False)
    for _ in range(50):
        if batch_sync.owned():
            break
        time.sleep(0.1)
    if not batch_sync.owned():
        print("the program did not take the clipboard")
        proc.kill()
        return 1
    pinger = Pinger(0)

    pinger.set_stage("demonstrations")
    log("demonstrations")
    batches = []
    for done in range(0, DEMOS, BATCH):
        user.press_control(884, 8, 126, 25, min(BATCH, DEMOS - done))  # "Bodovy bez krokovani"
        # The batch's clicks handled before the next batch is sent.
        ms = batch_sync.round_trip()
        batches.append(ms if ms is not None else float("inf"))
    wait_idle(proc.pid)
    print(f"demonstrations {DEMOS}: slowest batch of {BATCH} {max(batches):.0f} ms")

    pinger.set_stage("plot")
    log("plot")
    user.menu_bar("Left", "Return")  # "Nástroje" -> "Graf průsečíků"
    plot = wait_window(d, "Graf", 30)
    if plot is None:
        print("the plot window did not appear")
    else:
        # Out of the way of the main window's buttons.
        plot.configure(x=1300, y=40)
        d.sync()
    wait_idle(proc.pid)

    pinger.set_stage("sweep")
    log("sweep")
    user.press_control(803, 8, 75, 25)  # "Projet shora": 82 ticks of 50 ms
    time.sleep(5)
    wait_idle(proc.pid)

    for k in range(3):
        pinger.set_stage("draw all")
        log("draw all")
        # "Vykreslit": round to it from "Nástroje" with its first item chosen, down to
        # "Objekty", into it, and round up to its last item, "Vše".
        user.menu_bar("Left", "Right", "Down", "Down", "Right", "Up", "Return")
        time.sleep(0.5)
        wait_idle(proc.pid)

    pinger.set_stage("idle")
    log("idle")
    time.sleep(1)
    with pinger.lock:
        stages = list(pinger.worst.items())
        counts = dict(pinger.count)
    pinger.stop = True
    pinger.thread.join(130)

    # Close as the close button does: the window manager's WM_DELETE_WINDOW.
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    ev = protocol.event.ClientMessage(window=main_win, client_type=protocols,
                                      data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    log("close")
    start = time.monotonic()
    main_win.send_event(ev, event_mask=X.NoEventMask)
    d.flush()
    try:
        status = proc.wait(EXIT_LIMIT_S)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        status = "hung"
    exit_ms = (time.monotonic() - start) * 1000

    for stage, worst in stages:
        print(f"stage {stage}: worst answer {worst:.0f} ms, pings {counts.get(stage, 0)}")
    print(f"exit {exit_ms:.0f} ms, status {status}")
    return 0 if status == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
