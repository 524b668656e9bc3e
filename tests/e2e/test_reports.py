"""The reports in a real terminal: F3, F5 to the file, F10 with a pause, and the graph."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from kavel_tmux import KavelTestCase, write_account  # noqa: E402

PAUSE = "Hit 'Q' to quit, [spacebar] to continue."
END_MARKER = " " * 31 + "──── END ──── "


def cheques(n):
    return [("CHECK", "03/05/87", float(i), 100 + i, f"Cheque {i}", False) for i in range(1, n + 1)]


class ReportsTest(KavelTestCase):
    def test_balance_listing_file_and_paged_view(self):
        entries = [(" DEP ", "03/01/87", 100.0, -1, "Salary", True)] + cheques(11)
        write_account(self.path("KAVEL.DAT"), entries)
        k = self.start()
        k.wait_for("RECORDS: 12")

        k.keys("F3")
        k.wait_for("$34.00")  # 100 less 1 + 2 + ... + 11
        self.assertEqual(k.row(11)[14:21], "$100.00")
        self.assertEqual(k.row(12)[14:20], "$66.00")
        self.assertEqual(k.row(14)[11:17], "$34.00")
        self.assertEqual(k.cell(12, 14).colour(), 15)

        k.keys("F5")
        k.wait_for("(S)creen (P)rinter (F)ile (CR=ABORT):")
        k.type("f")
        k.wait_for("Printing complete.  Hit [spacebar] to continue.")
        k.keys("Space")
        k.wait_for("(F3 or F4 Updates)")
        expected = "  REC  NUM     DATE      AMOUNT   BALANCE  VER  MEMO\r\n"
        expected += "    1  DEP   03/01/87    100.00    100.00   Y   Salary\r\n"
        balance = 100
        for i in range(1, 12):
            balance -= i
            expected += f"{i + 1:5d}{100 + i:5d}   03/05/87{i:10.2f}{balance:10.2f}   N   Cheque {i}\r\n"
        with open(self.path("KAVEL.ASC"), "rb") as f:
            self.assertEqual(f.read(), expected.encode("cp437"))

        k.keys("F10")
        k.wait_for("Start with which record [CR=1] (0=GRAPH)?")
        k.type("\r")
        k.wait_for(PAUSE)
        self.assertEqual(k.row(6)[:52], "  REC  NUM     DATE      AMOUNT  SUBTOTAL  VER  MEMO")
        self.assertTrue(k.row(16).startswith("   10  109"))
        self.assertEqual(k.cell(1, 7).colour(), 10)
        k.keys("Space")
        k.wait_for("Hit [spacebar] to return.")
        self.assertTrue(k.row(14).startswith("   11  110"))
        self.assertTrue(k.row(15).startswith("   12  111"))
        self.assertEqual(k.row(16)[:45], END_MARKER)
        k.keys("Space")
        k.wait_for("(F3 or F4 Updates)")
        k.type("x")
        self.assertEqual(k.exit_code(), 0)

    def test_graph_of_the_current_year(self):
        write_account(self.path("KAVEL.DAT"), [(" DEP ", "03/01/87", 400.0, -1, "", False),
                                               ("CHECK", "03/02/87", 110.0, 101, "", False)])
        k = self.start()
        k.keys("F10")
        k.wait_for("Start with which record")
        k.type("0\r")
        k.wait_for("Enter the year to be graphed [ex. YYYY] (CR=1987)")
        k.type("\r")
        k.wait_for("Graph for calendar year: 1987.  Hit [spacebar] to return.")
        self.assertEqual(k.row(4)[63:76], "High: $400.00")
        bars = [k.cell(18, row).ch for row in range(6, 16)]
        self.assertEqual(bars, ["█"] * 10)
        self.assertEqual(k.cell(18, 6).colour(), 2)
        cheques_bar = [k.cell(19, row).ch for row in range(12, 16)]
        self.assertEqual(cheques_bar, [" ", "█", "█", "█"])  # 5.5 half-rows round up to 6
        self.assertEqual(k.cell(19, 15).colour(), 12)
        k.keys("Space")
        k.wait_for("(F3 or F4 Updates)")
        k.type("x")
        self.assertEqual(k.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
