"""The directory listing and the help pages in a real terminal: the layout and colours as drawn,
names holding a newline or an escape sequence shown as glyphs, the listing scrolling, and the
help pages stepped through and left with Q."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from kavel_tmux import KavelTestCase, write_account  # noqa: E402

GREEN, LIGHT_GREEN, YELLOW = 2, 10, 14
MENU = "(H)elp (A)dd (B)ack (C)alc (D)el (G)o (M)od (V)er e(X)it"

HELP_PAGES = [
    ("MAIN MENU OPTIONS:", 8, [
        ("(H)elp", " - shows this display"),
        ("(A)dd ", " - to add new records (entries) to your account"),
        ("(B)ack", " - makes a backup of the current account (*.BKP)"),
        ("(C)alc", " - invokes the command line calculator"),
        ("(D)el ", " - deletes one or a range of entries"),
        ("(G)o  ", " - jumps directly to the selected record"),
        ("(M)od ", " - prepares the current record for modification"),
        ("(V)er ", " - changes the status of the current record (YES/NO)"),
        ("e(X)it", " - leaves KAVEL TRACKER (ends the current session)"),
    ], " Page 1 of 5 - Hit [spacebar] for next ... (Q=QUIT) "),
    ("MOVING AROUND", 9, [
        ("HOME", " - goes directly to the first record of the current account"),
        ("END ", " - goes directly to the last record of the current account"),
        ("PgUp", " - advances one record"),
        ("PgDn", " - goes to the previous record"),
        (" +  ", " - does the same thing as PgUp"),
        (" -  ", " - does the same thing as PgDn"),
    ], " Page 2 of 5 - Hit [spacebar] for next ... (Q=QUIT) "),
    ("FUNCTIONS", 9, [
        ("■Alt-S:Secure    ", " - add/delete password security or change password"),
        ("■Alt-P:Proof     ", " - search for missing or used more than once check numbers"),
        ("■F1:Find         ", " - search for a check num, date, string, etc."),
        ("■F2:Sort         ", " - sorts records in ascending order by DATE, NUM, etc."),
        ("■F3:Balance      ", " - computes the overall account balance"),
        ("■F4:Verified Bal ", ' - balance of only entries with "YES" verification status'),
        ("■F5:Print        ", " - output data to screen, printer or ASCII file KAVEL.ASC"),
    ], " Page 3 of 5 - Hit [spacebar] for next ... (Q=QUIT) "),
    ("FUNCTIONS (cont'd)", 9, [
        ("■F6:Create       ", " - to start a completely new account"),
        ("■F7:Load         ", " - loads an account which already exists"),
        ("■F8:New File     ", " - deletes all entries from the current account"),
        ("■F9:Directory    ", " - puts the chosen on screen (pathnames are allowed)"),
        ("■F0:View         ", " - shows entries on screen or makes a monthly bar graph"),
    ], " Page 4 of 5 - Hit [spacebar] for next ... (Q=QUIT) "),
    ("MORE FUNCTIONS", 9, [
        ("(R)econ ", " - reconciles the account against a bank statement"),
        ("(I)mport", " - verifies and adds entries from a bank statement file"),
        ("(U)ndo  ", " - takes back the last change made since the program started"),
        ("(L)ist  ", " - shows the entries with their running balance"),
    ], " Page 5 of 5 - Hit [spacebar] to return."),
]


class DirectoryListingTest(KavelTestCase):
    def setUp(self):
        super().setUp()
        write_account(self.path("KAVEL.DAT"), [("CHECK", "03/05/87", 12.5, 101, "Rent", False)])
        # Raw bytes: a newline, an escape sequence that would clear the screen and one that would
        # set the window title, all in names the listing must only draw.
        for name in [b"HOME.DAT", b"new\nline.dat", b"esc\x1b[2J.dat", b"t\x1b]0;x\x07.dat",
                     b"a very long file name.dat", b"notes.txt", b".hidden.dat"]:
            with open(os.path.join(self.workdir.encode(), name), "wb") as f:
                f.write(b"x")
        os.mkdir(self.path("sub"))
        for i in range(1, 42):
            with open(self.path("sub/N%02d.DAT" % i), "wb") as f:
                f.write(b"x")

    def test_lists_odd_names_as_glyphs_and_scrolls_a_long_listing(self):
        run = self.start()
        run.wait_for(MENU)
        run.keys("F9")
        run.wait_for("What path [ex. \\DOS\\*.*] (CR=*.DAT)? ")
        self.assertEqual(run.row(20)[2:39], "What path [ex. \\DOS\\*.*] (CR=*.DAT)? ")
        self.assertEqual(run.cell(3, 20).colour(), YELLOW)
        marker = run.cell(52, 23)
        self.assertEqual((marker.ch, marker.colour(), marker.blink), ("■", LIGHT_GREEN, True))

        run.type("\r")
        run.wait_for("Hit [spacebar] to return.")
        rows = run.text()
        self.assertEqual(rows[5], "      Directory : *.DAT".ljust(80))
        self.assertEqual(rows[6], " " * 80)
        self.assertEqual(rows[7], " " * 80)
        # Sorted by bytes; each name in a field of 12 cells, two blanks between the fields.
        self.assertEqual(rows[8], "      HOME.DAT      KAVEL.DAT     a very long~  esc←[2J.dat   "
                                  "new◙line.dat".ljust(80))
        self.assertEqual(rows[9], "      t←]0;x•.dat".ljust(80))
        for row in range(11, 17):
            self.assertEqual(rows[row - 1], " " * 80, f"row {row}")
        for column in (7, 21, 63):
            self.assertEqual(run.cell(column, 9).colour(), LIGHT_GREEN)
        self.assertEqual(run.cell(7, 6).colour(), LIGHT_GREEN)
        self.assertEqual(rows[19][2:27], "Hit [spacebar] to return.")
        self.assertEqual(run.cell(3, 20).colour(), YELLOW)
        # The rest of the screen was not disturbed by the names' bytes.
        self.assertEqual(rows[0][16:29], "KAVEL TRACKER")
        self.assertEqual(rows[17][1:57], MENU)

        run.type(" ")
        run.wait_for(MENU)
        self.assertIn("101", run.row(7))
        self.assertEqual(run.cell(52, 23).colour(), 1)

        # 41 names: the heading and the first row have scrolled out of rows 6 to 16.
        run.keys("F9")
        run.wait_for("What path")
        run.type("sub\\\r")
        run.wait_for("Hit [spacebar] to return.")
        rows = run.text()
        self.assertNotIn("Directory", "".join(rows[5:16]))
        self.assertEqual(rows[6][6:18], "N01.DAT     ")
        self.assertEqual(rows[14][6:18], "N41.DAT     ")
        self.assertEqual(rows[15], " " * 80)
        self.assertEqual(rows[16][0], "┌")
        run.type(" ")
        run.wait_for(MENU)
        run.type("x")
        self.assertEqual(run.exit_code(), 0)


class HelpPagesTest(KavelTestCase):
    def expect_page(self, run, heading, first_row, lines, prompt):
        rows = run.text()
        self.assertEqual(rows[5], (" " * 34 + "HELP SCREEN").ljust(80))
        self.assertEqual(rows[6], ("    " + heading).ljust(80))
        cells = run.cells()
        self.assertEqual(cells[6][4].colour(), LIGHT_GREEN)
        self.assertEqual(cells[5][34].colour(), LIGHT_GREEN)
        expected = {first_row + i: line for i, line in enumerate(lines)}
        for row in range(8, 17):
            if row not in expected:
                self.assertEqual(rows[row - 1], " " * 80, f"row {row}")
                continue
            label, description = expected[row]
            self.assertEqual(rows[row - 1], ("    " + label + description).ljust(80), f"row {row}")
            start = 5 + len(label)
            for column in range(5, start):
                self.assertEqual(cells[row - 1][column - 1].colour(), LIGHT_GREEN, (row, column))
            for column in range(start, start + len(description)):
                self.assertEqual(cells[row - 1][column - 1].colour(), GREEN, (row, column))
        self.assertEqual(rows[19][1:79], (" " + prompt).ljust(78))
        self.assertEqual(cells[19][2].colour(), YELLOW)

    def test_five_pages_then_q_at_the_third_prompt(self):
        run = self.start()
        run.wait_for(MENU)
        run.type("h")
        for number, page in enumerate(HELP_PAGES, start=1):
            run.wait_for(f"Page {number} of 5")
            self.expect_page(run, *page)
            run.type(" ")
        run.wait_for(MENU)
        self.assertEqual(run.row(6)[1:6], " NUM ")

        # Q at the third prompt leaves with page 3 on screen, and the main screen comes back.
        run.type("H  ")
        run.wait_for("Page 3 of 5")
        run.type("q")
        run.wait_for(MENU)
        self.assertEqual(run.row(6)[1:6], " NUM ")
        self.assertEqual(run.row(20)[1:79].strip(), "")
        run.type("x")
        self.assertEqual(run.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
