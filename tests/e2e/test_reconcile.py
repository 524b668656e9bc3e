"""R in a real terminal: a statement balanced by ticking entries, with the finder's help; a
month reconciled with a fee added and a cheque mended inside R, remembered by the next R."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from kavel_tmux import KavelTestCase, read_slots, write_account  # noqa: E402

VERIFIED_OFFSET = 56


class ReconcileTest(KavelTestCase):
    def verified_flags(self):
        return [entry[VERIFIED_OFFSET] for entry in read_slots(self.path("KAVEL.DAT"))[1:]]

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

    def test_a_month_reconciled_from_the_statement_alone_is_remembered(self):
        write_account(self.path("KAVEL.DAT"), [
            (" DEP ", "11/30/26", 2500.0, -1, "Opening", True),
            ("CHECK", "12/02/26", 45.10, 101, "Groceries", True),
            ("CHECK", "12/05/26", 120.0, 102, "Rent", False),
            (" W/D ", "12/10/26", 60.0, 0, "Cash", False),
            ("CHECK", "12/15/26", 12.34, 103, "Books", False),
            (" DEP ", "12/20/26", 250.0, -1, "Refund", False),
            ("CHECK", "12/28/26", 81.0, 104, "Phone", False),
            ("CHECK", "01/03/27", 30.0, 105, "Gas", False),
        ], last_updated="01/03/27", next_check_no=106)
        # The bank's statement to 12/31/26: the opening balance and cheque 101 as ticked before,
        # then cheque 102, the cash, cheque 103 for $21.34 (typed $12.34), the refund and a fee.
        cleared = [-120.00, -60.00, -21.34, 250.00, -5.00]
        statement = round(2500.00 - 45.10 + sum(cleared), 2)
        self.assertEqual(f"{statement:.2f}", "2498.56")

        k = self.start(date="@2027-01-05 12:00:00")
        k.wait_for("RECORDS: 8")
        k.type("r")
        k.wait_for("Statement date?")
        self.assertIn("Statement date? ........", k.row(20))
        self.assertEqual(k.row(20)[65:78], "(CR=01/05/27)")
        k.type("12/31/26\r")
        k.wait_for("Statement ending balance?")
        k.type(f"{statement:.2f}\r")
        k.wait_for("Not yet verified, to 12/31/26")
        self.assertEqual([k.row(r)[2:6].strip() for r in range(7, 16)],
                         ["3", "4", "5", "6", "7", "", "", "", ""])  # not the Gas of January
        self.assertEqual(k.row(20)[2:78].rstrip(),
                         "[spacebar] ticks  (T) all entries  (A)dd  (M)odify  (?) explain  (Q)uit")
        k.keys("Space", "Space", "Space", "Space")
        k.wait_for("Difference $-14.00")

        # The fee, added inside R: a withdrawal dated the statement's day, ticked at once.
        k.type("a")
        k.wait_for("(C)heck (D)eposit (W)ithdrawal (Q)uit (CR=NEXT CHECK)?")
        k.type("w\r5\rService fee\r")
        k.wait_for("Difference $-9.00")
        self.assertEqual(k.row(12).rstrip(),
                         "     9   W/D   12/31/26          5.00  Service fee                     YES")

        # The finder names the mistyped cheque first; Enter goes there and M mends it.
        k.type("?")
        k.wait_for("Record 5: two digits exchanged: 12.34 for 21.34?")
        self.assertEqual(k.row(7).rstrip(), "  1  Record 5: two digits exchanged: 12.34 for 21.34?")
        self.assertEqual(k.cell(2, 7).background(), 3)
        k.keys("Enter")
        k.wait_for("REC: 5")
        # Ticked in this window, it is in the list already, which stays as it was.
        self.assertIn("Not yet verified, to 12/31/26", k.row(6))
        k.type("m")
        k.wait_for("(S)tatus")
        k.type("\r\r21.34\r\r\r")
        k.wait_for("BALANCED")
        self.assertIn("Difference $0.00   BALANCED", k.row(16))
        k.type("q")
        k.wait_for("(F3 or F4 Updates)")
        with open(self.path("KAVEL.STM")) as f:
            self.assertIn("last reconciled 12/31/26 $2498.56\n", f.read())
        k.type("x")
        self.assertEqual(k.exit_code(), 0)

        # A month on, R remembers it and offers the next statement's date.
        k = self.start(date="@2027-02-03 12:00:00")
        k.wait_for("RECORDS: 9")
        k.type("r")
        k.wait_for("Statement date?")
        self.assertEqual(k.row(20)[65:78], "(CR=01/31/27)")
        k.type("\r0\r")
        k.wait_for("Last reconciled 12/31/26 at $2498.56")
        self.assertTrue(k.row(6).startswith("  Not yet verified, to 01/31/27"))
        # The phone cheque December left open clears in January: no change to December.
        self.assertIn("REC: 7", k.row(4))
        k.keys("Space")
        k.type("?")
        k.wait_for("#  EXPLANATION")
        self.assertNotIn("WHAT CHANGED", "".join(k.text()))
        k.keys("Escape")
        k.wait_for("(Q)uit")
        k.type("q")
        # A reconciled cheque unticked since is caught before anything is asked; U puts it right.
        k.type("g3\rv")
        k.wait_for("VERIFIED: NO")
        k.type("r")
        k.wait_for("Since 12/31/26 was reconciled, its entries changed:")
        self.assertEqual(k.row(8).strip(), "$2498.56 then, $2618.56 now.")
        self.assertIn("Hit [spacebar] to go on.", k.row(20))
        k.keys("Space")
        k.wait_for("Statement date?")
        k.keys("Escape")
        k.type("u")
        k.wait_for("Undo: unverify of record 3?")
        k.type("y")
        k.type("r")
        k.wait_for("Statement date?")
        self.assertNotIn("Since", "".join(k.text()))
        k.keys("Escape")
        k.type("x")
        self.assertEqual(k.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
