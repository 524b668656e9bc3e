"""Undo in a real terminal: D of a range, then U puts the file back as it was."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from kavel_tmux import KavelTestCase, write_account  # noqa: E402

SIX = [("CHECK", "03/01/87", 10.0, 101, "one", False),
       (" DEP ", "03/02/87", 20.0, -1, "two", True),
       ("CHECK", "03/03/87", 30.0, 105, "three", False),
       (" W/D ", "03/04/87", 40.0, 0, "four", False),
       ("CHECK", "03/05/87", 50.0, 103, "five", True),
       ("CHECK", "03/06/87", 60.0, 102, "six", False)]
PROMPT = "Undo: delete of records 3-5? (Y/N) "


class UndoTest(KavelTestCase):
    def read(self):
        with open(self.path("KAVEL.DAT"), "rb") as f:
            return f.read()

    def test_a_deleted_range_comes_back_byte_for_byte(self):
        write_account(self.path("KAVEL.DAT"), SIX, last_updated="02/28/87", next_check_no=106)
        before = self.read()
        k = self.start()
        k.wait_for("RECORDS: 6")

        k.type("d3-5\r")
        k.wait_for("RECORDS: 3")
        self.assertNotEqual(self.read(), before)

        k.type("u")
        k.wait_for(PROMPT)
        self.assertEqual(k.row(20)[2:2 + len(PROMPT)], PROMPT)
        self.assertEqual(k.cell(3, 20).colour(), 14)
        k.type("y")
        k.wait_for("RECORDS: 6")
        self.assertEqual(self.read(), before)
        self.assertIn("REC: 3", k.row(4))
        self.assertIn("three", k.row(7))
        self.assertEqual(k.row(20)[2:78], " " * 76)

        k.type("u")
        k.wait_for("Nothing to undo.")
        k.type(" ")
        k.type("x")
        self.assertEqual(k.exit_code(), 0)
        self.assertEqual(self.read(), before)
        self.assertEqual(sorted(n for n in os.listdir(self.workdir) if not n.startswith(".")),
                         ["KAVEL.DAT"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
