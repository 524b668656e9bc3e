"""Kills the built program while it writes, and checks what it leaves.

Half the kills come at random instants of the command's run, half just before one of its
file-changing calls chosen at random (a preloaded killer, kill_at_call.cpp). After each kill
the account must be the old one or the new one (byte for byte where the command replaces the
file whole, slot for slot where it writes slots in place), no counted slot garbage; a restart must open
it and run the command again, and once that run has ended no temporary file may be left. The
run is bounded by a count of kills per command (KAVEL_CRASH_KILLS) and a fixed seed
(KAVEL_CRASH_SEED); each command prints its figures.
"""

import fcntl
import glob
import os
import pty
import random
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from kavel_tmux import BINARY, remove_faketime_files, slot  # noqa: E402

KILLS = int(os.environ.get("KAVEL_CRASH_KILLS", "50"))
SEED = int(os.environ.get("KAVEL_CRASH_SEED", "15"))
ENTRIES = 3000
# A fault that every later kill meets again is reported after a few, not after all of them.
MAX_FAILURES = 3
# Preloaded, it kills the program before its Nth file-changing call (kill_at_call.cpp).
SHIM = os.environ.get("KAVEL_KILL_SHIM") and os.path.abspath(os.environ["KAVEL_KILL_SHIM"])
MAIN_SCREEN = b"RECORDS:"
PASSWORD = b"Secret"
F2, F5, F6, F8 = b"\x1b[12~", b"\x1b[15~", b"\x1b[17~", b"\x1b[19~"
ALT_S = b"\x1bs"
SORT_TYPE_CHECK = bytes([0x82, 0, 0, 0, 0, 0])


def _libfaketime():
    found = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))
    return found[0] if found else None


class FaketimeOwner:
    """A process that holds libfaketime's shared memory for every run of the program. A run
    that only attaches to it (FAKETIME_SHARED) makes nothing in /dev/shm, so that a kill, even
    one during the library's own start-up, which makes it, leaves nothing there."""

    def __init__(self):
        self.process = None
        faketime = _libfaketime()
        if not faketime:
            return
        self.process = subprocess.Popen(["sleep", "86400"],
                                        env=dict(os.environ, LD_PRELOAD=faketime, FAKETIME="+0"))
        pid = self.process.pid
        names = [f"/dev/shm/faketime_shm_{pid}", f"/dev/shm/sem.faketime_sem_{pid}"]
        deadline = time.monotonic() + 10
        while not all(os.path.exists(name) for name in names) and time.monotonic() < deadline:
            time.sleep(0.005)

    def environment(self):
        pid = self.process and self.process.pid
        return {"FAKETIME_SHARED": f"/faketime_sem_{pid} /faketime_shm_{pid}"} if pid else {}

    def close(self):
        if self.process:
            self.process.kill()
            self.process.wait()
            remove_faketime_files(self.process.pid)


class Run:
    """One run of the program on a pseudo-terminal of 80x25; its output is only searched."""

    def __init__(self, workdir, env=None):
        master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        environment = dict(os.environ, TERM="xterm", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                           ASAN_OPTIONS="detect_leaks=0:verify_asan_link_order=0")
        preload = [SHIM] if SHIM else []
        faketime = _libfaketime()
        if faketime:  # today fixed, so a new header is the same bytes in every run
            preload.append(faketime)
            environment.update(FAKETIME="@1987-03-05 12:00:00", FAKETIME_DONT_FAKE_MONOTONIC="1")
        if preload:
            environment["LD_PRELOAD"] = ":".join(preload)
        environment.update(env or {})
        self.started = time.monotonic()
        self.process = subprocess.Popen([os.path.abspath(BINARY)], stdin=slave, stdout=slave,
                                        stderr=slave, env=environment, cwd=workdir,
                                        start_new_session=True)
        os.close(slave)
        self.master = master
        self.output = b""

    def send(self, data):
        os.write(self.master, data)

    def read(self, seconds):
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            ready, _, _ = select.select([self.master], [], [], max(0.0, left))
            if ready:
                try:
                    chunk = os.read(self.master, 65536)
                except OSError:
                    chunk = b""
                if not chunk:
                    return
                self.output += chunk
            if left <= 0:
                return

    def wait_for(self, needle, timeout=20.0):
        """Seconds until `needle` (or one of a tuple of them) appeared in the output after the
        current end of it; a run it never appears in is killed."""
        needles = needle if isinstance(needle, tuple) else (needle,)
        start = len(self.output)
        began = time.monotonic()
        while not any(n in self.output[start:] for n in needles):
            if time.monotonic() - began > timeout or self.process.poll() is not None:
                self.read(0.05)
                if any(n in self.output[start:] for n in needles):
                    break
                self.give_up(f"{needle!r} did not appear; output ends {self.output[-300:]!r}")
            self.read(0.002)
        return time.monotonic() - began

    def kill(self):
        self.process.kill()
        self.process.wait()
        self.close()

    def give_up(self, message):
        """Ends a run that did not show what was awaited: a hung one must not outlive its report."""
        self.kill()
        raise AssertionError(message)

    def finish(self, timeout=20.0):
        """Exit code after the program ended by itself."""
        deadline = time.monotonic() + timeout
        while self.process.poll() is None and time.monotonic() < deadline:
            self.read(0.02)
        code = self.process.poll()
        if code is None:
            self.process.kill()
            self.process.wait()
        self.close()
        return code

    def close(self):
        if self.master is not None:
            os.close(self.master)
            self.master = None
        if self.process.poll() is not None:
            remove_faketime_files(self.process.pid)


def account_bytes(count):
    entries = []
    for i in range(1, count + 1):
        kind = i % 3
        if kind == 0:
            entries.append(("CHECK", "%02d/%02d/87" % (i % 12 + 1, i % 28 + 1), i * 1.25,
                            100 + i, "cheque %d" % i, i % 2 == 0))
        elif kind == 1:
            entries.append((" DEP ", "01/%02d/87" % (i % 28 + 1), 1000 + i, -1, "pay", False))
        else:
            entries.append((" W/D ", "02/%02d/86" % (i % 28 + 1), 20.5, 0, "", True))
    data = slot(len(entries), "", "01/02/87", 0, 100 + count + 1, "", False)
    for i, entry in enumerate(entries, start=1):
        data += slot(i, *entry)
    return data


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


class Command:
    """A command under test: how it is started, how its end shows, what it writes. A command
    whose end shows no text of its own is followed by G, whose prompt then shows it; one that a
    key would stop (a sort) is seen to end by `finished`, a test of the directory."""

    def __init__(self, name, keys=b"", done=MAIN_SCREEN, finished=None, at_start_up=False,
                 starting=None, account_file="KAVEL.DAT", other_files=(), writes_slots=False,
                 first=None):
        self.name, self.keys, self.done, self.finished = name, keys, done, finished
        # A command whose whole change comes first in this one's run (D before its U): what it
        # leaves is a third sound state of the account.
        self.first = first
        self.writes_slots = writes_slots  # in place; otherwise the account is replaced whole
        self.at_start_up = at_start_up  # the commit is start-up's: the kill counts from exec
        self.starting = starting or {}  # name -> bytes before the command (None: absent)
        self.account_file = account_file
        self.other_files = other_files  # files the command replaces whole


class KillTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.faketime = FaketimeOwner()

    @classmethod
    def tearDownClass(cls):
        cls.faketime.close()

    def setUp(self):
        self.workdir = tempfile.mkdtemp(prefix="kavel-crash-")
        self.random = random.Random(SEED)

    def tearDown(self):
        shutil.rmtree(self.workdir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.workdir, name)

    def prepare(self, command):
        for name in os.listdir(self.workdir):
            os.remove(self.path(name))
        for name, data in command.starting.items():
            if data is not None:
                with open(self.path(name), "wb") as f:
                    f.write(data)

    def start(self, env=None):
        run = Run(self.workdir, {**self.faketime.environment(), **(env or {})})
        run.send(b" ")  # ends the title wait at its first poll
        return run

    def begin(self, command, env=None):
        """Starts the program and, unless the command is start-up's own, types its keys once
        the main screen is up (the password first when the account has one)."""
        run = self.start(env)
        if command.at_start_up:
            return run, run.started
        run.wait_for(MAIN_SCREEN)
        account = read(self.path(command.account_file)) or b""
        if len(account) > 25 and account[25] != 0:
            run.send(PASSWORD + b"\r")
        run.send(command.keys)
        return run, time.monotonic()

    def wait_done(self, run, command, timeout=20.0):
        """Seconds until the command showed its end."""
        if command.finished is None:
            return run.wait_for(command.done, timeout)
        began = time.monotonic()
        while not command.finished(self.workdir):
            if time.monotonic() - began > timeout or run.process.poll() is not None:
                run.give_up(f"{command.name} did not finish")
            run.read(0.002)
        return time.monotonic() - began

    def run_to_end(self, command, env=None):
        """Runs the command to its end and leaves by X; the seconds it took from its keys."""
        run, began = self.begin(command, env)
        if command.at_start_up:
            run.wait_for(MAIN_SCREEN)
        else:
            self.wait_done(run, command)
        took = time.monotonic() - began
        run.send(b" \r x")  # ends a "Hit [spacebar]" wait or a G prompt; the loop ignores both
        self.assertEqual(run.finish(), 0, f"{command.name}: exit; {run.output[-300:]!r}")
        return took

    def snapshot(self, command):
        names = [command.account_file, *command.other_files]
        return {name: read(self.path(name)) for name in names}

    def check_account(self, old, new, now, writes_slots, middle=None):
        """The problem with the account after a kill, or None: the old or the new file (or
        what the command's first part leaves), or for a command that writes slots in place,
        whole slots, a sound header, every counted slot the old one or the new one."""
        if now is None:
            return None if old is None else "the account is gone"
        if now in (old, new) or (middle is not None and now == middle):
            return None
        if not writes_slots:
            return f"the account ({len(now)} bytes) is neither the old nor the new file"
        if len(now) % 57 != 0 or not now:
            return f"the account holds {len(now)} bytes"
        count = int.from_bytes(now[0:2], "little", signed=True)
        if count < 0 or count >= len(now) // 57:
            return f"the header counts {count} entries in {len(now) // 57 - 1} slots"
        for i in range(count + 1):
            piece = now[57 * i:57 * (i + 1)]
            if piece not in (old[57 * i:57 * (i + 1)] if old else b"",
                             new[57 * i:57 * (i + 1)] if new else b""):
                return f"slot {i} is neither the old nor the new one"
        return None

    def killed_at_instant(self, command, window):
        """Kills at a random instant of the command's run; a description of the instant."""
        run, began = self.begin(command)
        delay = self.random.uniform(0, window * 1.2)
        while time.monotonic() - began < delay:
            run.read(min(0.005, max(0.0, delay - (time.monotonic() - began))))
        run.kill()
        return f"after {delay * 1000:.1f} ms"

    def killed_at_call(self, command, calls):
        """Kills before a random one of the run's file-changing calls."""
        call = self.random.randint(1, calls)
        run, _ = self.begin(command, {"KAVEL_KILL_AT_CALL": str(call)})
        try:
            if command.at_start_up:
                run.wait_for(MAIN_SCREEN, timeout=5)
            else:
                self.wait_done(run, command, timeout=5)
        except AssertionError:
            pass  # killed before it showed
        run.kill()
        return f"before call {call} of {calls}"

    def kill_run(self, command):
        self.prepare(command)
        old = self.snapshot(command)
        count_file = os.path.join(tempfile.gettempdir(), f"kavel-calls-{os.getpid()}")
        window = self.run_to_end(command, {"KAVEL_CALL_COUNT_FILE": count_file})
        with open(count_file) as f:
            calls = int(f.read())
        os.remove(count_file)
        new = self.snapshot(command)
        for _ in range(2):  # the shortest of three runs: a first run may wait for the disk
            self.prepare(command)
            window = min(window, self.run_to_end(command))
        middle = None
        if command.first:
            self.prepare(command.first)
            self.run_to_end(command.first)
            middle = self.snapshot(command.first)[command.account_file]
            self.assertNotEqual(old[command.account_file], middle,
                                f"{command.first.name} changes nothing")
        else:
            self.assertNotEqual(old, new, f"{command.name} changes nothing")

        failures = []
        outcomes = {"old": 0, "new": 0, "between": 0, "temporary left": 0}
        for kill in range(KILLS):
            self.prepare(command)
            if SHIM and kill % 2 == 1:
                instant = self.killed_at_call(command, calls)
            else:
                instant = self.killed_at_instant(command, window)

            now = self.snapshot(command)
            if set(os.listdir(self.workdir)) - set(now):
                outcomes["temporary left"] += 1
            problem = self.check_account(old[command.account_file], new[command.account_file],
                                         now[command.account_file], command.writes_slots,
                                         middle)
            for name in command.other_files:
                if now[name] not in (old[name], new[name]):
                    problem = problem or f"{name} is neither the old nor the new one"
            state = "old" if now == old else "new" if now == new else "between"
            outcomes[state] += 1
            if problem is None:
                try:
                    self.run_to_end(command)  # the restart opens it and runs the command again
                except AssertionError as error:
                    problem = f"after the kill: {error}"
            if problem is None:
                left = set(os.listdir(self.workdir)) - set(now)
                if left:
                    problem = f"left behind after a later run: {sorted(left)}"
            if problem:
                failures.append(f"killed {instant}: {problem}")
                # Said at once, so a run that the test's time limit cuts off still reports it.
                print(f"\n{command.name}: {failures[-1]}", flush=True)
                if len(failures) >= MAX_FAILURES:
                    break
        print(f"\n{command.name}: {KILLS} kills (seed {SEED}; half at random instants of "
              f"{window * 1000:.0f} ms, half before one of its {calls} file-changing calls), "
              f"{len(failures)} failures; left {outcomes['old']} old, {outcomes['new']} new, "
              f"{outcomes['between']} between; a temporary file present after "
              f"{outcomes['temporary left']}", flush=True)
        self.assertEqual(failures, [])

    def test_new_account(self):
        self.kill_run(Command("new account at start-up", at_start_up=True))

    def test_add_entry(self):
        self.kill_run(Command("A (an entry, then the header)", keys=b"A\r\r12.5\rRent\rNQG",
                              done=b"What record number?",
                              starting={"KAVEL.DAT": account_bytes(ENTRIES)}, writes_slots=True))

    def test_delete(self):
        self.kill_run(Command("D (a range, then the pack)", keys=b"D1000-1500\rG",
                              done=b"What record number?",
                              starting={"KAVEL.DAT": account_bytes(ENTRIES)}))

    def test_undo(self):
        # U takes the pack back in one commit: the account is the packed one or the first.
        delete = Command("D (a range, then the pack)", keys=b"D1000-1500\rG",
                         done=b"What record number?",
                         starting={"KAVEL.DAT": account_bytes(ENTRIES)})
        self.kill_run(Command("D, then U", keys=b"D1000-1500\rUYG", done=b"What record number?",
                              starting={"KAVEL.DAT": account_bytes(ENTRIES)}, first=delete))

    def test_backup(self):
        self.kill_run(Command("B", keys=b"ByG", done=b"What record number?",
                              starting={"KAVEL.DAT": account_bytes(ENTRIES),
                                        "KAVEL.BKP": account_bytes(10)},
                              other_files=("KAVEL.BKP",)))

    def test_clear(self):
        self.kill_run(Command("F8", keys=F8 + b"YG", done=b"What record number?",
                              starting={"KAVEL.DAT": account_bytes(ENTRIES)}))

    def test_password(self):
        self.kill_run(Command("Alt-S", keys=ALT_S + PASSWORD + b"\rG",
                              done=b"What record number?",
                              starting={"KAVEL.DAT": account_bytes(ENTRIES)}, writes_slots=True))

    def test_create_account(self):
        # Run again after a kill that left the new account whole, F6 finds the name taken.
        self.kill_run(Command("F6 (a new account)", keys=F6 + b"home\rG",
                              done=(b"What record number?", b"File already exists!"),
                              starting={"KAVEL.DAT": account_bytes(10)},
                              account_file="HOME.DAT", other_files=("KAVEL.DAT",)))

    def test_sort(self):
        # A key while it sorts would stop the sort: its end is seen in the file.
        def sorted_by_cheque_number(workdir):
            data = read(os.path.join(workdir, "KAVEL.DAT")) or b""
            return (data[17:23] == SORT_TYPE_CHECK
                    and not any(name.endswith(".tmp") for name in os.listdir(workdir)))

        self.kill_run(Command("F2 by cheque number", keys=F2 + b"c",
                              finished=sorted_by_cheque_number,
                              starting={"KAVEL.DAT": account_bytes(ENTRIES)}))

    def test_listing_to_file(self):
        self.kill_run(Command("F5 to file", keys=F5 + b"F", done=b"Hit [spacebar] to continue.",
                              starting={"KAVEL.DAT": account_bytes(ENTRIES),
                                        "KAVEL.ASC": b"an old listing\r\n"},
                              other_files=("KAVEL.ASC",)))

    def test_import(self):
        # Cheques of the account by number and amount, and payments it lacks.
        lines = [f"D{(i % 12 + 1):02d}/{(i % 28 + 1):02d}/87\nT-{i * 1.25:.2f}\nN{100 + i}\n^\n"
                 for i in range(3, 300, 3)]
        lines += [f"D03/{(i % 28 + 1):02d}/87\nT-{i}.99\nPShop {i}\n^\n" for i in range(50)]
        # The statement memory is written after the account, whole or not at all.
        self.kill_run(Command("I (a statement)", keys=b"ISTMT.QIF\rY G",
                              done=b"What record number?",
                              starting={"KAVEL.DAT": account_bytes(ENTRIES),
                                        "STMT.QIF": ("!Type:Bank\n" + "".join(lines)).encode()},
                              other_files=("STMT.QIF", "KAVEL.STM")))


if __name__ == "__main__":
    unittest.main(verbosity=2)
