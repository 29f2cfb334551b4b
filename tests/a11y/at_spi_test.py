#!/usr/bin/python3
"""The real program read through the desktop's accessibility bus (AT-SPI),
with the client library screen readers use: roles, group and field
descriptions, the page announced on Ctrl+Tab, and a menu command chosen by
an action while the caller waits for its answer.

Runs on an X server, session bus and accessibility bus of its own, with a
HOME and TMPDIR of its own; everything it starts is ended and its folder
removed. Exits 77 (skipped) with a message where it cannot run.

usage: at_spi_test.py PROGRAM
"""
import ctypes
import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

SKIP = 77
ORIGINAL_ENVIRONMENT = dict(os.environ)
TIMEOUT = 20.0


def skip(why):
    print("SKIPPED: " + why)
    sys.exit(SKIP)


def wait_for(what, condition, timeout=TIMEOUT):
    """Waits for a state, not for a time; gives up after the watchdog."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


def socket_owner(path):
    """The process id of whoever listens on a Unix socket, or None."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as sock:
        try:
            sock.connect(path)
        except OSError:
            return None
        credentials = sock.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED, struct.calcsize("3i"))
        return struct.unpack("3i", credentials)[0]


def descendants_of(pid):
    """Every process below pid, found through /proc (the test is their
    subreaper, so none escapes by being orphaned)."""
    found, todo = [], [pid]
    while todo:
        parent = todo.pop()
        try:
            for task in os.listdir("/proc/%d/task" % parent):
                with open("/proc/%d/task/%s/children" % (parent, task)) as f:
                    kids = [int(k) for k in f.read().split()]
                found += kids
                todo += kids
        except OSError:
            pass
    return found


class Session:
    """An X server, a session bus and a private home; ended on close."""

    def __init__(self):
        for tool in ("/usr/bin/Xvfb", "/usr/bin/dbus-daemon", "/usr/bin/dbus-send",
                     "/usr/libexec/at-spi-bus-launcher", "/usr/libexec/at-spi2-registryd"):
            if not os.access(tool, os.X_OK):
                skip(tool + " is missing (scripts/setup.sh test installs it)")
        # Orphans of the buses (the launcher, the registry) become ours.
        libc = ctypes.CDLL(None, use_errno=True)
        if libc.prctl(36, 1, 0, 0, 0) != 0:  # PR_SET_CHILD_SUBREAPER
            skip("cannot become the subreaper of the processes the test starts")
        self.processes = []
        self.root = tempfile.mkdtemp(prefix="cvf-at-spi-")
        env = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "GSETTINGS_BACKEND": "memory",
               "NO_AT_BRIDGE": "0"}
        for name, sub in (("HOME", "home"), ("XDG_RUNTIME_DIR", "run"), ("XDG_CONFIG_HOME", "config"),
                          ("XDG_CACHE_HOME", "cache"), ("XDG_DATA_HOME", "data"), ("TMPDIR", "tmp")):
            path = os.path.join(self.root, sub)
            os.mkdir(path, 0o700)
            env[name] = path
        self.env = env
        number = self.start_x_server()
        if not number:
            skip("Xvfb did not come up")
        env["DISPLAY"] = ":" + number
        bus = self.start(["/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE)
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        if not env["DBUS_SESSION_BUS_ADDRESS"]:
            skip("the session bus did not come up")
        # What a screen reader does at its start: tell the toolkits one runs
        # (this also starts the accessibility bus).
        subprocess.run(["/usr/bin/dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                        "string:ScreenReaderEnabled", "variant:boolean:true"],
                       env=env, check=True, stdout=subprocess.DEVNULL, timeout=TIMEOUT)

    def start_x_server(self):
        """An Xvfb of the test's own and its display number. X servers that
        start side by side may pick one number; the socket then answers for
        the other, so a number is taken only when its socket is this server's
        (the peer's process id), else the server is ended and another tried."""
        for _ in range(5):
            read, write = os.pipe()
            server = self.start(["/usr/bin/Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-screen", "0",
                                 "1280x1024x24"], pass_fds=(write,))
            os.close(write)
            with os.fdopen(read) as f:
                number = f.readline().strip()
            # Both sockets: clients try the abstract one first, and a server
            # that ends removes the file one whoever made it.
            sockets = ("\0/tmp/.X11-unix/X" + number, "/tmp/.X11-unix/X" + number)
            if number and all(socket_owner(path) == server.pid for path in sockets):
                return number
            server.terminate()
            server.wait()
        return ""

    def start(self, argv, **kwargs):
        process = subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL,
                                   stderr=kwargs.pop("stderr", subprocess.DEVNULL), **kwargs)
        self.processes.append(process)
        return process

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        # Whatever the buses started ends with them; what does not is ended.
        for pid in descendants_of(os.getpid()):
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        wait_for("the bus helpers to end", lambda: not descendants_of(os.getpid()) or self.reap(), 10)
        shutil.rmtree(self.root, ignore_errors=True)

    @staticmethod
    def reap():
        try:
            while os.waitpid(-1, os.WNOHANG)[0] > 0:
                pass
        except ChildProcessError:
            pass
        return not descendants_of(os.getpid())


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    session = Session()
    failures = []

    def check(condition, message):
        if not condition:
            failures.append(message)
            print("FAIL: " + message)

    try:
        os.environ.update(session.env)
        try:
            import gi
            gi.require_version("Atspi", "2.0")
            from gi.repository import Atspi
            import pyatspi
        except (ImportError, ValueError) as error:
            skip("no AT-SPI client library (python3-pyatspi, gir1.2-atspi-2.0): %s" % error)
        # A blocked call fails here at once, not after D-Bus's 25 seconds.
        Atspi.set_timeout(5000, 20000)
        program = session.start([sys.argv[1]], stderr=None)

        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == program.pid:
                    return app
            return None

        app = wait_for("the program on the accessibility bus", lambda: application() or program.poll() is not None)
        if app is True:
            # It could not reach its X server: one started beside another
            # may have lost its display number to it. Start again, afresh.
            tries = int(os.environ.get("CVF_AT_SPI_TRIES", "1"))
            session.close()
            if tries >= 3:
                print("FAIL: the program ended before it reached the accessibility bus, %d times" % tries)
                return 1
            os.environ.clear()
            os.environ.update(ORIGINAL_ENVIRONMENT, CVF_AT_SPI_TRIES=str(tries + 1))
            os.execv(sys.executable, [sys.executable] + sys.argv)
        frame = wait_for("the main dialog", lambda: next(
            (n for n in walk(app) if n.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME)
             and n.name.startswith("Corvane Frontend")), None))
        nodes = list(walk(frame))

        # 1. Radio buttons are radio buttons.
        radios = [n for n in nodes if n.getRole() == pyatspi.ROLE_RADIO_BUTTON]
        check(len(radios) == 19, "%d radio buttons on the pages, not 19" % len(radios))
        named = {n.name: n for n in nodes}
        for name in ("Default", "Log to file", "Single/Coop"):
            node = named.get(name)
            check(node is not None and node.getRole() == pyatspi.ROLE_RADIO_BUTTON,
                  "%s is not a radio button: %s" % (name, node and node.getRoleName()))
        skill = named.get("Default")
        check(skill is not None and skill.getState().contains(pyatspi.STATE_CHECKED), "Default is not checked")

        # 2. The group a button belongs to.
        for name, group in (("Default", "Skill Level"), ("Running from CDROM", "Special Options"),
                            ("Altdeath", "Game Type"), ("Weapons stay", "DM Flags"),
                            ("No logging", "Debug Logging")):
            node = named.get(name)
            check(node is not None and node.description == group,
                  "%s is described as %r, not %r" % (name, node and node.description, group))

        # 4. The Browse buttons, told apart.
        browse = [n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Browse..."]
        descriptions = [n.description for n in browse]
        check(len(browse) == 9, "%d Browse buttons, not 9" % len(browse))
        check(all(descriptions) and len(set(descriptions)) == len(descriptions),
              "Browse buttons read alike: %r" % descriptions)
        check("Location of IWAD" in descriptions, "no Browse button for the IWAD field: %r" % descriptions)

        # 6. One line.
        check("Don't load WAD/DEH specified in config file" in named,
              "the two-line check box's name: %r" % [n.name for n in nodes if "load WAD" in n.name])

        # 3. Ctrl+Tab: the focus lands in the next page's panel, named after
        # its tab. Keys go to the window under the pointer (no window
        # manager), so the pointer is put on the dialog first.
        x, y = frame.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
        w, h = frame.queryComponent().getSize()
        pyatspi.Registry.generateMouseEvent(x + w // 2, y + h // 2, pyatspi.MOUSE_ABS)

        def focused_panel():
            # The tab bar reports its current tab focused too; the control
            # that has the keyboard is the other one.
            for n in walk(frame):
                if n.getState().contains(pyatspi.STATE_FOCUSED) and n.getRole() != pyatspi.ROLE_PAGE_TAB:
                    parent = n.parent
                    while parent is not None and parent.getRole() != pyatspi.ROLE_PANEL:
                        parent = parent.parent
                    return parent.name if parent is not None else "(no panel: %s %r)" % (n.getRoleName(), n.name)
            return None

        control_l, tab = 37, 23  # the X server's default keyboard map
        for name in ("Gameplay Options", "DM Options"):
            pyatspi.Registry.generateKeyboardEvent(control_l, None, pyatspi.KEY_PRESS)
            pyatspi.Registry.generateKeyboardEvent(tab, None, pyatspi.KEY_PRESSRELEASE)
            pyatspi.Registry.generateKeyboardEvent(control_l, None, pyatspi.KEY_RELEASE)
            try:
                wait_for("the focus in the page " + name, lambda: focused_panel() == name, 10)
            except AssertionError:
                check(False, "after Ctrl+Tab the focus is in %r, not %r" % (focused_panel(), name))

        # 5. A menu command through an action: the answer comes back, then
        # the dialog opens.
        item = next((n for n in walk(frame) if n.getRole() == pyatspi.ROLE_MENU_ITEM
                     and n.name == "Configure IWADs..."), None)
        check(item is not None, "no menu item Configure IWADs...")
        if item is not None:
            action = item.queryAction()
            index = next(i for i in range(action.nActions) if action.getName(i) in ("press", "Press", "click"))
            try:
                action.doAction(index)
                answered = True
            except Exception as error:  # a timeout: the call waits for the dialog
                answered = False
                check(False, "doAction got no answer: %s" % error)
            if answered:
                dialog = None
                try:
                    dialog = wait_for("the Configure IWADs dialog", lambda: next(
                        (n for n in walk(application()) if n.getRole() == pyatspi.ROLE_DIALOG
                         and n.name == "Configure IWADs"), None))
                except AssertionError as error:
                    check(False, str(error))
                if dialog is not None:
                    cancel = next(n for n in walk(dialog) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                  and n.name == "Cancel")
                    cancel.queryAction().doAction(0)
        program.terminate()
        check(program.wait(10) == 0, "the program did not end cleanly")
    finally:
        session.close()
    if failures:
        print("%d failed" % len(failures))
        return 1
    print("all AT-SPI checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
