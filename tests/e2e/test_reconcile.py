"""R in a real terminal: a statement balanced by ticking entries, with the finder's help."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from kavel_tmux import KavelTestCase, write_account  # noqa: E402

RECORD = 57
VERIFIED_OFFSET = 56


class ReconcileTest(KavelTestCase):
    def verified_flags(self):
        with open(self.path("KAVEL.DAT"), "rb") as f:
            data = f.read()
        return [data[i * RECORD + VERIFIED_OFFSET] for i in range(1, len(data) // RECORD)]

    def test_ticks_with_the_finder_until_the_statement_balances(self):
        write_account(self.path("KAVEL.DAT"), [
            (" DEP ", "03/01/87", 1000.0, -1, "Salary", True),
            ("CHECK", "03/02/87", 45.10, 101, "Groceries", False),
            ("CHECK", "03/03/87", 120.0, 102, "Rent", False),
            (" W/D ", "03/04/87", 60.0, 0, "Cash", False),
            ("CHECK", "03/05/87", 12.34, 103, "Books", True),
            (" DEP ", "03/06/87", 250.0, -1, "Refund", False),
        ])
        k = self.start()
        k.wait_for("RECORDS: 6")
        k.type("r")
        k.wait_for("Statement date?")
        self.assertIn("(CR=03/05/87)", k.row(20))
        k.type("3/31/87\r")
        k.wait_for("Statement ending balance?")
        self.assertEqual(k.cell(3, 20).colour(), 14)
        # The bank has paid cheque 101 and the withdrawal and taken the refund, not cheque 102.
        k.type("1132.56\r")
        k.wait_for("Difference $144.90")
        self.assertEqual(k.row(7).rstrip(),
                         "     2    101  03/02/87         45.10  Groceries                       NO")
        self.assertEqual(k.cell(2, 7).background(), 3)  # the cursor row
        self.assertEqual(k.cell(4, 6).background(), 1)  # the heading bar

        k.keys("Space")
        k.wait_for("Difference $190.00")
        self.assertEqual(self.verified_flags(), [1, 1, 0, 0, 1, 0])
        self.assertEqual(k.cell(72, 7).colour(), 10)  # YES

        k.type("?")
        k.wait_for("Records 4 and 6: not yet ticked, together")
        self.assertEqual(k.row(7).rstrip(), "  1  Records 4 and 6: not yet ticked, together")
        k.type("1")
        k.wait_for("REC: 4")
        self.assertEqual(k.cell(2, 9).background(), 3)
        k.keys("Space")
        k.wait_for("Difference $250.00")
        k.type("v")
        k.wait_for("BALANCED")
        self.assertIn("Difference $0.00   BALANCED", k.row(16))
        self.assertEqual(k.cell(73, 16).colour(), 10)
        self.assertEqual(self.verified_flags(), [1, 1, 0, 1, 1, 1])

        k.keys("Escape")
        k.wait_for("(F3 or F4 Updates)")
        self.assertIn("REC: 6", k.row(4))
        self.assertIn("VERIFIED: YES", k.row(4))
        k.keys("F4")
        k.wait_for("$1132.56v")
        k.type("x")
        self.assertEqual(k.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
