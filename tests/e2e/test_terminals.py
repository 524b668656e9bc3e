"""The program on the terminals people use, and on terminals too small or unfit for it.

Each kind of terminal runs under a recorder, so besides the screen tmux draws, the bytes the
program wrote can be checked: no control byte of the screen's text ever reaches the terminal
raw, and a non-UTF-8 locale gets no 8-bit bytes at all (its frames are drawn with the
terminal's own line-drawing set).
"""

import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from kavel_tmux import Kavel, KavelTestCase, parse_capture, write_account  # noqa: E402

RECORDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "record_output.py")
# Python started in the C locale would otherwise set LC_CTYPE to UTF-8 for the program too.
RECORD = ("env", "PYTHONCOERCECLOCALE=0", sys.executable, RECORDER)

# The DEC line-drawing characters tmux shows between SO and SI in a capture.
_DEC_GRAPHICS = dict(zip("`afgjklmnopqrstuvwxyz{|}~0",
                         "◆▒°±┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·█"))

# An escape sequence: CSI, OSC (ended by BEL or ST), a charset designation, or one final byte.
_ESCAPE = re.compile(rb"\x1b(\[[0-?]*[ -/]*[@-~]|\][^\x07\x1b]*(\x07|\x1b\\)|[()*+].|[ -/]*[0-~])")

UTF8 = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}


def capture_cells(k):
    """The pane's cells, with the line-drawing characters as the glyphs they show."""
    raw = k._tmux("capture-pane", "-p", "-e", "-N", "-t", "k")
    out, line_drawing = [], False
    for token in re.findall(r"\x1b\[[0-9;]*[a-zA-Z]|.|\n", raw, re.S):
        if token == "\x0e":
            line_drawing = True
        elif token == "\x0f":
            line_drawing = False
        else:
            out.append(_DEC_GRAPHICS.get(token, token) if line_drawing else token)
    return parse_capture("".join(out))


def control_bytes_of(term, *capabilities):
    """Control bytes in the terminal's own strings for `capabilities` (line-drawing switches)."""
    found = set()
    for capability in capabilities:
        result = subprocess.run(["tput", "-T", term, capability], capture_output=True)
        found |= {b for b in result.stdout if b < 32 and b != 0x1B}
    return found


class FreshDirectoryTestCase(KavelTestCase):
    def start_in(self, name, *args, skip_title=True, **kwargs):
        """Runs the program in a fresh subdirectory `name` of the test's directory."""
        self.workdir = os.path.join(self.runs_root, name)
        os.makedirs(self.workdir, exist_ok=True)
        return self.start(*args, skip_title=skip_title, **kwargs)

    def setUp(self):
        super().setUp()
        self.runs_root = self.workdir

    def tearDown(self):
        self.workdir = self.runs_root
        super().tearDown()

    def log_path(self, name):
        return os.path.join(self.runs_root, name + ".bin")


class TerminalKindsTest(FreshDirectoryTestCase):
    # TERM, locale, how bright colours show: "16" as colours 8-15, "bold" as bold low colours,
    # "mono" without colours.
    KINDS = [
        ("xterm-256color", UTF8, "16"),
        ("xterm", UTF8, "bold"),
        ("screen", UTF8, "bold"),
        ("tmux-256color", UTF8, "16"),
        ("linux", UTF8, "bold"),
        ("vt100", UTF8, "mono"),
        ("vt220", UTF8, "mono"),
        ("xterm-256color", {"LANG": "C", "LC_ALL": ""}, "16"),
        ("screen", {"LANG": "C.UTF-8", "LC_ALL": "POSIX"}, "bold"),
        ("vt100", {"LANG": "", "LC_ALL": "C"}, "mono"),
    ]

    def check_colours(self, k, cells, colours):
        label = cells[3][2]  # "REC:" in yellow
        heading = cells[5][2]  # " NUM " yellow on blue
        self.assertEqual(label.ch, "R")
        if colours == "16":
            self.assertEqual((label.fg, label.bold), (11, False))
            self.assertEqual((heading.fg, heading.bg), (11, 4))
        elif colours == "bold":
            self.assertEqual((label.fg, label.bold), (3, True))
            self.assertEqual((heading.fg, heading.bg), (3, 4))
        else:
            self.assertEqual((label.fg, label.bg, label.bold), (None, None, True))
            self.assertTrue(heading.bold and heading.reverse)
            self.assertIsNone(heading.bg)

    def check_bytes(self, term, utf8, data):
        # The cursor's colour is set where terminfo says how to set it back, and set back.
        if term in ("xterm", "xterm-256color", "tmux-256color"):
            # Set before the first screen is drawn.
            self.assertLess(data.find(b"\x1b]12;rgb:aa/aa/aa\x07"), data.find(b"KAVEL"))
            self.assertGreaterEqual(data.find(b"\x1b]12;rgb:aa/aa/aa\x07"), 0)
            self.assertTrue(data.endswith(b"\x1b]112\x07" + b"KAVEL TRACKER v3.1\r\n\r\n\r\n"),
                            data[-60:])
        else:
            self.assertNotIn(b"\x1b]12", data)
            self.assertNotIn(b"\x1b]112", data)
        text = _ESCAPE.sub(b"", data)
        allowed = {0x08, 0x09, 0x0A, 0x0D} | control_bytes_of(term, "smacs", "rmacs", "enacs")
        raw = sorted({b for b in text if b < 32 or b == 127} - allowed)
        self.assertEqual(raw, [], "raw control bytes reached the terminal")
        if utf8:
            data.decode("utf-8")  # nothing but whole UTF-8 characters
            self.assertIn("┌──".encode(), text)
        else:
            self.assertEqual(sorted({b for b in data if b >= 128}), [])

    def test_title_and_main_screen_on_every_kind_of_terminal(self):
        for term, locale, colours in self.KINDS:
            with self.subTest(term=term, locale=locale):
                name = f"{term}-{locale['LANG']}-{locale['LC_ALL']}"
                log = self.log_path(name)
                utf8 = locale["LC_ALL"] == "C.UTF-8" or (not locale["LC_ALL"] and
                                                         locale["LANG"] == "C.UTF-8")
                k = self.start_in(name, skip_title=False, env=dict(locale, TERM=term),
                               wrap=RECORD + (log,))
                k.wait_for("Hit [spacebar] to skip")
                title = capture_cells(k)
                # Without UTF-8 a full block is a blank in reverse video, and the half blocks
                # are letters that show in every terminal (xterm has no solid block, and
                # draws the scan-line symbols where the next row covers them).
                for cell in (title[0][1], title[1][55]):  # K in block letters; the frame
                    if utf8:
                        self.assertEqual(cell.ch, "█")
                    else:
                        self.assertEqual((cell.ch, cell.reverse), (" ", True))
                self.assertEqual(title[0][9].ch, "▄" if utf8 else "m")
                self.assertEqual(title[1][56].ch, "▀" if utf8 else '"')
                self.assertEqual(title[10][58].ch, "·")
                self.assertEqual(title[4][57].ch, "┌")
                k.keys("Space")
                k.wait_for("RECORDS: 0")
                cells = capture_cells(k)
                row = lambda n: "".join(c.ch for c in cells[n - 1])  # noqa: E731
                self.assertEqual(row(3), "┌" + "─" * 78 + "┐")
                self.assertEqual(row(4)[:6], "│ REC:")
                if utf8:
                    self.assertEqual(row(13)[:11], "╔════════╤═")
                    self.assertEqual(row(14)[:10], "║ BALANCE│")
                    self.assertEqual(row(22)[:16], "  ■Alt-S:Secure ")
                else:
                    self.assertEqual(row(13)[:11], "┌────────┬─")
                    self.assertEqual(row(14)[:10], "│ BALANCE│")
                    self.assertIn(row(22)[:16], ("  #Alt-S:Secure ", "  █Alt-S:Secure "))
                self.assertEqual(row(19)[0] + row(19)[58] + row(19)[79], "├┴┤")
                self.check_colours(k, cells, colours)
                k.type("x")
                self.assertEqual(k.exit_code(), 0)
                with open(log, "rb") as f:
                    self.check_bytes(term, utf8, f.read())

    def test_the_cursor_is_drawn_where_its_colour_cannot_be_set(self):
        # Without Cs (screen, the Linux console) the cell under the cursor is in reverse video.
        for term, drawn in (("screen", True), ("linux", True), ("xterm-256color", False)):
            with self.subTest(term=term):
                k = self.start_in(f"cursor-{term}", env=dict(UTF8, TERM=term))
                k.type("A")
                k.wait_for("(C)heck")
                cursor = k._tmux("display", "-p", "-t", "k", "#{cursor_x} #{cursor_flag}").split()
                self.assertEqual(cursor, ["56", "0" if drawn else "1"])
                self.assertEqual(capture_cells(k)[19][56].reverse, drawn)
                self.assertFalse(capture_cells(k)[19][57].reverse)
                k.type("q")

    def test_control_bytes_in_an_entry_are_drawn_as_glyphs(self):
        # A memo holding control bytes (a damaged or foreign file) must not act on the terminal.
        memo = "".join(chr(b) for b in (1, 7, 8, 9, 10, 13, 14, 15, 27, 127)) + "end"
        for locale, expected in ((UTF8, "☺•◘○◙♪♫☼←⌂end"),
                                 ({"LANG": "C", "LC_ALL": ""}, "o·#o#***<^end")):
            with self.subTest(locale=locale):
                name = f"memo-{locale['LANG']}"
                log = self.log_path(name)
                os.mkdir(os.path.join(self.runs_root, name))
                write_account(os.path.join(self.runs_root, name, "KAVEL.DAT"),
                              [("CHECK", "03/01/87", 1.0, 101, memo.encode("latin-1").decode(
                                  "cp437"), False)])
                k = self.start_in(name, env=dict(locale, TERM="xterm-256color"),
                               wrap=RECORD + (log,))
                k.wait_for("end")
                shown = "".join(c.ch for c in capture_cells(k)[6])
                self.assertIn(expected, shown)
                k.type("x")
                self.assertEqual(k.exit_code(), 0)
                with open(log, "rb") as f:
                    self.check_bytes("xterm-256color", locale is UTF8, f.read())


class TerminalSizeTest(KavelTestCase):
    def test_an_80x24_terminal_shows_24_rows_and_takes_an_entry(self):
        write_account(self.path("KAVEL.DAT"), [], next_check_no=101)
        k = self.start(width=80, height=24)
        k.wait_for("RECORDS: 0")
        self.assertIn("KAVEL TRACKER", k.row(1))
        self.assertIn("F0:View", k.row(23))
        k.type("a")
        k.wait_for("CR=NEXT CHECK")
        k.type("\r3/7/87\r12.50\rRent\ry")
        k.wait_for("REC: 2")
        k.type("q")
        k.wait_for("RECORDS: 1")
        self.assertIn("$12.50", k.row(7))
        self.assertIn("Rent", k.row(7))
        k.type("x")
        self.assertEqual(k.exit_code(), 0)
        with open(self.path("KAVEL.DAT"), "rb") as f:
            self.assertEqual(len(f.read()), 2 * 57)

    def test_the_screen_listing_on_24_rows_shows_its_last_line(self):
        entries = [("CHECK", "03/%02d/87" % (i % 28 + 1), 10.0 * i, 100 + i, "memo %d" % i, False)
                   for i in range(1, 31)]
        write_account(self.path("KAVEL.DAT"), entries)
        k = self.start(width=80, height=24)
        k.wait_for("RECORDS: 30")
        k.keys("F5")
        k.wait_for("(S)creen")
        k.type("s")
        k.wait_for("Hit [spacebar] to continue.")
        # Rows 2-25: the closing message on row 25 is the terminal's last row.
        self.assertIn("Hit [spacebar] to continue.", k.row(24))
        self.assertIn("memo 30", k.row(23))
        k.keys("Space")
        k.wait_for("RECORDS: 30")
        self.assertIn("KAVEL TRACKER", k.row(1))  # back to rows 1-24
        k.type("x")
        self.assertEqual(k.exit_code(), 0)

    def test_a_smaller_terminal_shows_a_notice_that_ctrl_c_leaves(self):
        k = self.start(skip_title=False, width=60, height=20)
        k.wait_for("Enlarge it, or press Ctrl-C to leave.")
        self.assertEqual(k.row(1).rstrip(),
                         "KAVEL TRACKER needs a terminal of at least 80x24 (this one")
        self.assertEqual(k.row(2).rstrip(), "is 60x20). Enlarge it, or press Ctrl-C to leave.")
        k.keys("x")  # dropped: the user cannot see what it would do
        k.keys("Space")
        k.keys("C-c")
        self.assertEqual(k.exit_code(), 1)
        self.assertTrue(k.terminal_restored())
        self.assertEqual(sorted(n for n in os.listdir(self.workdir) if not n.startswith(".")), [])

    def test_ctrl_l_redraws_what_another_program_wrote_over(self):
        k = self.start()
        k.wait_for("RECORDS: 0")
        tty = k._tmux("display-message", "-p", "-t", "k", "#{pane_tty}").strip()
        with open(tty, "w") as f:  # as `wall` would
            f.write("\x1b[5;1HBroadcast message from root\x1b[20;1Hxxxxxxxxxx")
        k.wait_for("Broadcast message")
        k.keys("C-l")
        k.wait_for("REC:")
        self.assertTrue(k.row(4).startswith("│ REC:"))
        self.assertEqual(k.row(5), "└" + "─" * 78 + "┘")
        self.assertEqual(k.row(20), "│" + " " * 78 + "│")
        k.type("x")  # Ctrl-L was no command: X still ends the program
        self.assertEqual(k.exit_code(), 0)


class UnfitTerminalTest(FreshDirectoryTestCase):
    def test_no_full_screen_terminal_gets_one_line_and_exit_code_1(self):
        for term, message in (("", "TERM is not set"),
                              ("dumb", 'the terminal type "dumb" cannot place the cursor'),
                              ("no-such-terminal", 'unknown terminal type "no-such-terminal"')):
            with self.subTest(term=term):
                log = self.log_path(f"unfit-{term}")
                k = self.start_in(f"unfit-{term}", skip_title=False, env={"TERM": term},
                               wrap=RECORD + (log,))
                self.assertEqual(k.exit_code(), 1)
                with open(log, "rb") as f:
                    written = f.read()
                # Only the message: no escape sequence, no mode change, no screen cleared.
                self.assertTrue(written.startswith(b"kavel: " + message.encode()), written)
                self.assertEqual(written.count(b"\n"), 1)
                self.assertNotIn(b"\x1b", written)
                self.assertTrue(k.terminal_restored())
                self.assertFalse(os.path.exists(self.path("KAVEL.DAT")))

    def test_an_unfit_terminal_keeps_its_modes(self):
        # Straight in the pane, without the recorder between: the pane's own modes (echo,
        # canonical input, CR/NL mapping) are what the shell gets back.
        for term in ("dumb", "no-such-terminal"):
            with self.subTest(term=term):
                k = self.start_in(f"modes-{term}", skip_title=False, env={"TERM": term})
                self.assertEqual(k.exit_code(), 1)
                self.assertTrue(k.terminal_restored())


if __name__ == "__main__":
    unittest.main()
