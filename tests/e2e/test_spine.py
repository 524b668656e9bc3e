"""The spine in a real terminal: start-up, paging, G, X and the failure paths."""

import os
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from kavel_tmux import BINARY, KavelTestCase, write_account  # noqa: E402

FIVE = [("CHECK", "03/0%d/87" % i, 10.0 * i, 100 + i, "memo %d" % i, i % 2 == 0)
        for i in range(1, 6)]


class SpineTest(KavelTestCase):
    def test_pages_through_a_prepared_account_and_exits(self):
        write_account(self.path("KAVEL.DAT"), FIVE, last_updated="02/28/87")
        k = self.start()
        k.wait_for("RECORDS: 5")
        self.assertIn("UPDATED: 02/28/87", k.row(16))
        self.assertEqual(k.row(4)[7:9], "5 ")
        self.assertIn("105", k.row(7))
        self.assertEqual(k.cell(8, 4).colour(), 15)
        k.keys("PPage")  # next higher, wrapping to 1
        k.wait_for("memo 1")
        self.assertIn("REC: 1 ", k.row(4))
        k.keys("End")
        k.wait_for("memo 5")
        k.keys("Home")
        k.wait_for("memo 1")
        k.keys("NPage")  # previous, wrapping to 5
        k.wait_for("memo 5")
        k.type("g3\r")
        k.wait_for("memo 3")
        self.assertIn("$30.00", k.row(7))
        self.assertIn("VERIFIED: NO ", k.row(4))
        k.type("x")
        self.assertEqual(k.exit_code(), 0)
        self.assertTrue(k.terminal_restored())

    def test_creates_the_default_account_with_todays_date(self):
        k = self.start()
        k.wait_for("RECORDS: 0")
        self.assertIn("UPDATED: 03/05/87", k.row(16))
        # Colours as drawn in the terminal.
        self.assertEqual(k.cell(17, 1).colour(), 13)
        self.assertEqual(k.cell(3, 6).background(), 1)
        self.assertEqual(k.cell(3, 14).background(), 6)
        self.assertEqual(k.cell(3, 22).colour(), 1)
        k.type("X")
        self.assertEqual(k.exit_code(), 0)
        with open(self.path("KAVEL.DAT"), "rb") as f:
            data = f.read()
        self.assertEqual(len(data), 57)
        self.assertEqual(data[8:17], b"\x0803/05/87")

    def test_a_damaged_account_stops_with_a_runtime_error(self):
        with open(self.path("KAVEL.DAT"), "wb") as f:
            f.write(b"\x05\x00" + bytes(30))  # counts 5 entries in less than one slot
        k = self.start()
        self.assertEqual(k.exit_code(), 100)
        self.assertIn("Runtime error 100", k.stderr())
        self.assertTrue(k.terminal_restored())
        with open(self.path("KAVEL.DAT"), "rb") as f:
            self.assertEqual(f.read(), b"\x05\x00" + bytes(30))

    def test_a_second_program_on_the_same_account_is_refused(self):
        write_account(self.path("KAVEL.DAT"), FIVE)
        first = self.start()
        first.wait_for("RECORDS: 5")
        second = self.start(skip_title=False)
        second.keys("Space")
        self.assertNotEqual(second.exit_code(), 0)
        self.assertIn("in use by another program", second.stderr())
        first.keys("Home")
        first.wait_for("memo 1")
        first.type("x")
        self.assertEqual(first.exit_code(), 0)

    def test_editing_keys_of_a_typed_line_reach_the_program(self):
        # Raw mode: Ctrl-S, Ctrl-A, Ctrl-D and Ctrl-F must not be taken by the terminal.
        write_account(self.path("KAVEL.DAT"), FIVE)
        k = self.start()
        k.wait_for("RECORDS: 5")
        prompt = "What record number? "

        def typed():
            line = k.row(20)
            return line[line.index(prompt) + len(prompt):].rstrip(" │")

        k.type("g1234")
        k.keys("BSpace")
        k.keys("C-s")
        self.assertEqual(typed(), "12")
        k.keys("Escape")
        self.assertEqual(typed(), "")
        k.type("9")
        k.keys("C-a")
        self.assertEqual(typed(), "")
        k.type("2\r")
        k.wait_for("memo 2")
        k.type("g")
        k.keys("C-d")  # the previous line, one character at a time
        self.assertEqual(typed(), "2")
        k.keys("C-a", "C-f")
        self.assertEqual(typed(), "2")
        k.keys("F1", "Home")  # no command while a line is typed
        k.type("\r")
        k.wait_for("memo 2")
        self.assertIn("REC: 2 ", k.row(4))

    def test_a_protected_account_asks_for_its_password_first(self):
        write_account(self.path("SAFE.DAT"), FIVE, password="Key9")
        k = self.start("safe")
        k.wait_for("Protected account, enter password: ")
        self.assertEqual(k.row(16)[7:23], "SAFE.DAT ╥─o    ")
        self.assertEqual([k.cell(c, 16).colour() for c in (8, 17, 40, 72)], [2, 4, 14, 14])
        self.assertEqual(k.row(4)[7:9], "  ")  # no entry before the password
        k.type("kEY")
        self.assertIn("password: ***   ", k.row(20))
        k.type("\r")  # one character short: asked again
        k.wait_for("password:    ")
        k.type("kEY9\r")
        k.wait_for("memo 5")
        self.assertEqual(k.row(20)[2:79], " " * 77)
        k.type("x")
        self.assertEqual(k.exit_code(), 0)

    def test_ctrl_c_leaves_the_password_prompt_and_touches_nothing(self):
        write_account(self.path("SAFE.DAT"), FIVE, password="Key9")
        with open(self.path("SAFE.DAT"), "rb") as f:
            before = f.read()
        k = self.start("safe")
        k.wait_for("Protected account, enter password: ")
        k.type("wrong")
        k.keys("C-c")
        self.assertEqual(k.exit_code(), 1)
        self.assertTrue(k.terminal_restored())
        with open(self.path("SAFE.DAT"), "rb") as f:
            self.assertEqual(f.read(), before)

    def test_a_small_terminal_shows_a_notice_until_it_is_resized(self):
        k = self.start(skip_title=False, width=70, height=20)
        k.wait_for("Enlarge it, or press Ctrl-C to leave.")
        k.keys("x")  # unseen screens take no keys
        k._tmux("resize-window", "-t", "k", "-x", "80", "-y", "25")
        k.wait_for("Hit [spacebar] to skip")
        k.keys("Space")
        k.wait_for("RECORDS: 0")
        self.assertIn("KAVEL TRACKER", k.row(1))
        self.assertEqual(k.cell(17, 1).colour(), 13)
        k.type("x")
        self.assertEqual(k.exit_code(), 0)

    def test_no_color_draws_in_monochrome(self):
        k = self.start(env={"NO_COLOR": "1"})
        k.wait_for("RECORDS: 0")
        heading = k.cell(3, 6)  # yellow on blue
        self.assertTrue(heading.bold and heading.reverse)
        self.assertEqual((heading.fg, heading.bg), (None, None))
        self.assertFalse(k.cell(3, 3).bold)  # cyan frame
        k.type("x")
        self.assertEqual(k.exit_code(), 0)

    def test_a_signal_restores_the_terminal(self):
        k = self.start()
        k.wait_for("RECORDS: 0")
        k.kill(signal.SIGTERM)
        self.assertEqual(k.exit_code(), 128 + signal.SIGTERM)
        self.assertTrue(k.terminal_restored())


class CommandLineTest(unittest.TestCase):
    def run_plain(self, *args, cwd):
        return subprocess.run([os.path.abspath(BINARY), *args], cwd=cwd, capture_output=True,
                              text=True, stdin=subprocess.DEVNULL, timeout=10)

    def test_help_version_and_refused_names_touch_nothing(self):
        import tempfile
        with tempfile.TemporaryDirectory() as cwd:
            for flag in ("--help", "--version"):
                result = self.run_plain(flag, cwd=cwd)
                self.assertEqual(result.returncode, 0)
                self.assertIn("KAVEL TRACKER" if flag == "--version" else "Usage", result.stdout)
            for name in ("../evil", "/tmp/x", "a\\b", ".", ".."):
                result = self.run_plain(name, cwd=cwd)
                self.assertEqual(result.returncode, 2, name)
                self.assertIn("kavel:", result.stderr)
            self.assertEqual(os.listdir(cwd), [])

    def test_a_mistyped_option_is_a_usage_error_that_creates_nothing(self):
        import tempfile
        with tempfile.TemporaryDirectory() as cwd:
            for option in ("--hlep", "-x"):
                result = self.run_plain(option, cwd=cwd)
                self.assertEqual(result.returncode, 2, option)
                self.assertIn("--help", result.stderr)
                self.assertEqual(result.stdout, "")
            self.assertEqual(os.listdir(cwd), [])


if __name__ == "__main__":
    unittest.main()
