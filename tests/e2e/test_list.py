"""L in a real terminal: the list with its running balance, a filter typed, a tick and a change
made in place, and a memo completed with Tab in A."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from kavel_tmux import KavelTestCase, read_slots, write_account  # noqa: E402


class ListTest(KavelTestCase):
    def slots(self):
        return read_slots(self.path("KAVEL.DAT"))

    def memo(self, slot):
        raw = self.slots()[slot][25:56]
        return raw[1:1 + raw[0]].decode("cp437")

    def test_a_month_as_a_list_filtered_ticked_mended_and_a_memo_completed(self):
        write_account(self.path("KAVEL.DAT"), [
            (" DEP ", "03/01/87", 1000.0, -1, "Salary", True),
            ("CHECK", "03/02/87", 45.10, 101, "Groceries", False),
            ("CHECK", "03/03/87", 1200.005, 102, "Rent", False),
            (" W/D ", "03/04/87", 60.0, 0, "Cash", False),
            ("CHECK", "13/45/87", 12.345, 103, "Books", True),
            (" DEP ", "03/06/87", 250.0, -1, "Refund", False),
            ("CHECK", "03/07/87", 33.30, 104, "Grocery store", False),
        ], next_check_no=105)
        k = self.start()
        k.wait_for("RECORDS: 7")
        k.keys("F3")
        k.wait_for("$-100.75")

        k.type("l")
        k.wait_for("Shown 7 of 7")
        self.assertEqual(
            k.row(6).rstrip(),
            "   REC   NUM DATE          AMOUNT MEMO                           V      BALANCE")
        self.assertEqual(
            k.row(9).rstrip(),
            "     3   102 03/03/87    -1200.01 Rent                           N      -245.11")
        self.assertEqual(k.row(13)[67:79], "     -100.75")  # F3's figure on the last row
        self.assertEqual(k.row(16).rstrip(), "  Balance $-100.75   Verified $987.65   Shown 7 of 7")
        self.assertEqual(k.cell(4, 6).background(), 1)  # the heading bar
        self.assertEqual(k.cell(2, 13).background(), 3)  # the cursor row, the current entry
        self.assertEqual(k.cell(66, 7).colour(), 10)    # a tick
        self.assertEqual(k.cell(79, 9).colour(), 12)    # a balance under zero

        k.type("/gro")
        k.wait_for("Shown 2 of 7   Sum $-78.40")
        self.assertTrue(k.row(20).startswith("│ Filter: gro "))
        k.keys("Enter")
        k.keys("Up")
        k.keys("Space")
        k.wait_for("Y       954.90")
        self.assertEqual(self.slots()[2][56], 1)

        k.type("m")
        k.wait_for("(S)tatus")
        k.keys("Enter", "Enter")
        k.type("50\r\r\r")
        k.wait_for("-50.00 Groceries")
        self.assertIn("Shown 2 of 7   Sum $-83.30", k.row(16))
        k.keys("Escape")
        k.wait_for("REC: 2 ")
        self.assertIn(" NUM ", k.row(6))

        k.type("a")
        k.wait_for("(C)heck (D)eposit")
        k.keys("Enter", "Enter")
        k.type("7\rgro")
        k.wait_for("grocery store.")
        self.assertEqual(k.cell(38, 7).colour(), 8)  # the offer, dark grey
        self.assertEqual(k.cell(36, 7).colour(), 15)
        k.keys("Tab")
        k.wait_for("Grocery store")
        k.type("\rnq")
        k.wait_for("RECORDS: 8")
        self.assertEqual(self.memo(8), "Grocery store")


if __name__ == "__main__":
    unittest.main()
