"""Accounts in a real terminal: F6, A, B, F7 back and forth, D of a range, Alt-S set and
removed."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from kavel_tmux import KavelTestCase, write_account  # noqa: E402

TWO = [("CHECK", "02/01/87", 5.0, 11, "first", False),
       (" DEP ", "02/02/87", 50.0, -1, "second", True)]


class AccountsTest(KavelTestCase):
    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def test_create_add_backup_load_delete_and_password(self):
        write_account(self.path("KAVEL.DAT"), TWO, next_check_no=12)
        kavel = self.read("KAVEL.DAT")
        k = self.start()
        k.wait_for("RECORDS: 2")

        k.keys("F6")
        k.wait_for("What filename to create -- no extension (CR=ABORT)? ")
        self.assertEqual(k.cell(3, 20).colour(), 14)
        k.type("home\r")
        k.wait_for("FILE: HOME.DAT")
        self.assertIn("RECORDS: 0", k.row(16))
        self.assertIn("ORIGINAL", k.row(14))
        self.assertEqual(len(self.read("HOME.DAT")), 57)

        k.type("a")
        for number, day, memo in (("101", "1", "one"), ("102", "2", "two"), ("103", "3", "three")):
            k.wait_for("(CR=NEXT CHECK)?")
            k.type(f"c{number}\r3/{day}/87\r{day}0\r{memo}\rn")
        k.wait_for("REC: 4")
        k.type("q")
        k.wait_for("RECORDS: 3")

        k.type("b")
        k.wait_for("Do you wish to make a backup of your data (Y/N)? ")
        k.type("y")
        k.wait_for("RECORDS: 3")
        self.assertEqual(k.row(20)[2:78], " " * 76)
        self.assertEqual(self.read("HOME.BKP"), self.read("HOME.DAT"))

        k.keys("F7")
        k.wait_for("What filename to load -- no extension (CR=ABORT)? ")
        k.type("kavel\r")
        k.wait_for("FILE: KAVEL.DAT")
        self.assertIn("RECORDS: 2", k.row(16))
        self.assertIn("second", k.row(7))
        self.assertEqual(self.read("KAVEL.DAT"), kavel)

        k.keys("F7")
        k.type("home\r")
        k.wait_for("FILE: HOME.DAT")
        k.type("d")
        k.wait_for("Record # or range [ex: 2-12] to delete (CR=ABORT)? ")
        self.assertEqual(k.cell(3, 20).colour(), 12)
        k.type("1-2\r")
        k.wait_for("RECORDS: 1")
        self.assertIn("103", k.row(7))
        self.assertIn("three", k.row(7))
        home = self.read("HOME.DAT")
        self.assertEqual(len(home), 2 * 57)
        self.assertEqual(int.from_bytes(home[23:25], "little"), 104)
        files = sorted(n for n in os.listdir(self.workdir) if not n.startswith("."))
        self.assertEqual(files, ["HOME.BKP", "HOME.DAT", "KAVEL.DAT"])  # no temporary left

        k.keys("M-s")
        k.wait_for("Enter a password up to 12 characters (CR=ABORT): ")
        k.type("Secret")
        k.wait_for("(CR=ABORT): ******")
        k.type("\r")
        k.wait_for("╥─o")
        self.assertEqual(k.cell(17, 16).colour(), 4)
        self.assertEqual(k.cell(40, 16).colour(), 14)
        self.assertEqual(self.read("HOME.DAT")[25:32], b"\x06Secret")

        k.keys("M-s")
        k.wait_for("Enter a new password up to 12 characters (CR=UNLOCK): ")
        k.type("\r")
        k.wait_for("RECORDS: 1")
        self.assertNotIn("╥─o", k.row(16))
        self.assertEqual(self.read("HOME.DAT")[25], 0)

        k.type("x")
        self.assertEqual(k.exit_code(), 0)
        self.assertTrue(k.terminal_restored())


if __name__ == "__main__":
    unittest.main()
