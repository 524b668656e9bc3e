"""Typing entries in a real terminal: A and M end to end, and a kill in the middle of A."""

import os
import signal
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from kavel_tmux import KavelTestCase, slot, write_account  # noqa: E402

TEMPLATE = ".....   ........   ..........   .............................."
ADD_PROMPT = "(C)heck (D)eposit (W)ithdrawal (Q)uit (CR=NEXT CHECK)?"
MODIFY_PROMPT = "(C)heck (D)eposit (W)ithdrawal (S)tatus (Q)uit (CR=NO CHANGE)?"


def header(count, last_updated, next_check_no):
    return slot(count, "", last_updated, 0, next_check_no, "", False)


class EntryTest(KavelTestCase):
    def read_account(self):
        with open(self.path("KAVEL.DAT"), "rb") as f:
            return f.read()

    def test_adds_a_cheque_and_a_deposit_and_modifies_one(self):
        write_account(self.path("KAVEL.DAT"), [], next_check_no=101)
        k = self.start()
        k.wait_for("RECORDS: 0")
        k.type("a")
        k.wait_for(ADD_PROMPT)
        self.assertEqual(k.row(7)[1:63], TEMPLATE)
        self.assertEqual(k.cell(2, 7).colour(), 7)
        number = k.cell(8, 4)
        self.assertEqual((number.ch, number.colour(), number.blink), ("1", 2, True))
        self.assertEqual(k.cell(3, 20).colour(), 14)

        k.type("\r")  # the next cheque number, shown at once
        k.wait_for(" 101    ........")
        k.type("3/7/87\r12.50\rRent\ry")
        k.wait_for("REC: 2")
        k.type("d")
        k.wait_for("DEPOSIT")
        self.assertEqual(k.row(7)[1:6], " DEP ")
        k.type("\r500\rPay\rn")
        k.wait_for("REC: 3")
        k.type("q")
        k.wait_for("RECORDS: 2")
        self.assertIn("$500.00", k.row(7))

        k.type("m")
        k.wait_for(MODIFY_PROMPT)
        self.assertEqual(k.cell(2, 7).colour(), 7)  # the entry line in grey
        k.type("\r")
        k.wait_for("CR=NO CHANGE")
        k.type("\r250\r\ry")
        k.wait_for("VERIFIED: YES")
        self.assertIn("$250.00", k.row(7))
        k.type("x")
        self.assertEqual(k.exit_code(), 0)

        self.assertEqual(self.read_account(),
                         header(2, "03/05/87", 102)
                         + slot(1, "CHECK", "03/07/87", 12.5, 101, "Rent", True)
                         + slot(2, " DEP ", "03/05/87", 250, -1, "Pay", True))

    def test_entries_finished_before_a_kill_are_counted(self):
        write_account(self.path("KAVEL.DAT"), [], next_check_no=101)
        k = self.start()
        k.wait_for("RECORDS: 0")
        k.type("A\r3/7/87\r12.50\rRent\rN")
        k.wait_for("REC: 2")
        k.type("D3-8-87\r500\rPay\rY")
        k.wait_for("REC: 3")
        k.type("C110\r3/9/87\r7")  # the third entry, stopped in its amount
        k.wait_for("03/09/87   7")
        k.kill(signal.SIGKILL)
        self.assertEqual(k.exit_code(), 128 + signal.SIGKILL)

        self.assertEqual(self.read_account(),
                         header(2, "03/05/87", 102)
                         + slot(1, "CHECK", "03/07/87", 12.5, 101, "Rent", False)
                         + slot(2, " DEP ", "03/08/87", 500, -1, "Pay", True))

        os.remove(self.path(".exit-code"))
        again = self.start()
        again.wait_for("RECORDS: 2")
        self.assertIn("Pay", again.row(7))
        again.type("x")
        self.assertEqual(again.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
