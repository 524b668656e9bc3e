"""Drives the built program in a real terminal: a private tmux server, 80x25.

Keys go in with send-keys; the screen comes back with capture-pane, as text and, parsed from
its SGR sequences, as per-cell colours. Today's date is fixed with faketime.
"""

import glob
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest
import uuid

BINARY = os.environ.get("KAVEL_BINARY", os.path.join(os.path.dirname(__file__), "../../build/kavel"))
DEFAULT_DATE = "@1987-03-05 12:00:00"
# Cleared before a run, so the program sees only the locale a test names: a caller's LC_CTYPE
# (Python sets one for itself when started with none) would otherwise outrank a test's LANG.
LOCALE_VARIABLES = ("LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE", "LC_COLLATE", "LC_MESSAGES",
                    "LC_MONETARY", "LC_NUMERIC", "LC_TIME", "LC_ADDRESS", "LC_IDENTIFICATION",
                    "LC_MEASUREMENT", "LC_NAME", "LC_PAPER", "LC_TELEPHONE")

# ANSI colour index -> the program's colour number (the inverse of the drawing table).
_ANSI_TO_COLOUR = {0: 0, 4: 1, 2: 2, 6: 3, 1: 4, 5: 5, 3: 6, 7: 7,
                8: 8, 12: 9, 10: 10, 14: 11, 9: 12, 13: 13, 11: 14, 15: 15}


class Cell:
    __slots__ = ("ch", "fg", "bg", "bold", "blink", "reverse")

    def __init__(self, ch, fg, bg, bold, blink, reverse):
        self.ch, self.fg, self.bg = ch, fg, bg
        self.bold, self.blink, self.reverse = bold, blink, reverse

    def colour(self):
        """The program's foreground colour 0-15 (bold low colours count as bright)."""
        fg = self.fg if self.fg is not None else 7
        if self.bold and fg < 8:
            fg += 8
        return _ANSI_TO_COLOUR.get(fg, fg)

    def background(self):
        bg = self.bg if self.bg is not None else 0
        return _ANSI_TO_COLOUR.get(bg, bg)

    def __repr__(self):
        return f"Cell({self.ch!r}, fg={self.colour()}, bg={self.background()}, blink={self.blink})"


def _parse_sgr(params, state):
    codes = [int(p) if p else 0 for p in params.split(";")] if params else [0]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            state.update(fg=None, bg=None, bold=False, blink=False, reverse=False)
        elif c == 1:
            state["bold"] = True
        elif c == 22:
            state["bold"] = False
        elif c == 5:
            state["blink"] = True
        elif c == 25:
            state["blink"] = False
        elif c == 7:
            state["reverse"] = True
        elif c == 27:
            state["reverse"] = False
        elif 30 <= c <= 37:
            state["fg"] = c - 30
        elif 90 <= c <= 97:
            state["fg"] = c - 90 + 8
        elif c == 39:
            state["fg"] = None
        elif 40 <= c <= 47:
            state["bg"] = c - 40
        elif 100 <= c <= 107:
            state["bg"] = c - 100 + 8
        elif c == 49:
            state["bg"] = None
        elif c in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
            state["fg" if c == 38 else "bg"] = codes[i + 2]
            i += 2
        i += 1


def parse_capture(text, columns=80, rows=25):
    """Turns `capture-pane -p -e` output into rows of Cells."""
    screen = []
    state = dict(fg=None, bg=None, bold=False, blink=False, reverse=False)
    for line in text.split("\n")[:rows]:
        cells = []
        i = 0
        while i < len(line):
            if line[i] == "\x1b":
                m = re.match(r"\x1b\[([0-9;]*)m", line[i:])
                if m:
                    _parse_sgr(m.group(1), state)
                    i += m.end()
                    continue
                m = re.match(r"\x1b[\[\]][^a-zA-Z]*[a-zA-Z]", line[i:])
                i += m.end() if m else 1
                continue
            cells.append(Cell(line[i], state["fg"], state["bg"], state["bold"],
                              state["blink"], state["reverse"]))
            i += 1
        while len(cells) < columns:
            cells.append(Cell(" ", None, None, False, False, False))
        screen.append(cells)
    while len(screen) < rows:
        screen.append([Cell(" ", None, None, False, False, False) for _ in range(columns)])
    return screen


def _libfaketime():
    found = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))
    if not found:
        raise RuntimeError("libfaketime is not installed (Debian package faketime)")
    return found[0]


def remove_faketime_files(pid):
    """Removes the shared memory libfaketime made in /dev/shm for process `pid`, which has
    ended. The library removes it only when the process exits normally; left behind, it piles
    up, and a later process given the same id fails to start ("shm_open failed: File exists")."""
    for name in (f"faketime_shm_{pid}", f"sem.faketime_sem_{pid}"):
        try:
            os.unlink(os.path.join("/dev/shm", name))
        except FileNotFoundError:
            pass


def _ended(pid, timeout=5.0):
    """Waits until process `pid` is gone or a zombie; False if it still runs after `timeout`."""
    deadline = time.time() + timeout
    while True:
        try:
            with open(f"/proc/{pid}/stat") as f:
                if f.read().rsplit(")", 1)[1].split()[0] == "Z":
                    return True
        except (FileNotFoundError, ProcessLookupError):
            return True
        if time.time() > deadline:
            return False
        time.sleep(0.02)


class Kavel:
    """One run of the program in its own tmux server and working directory."""

    def __init__(self, workdir, args=(), date=DEFAULT_DATE, env=None, width=80, height=25,
                 wrap=(), file_size_blocks=None):
        """`wrap`: words put before the program's path on its command line (a recorder);
        `file_size_blocks`: a file-size limit (ulimit -f) for the program alone."""
        self.workdir = workdir
        # A server of its own: a name from id() or the pid alone can meet one still shutting down.
        self.socket = f"kavel-{uuid.uuid4().hex}"
        self.rc_file = os.path.join(workdir, ".exit-code")
        self.stderr_file = os.path.join(workdir, ".stderr")
        self.stty_files = [os.path.join(workdir, ".stty-before"), os.path.join(workdir, ".stty-after")]
        quoted = " ".join("'" + a.replace("'", "'\\''") + "'" for a in args)
        prefix = "".join("'" + w.replace("'", "'\\''") + "' " for w in wrap)
        program = f"{prefix}{os.path.abspath(BINARY)} {quoted}"
        if file_size_blocks is not None:
            program = f"(ulimit -f {file_size_blocks}; exec {program})"
        # The terminal settings before and after show whether the program restored them.
        command = (f"cd '{workdir}' && stty -g > '{self.stty_files[0]}';"
                   f" {program} 2>'{self.stderr_file}';"
                   f" echo $? > '{self.rc_file}.tmp'; stty -g > '{self.stty_files[1]}';"
                   f" mv '{self.rc_file}.tmp' '{self.rc_file}'; sleep 86400")
        environment = {
            "TERM": "tmux-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
            "FAKETIME_DONT_FAKE_MONOTONIC": "1",
            "ASAN_OPTIONS": "verify_asan_link_order=0:detect_leaks=0",
        }
        if date:
            # libfaketime preloaded directly: the faketime wrapper's semaphore races when
            # several tests start at once.
            environment.update(LD_PRELOAD=_libfaketime(), FAKETIME=date)
        environment.update(env or {})
        exports = " ".join(f"{k}='{v}'" for k, v in environment.items())
        command = (f"unset {' '.join(LOCALE_VARIABLES)}; export {exports};"
                   f" exec sh -c {self._sh_quote(command)}")
        self._tmux("-f", "/dev/null", "new-session", "-d", "-x", str(width), "-y", str(height),
                   "-s", "k", command)

    @staticmethod
    def _sh_quote(text):
        return "'" + text.replace("'", "'\\''") + "'"

    def _tmux(self, *args, check=True):
        return subprocess.run(["tmux", "-L", self.socket, *args], check=check,
                              capture_output=True, text=True).stdout

    def keys(self, *names):
        """tmux key names: "PPage", "NPage", "Home", "End", "F3", "Enter", "Escape", "M-1"."""
        self._tmux("send-keys", "-t", "k", *names)
        time.sleep(0.15)

    def type(self, text):
        """Literal text; "\\r" is Enter."""
        for part in re.split(r"(\r)", text):
            if part == "\r":
                self._tmux("send-keys", "-t", "k", "Enter")
            elif part:
                self._tmux("send-keys", "-t", "k", "-l", part)
        time.sleep(0.15)

    def text(self):
        lines = self._tmux("capture-pane", "-p", "-t", "k").split("\n")[:25]
        return [line.ljust(80) for line in lines] + [" " * 80] * (25 - len(lines))

    def row(self, n):
        """Row n (1-based) as text, 80 characters."""
        return self.text()[n - 1]

    def cells(self):
        return parse_capture(self._tmux("capture-pane", "-p", "-e", "-N", "-t", "k"))

    def cell(self, column, row):
        return self.cells()[row - 1][column - 1]

    def wait_for(self, needle, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if any(needle in line for line in self.text()):
                return
            time.sleep(0.05)
        raise AssertionError(f"{needle!r} did not appear; screen:\n" + "\n".join(self.text()))

    def exit_code(self, timeout=30.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if os.path.exists(self.rc_file):
                with open(self.rc_file) as f:
                    content = f.read().strip()
                if content:
                    return int(content)
            time.sleep(0.05)
        raise AssertionError("the program did not end; screen:\n" + "\n".join(self.text()))

    def terminal_restored(self):
        """True when the terminal settings after the run equal those before it."""
        with open(self.stty_files[0]) as before, open(self.stty_files[1]) as after:
            return before.read() == after.read()

    def stderr(self):
        with open(self.stderr_file, errors="replace") as f:
            return f.read()

    def pid(self):
        """The program's process id: the descendant of the pane running the binary."""
        binary = os.path.realpath(BINARY)
        todo = [self._tmux("display-message", "-p", "-t", "k", "#{pane_pid}").strip()]
        while todo:
            parent = todo.pop()
            children = subprocess.run(["pgrep", "-P", parent], capture_output=True,
                                      text=True).stdout.split()
            for child in children:
                try:
                    if os.path.realpath(f"/proc/{child}/exe") == binary:
                        return int(child)
                except OSError:
                    pass
                todo.append(child)
        return None

    def kill(self, signal_number):
        os.kill(self.pid(), signal_number)

    def close(self):
        # The pane's shell is the first process with libfaketime, so the one whose shared
        # memory the program and the rest use; killing the server kills it.
        pane = self._tmux("display-message", "-p", "-t", "k", "#{pane_pid}", check=False).strip()
        self._tmux("kill-server", check=False)
        if pane.isdigit() and _ended(int(pane)):
            remove_faketime_files(int(pane))


class KavelTestCase(unittest.TestCase):
    """A fresh working directory per test; `start()` runs the program in it."""

    def setUp(self):
        self.workdir = tempfile.mkdtemp(prefix="kavel-e2e-")
        self.runs = []

    def tearDown(self):
        for run in self.runs:
            run.close()
        shutil.rmtree(self.workdir, ignore_errors=True)

    def start(self, *args, skip_title=True, **kwargs):
        run = Kavel(self.workdir, args, **kwargs)
        self.runs.append(run)
        if skip_title:
            run.wait_for("Hit [spacebar] to skip")
            run.keys("Space")
        return run

    def path(self, name):
        return os.path.join(self.workdir, name)


# Builds account files for the tests, independent of the program's own code.
def real48(value):
    """The 6-byte real nearest to `value` (via the exact binary value of the float)."""
    import math
    if value == 0:
        return bytes(6)
    sign = 0x80 if value < 0 else 0
    m, e = math.frexp(abs(value))  # abs = m * 2^e, 0.5 <= m < 1
    f = round((m * 2 - 1) * 2 ** 39)
    exponent = e - 1 + 129
    if f == 2 ** 39:
        f, exponent = 0, exponent + 1
    raw = f.to_bytes(5, "little")
    return bytes([exponent]) + raw[:4] + bytes([raw[4] | sign])


SLOT_SIZE = 57


def read_slots(path):
    """The account file's slots as they stand, the header first."""
    with open(path, "rb") as f:
        data = f.read()
    return [data[i * SLOT_SIZE:(i + 1) * SLOT_SIZE] for i in range(len(data) // SLOT_SIZE)]


def slot(seq, category, date, amount, check_no, memo, verified):
    def string(text, capacity):
        data = text.encode("cp437")
        return bytes([len(data)]) + data + bytes(capacity - len(data))
    return (seq.to_bytes(2, "little", signed=True) + string(category, 5) + string(date, 8)
            + real48(amount) + check_no.to_bytes(2, "little", signed=True) + string(memo, 30)
            + bytes([1 if verified else 0]))


def write_account(path, entries, last_updated="01/02/87", next_check_no=0, password=""):
    """entries: tuples (category, date, amount, check_no, memo, verified)."""
    data = slot(len(entries), "", last_updated, 0, next_check_no, password, False)
    for i, entry in enumerate(entries, start=1):
        data += slot(i, *entry)
    with open(path, "wb") as f:
        f.write(data)
