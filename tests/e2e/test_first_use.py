"""What a new user meets first, in a real terminal: Esc and a digit typed by hand, and M over
longer values."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from kavel_tmux import KavelTestCase, write_account  # noqa: E402

MODIFY_PROMPT = "(C)heck (D)eposit (W)ithdrawal (S)tatus (Q)uit (CR=NO CHANGE)?"


class FirstUseTest(KavelTestCase):
    def test_esc_then_a_digit_typed_slowly_and_m_over_longer_values(self):
        write_account(self.path("KAVEL.DAT"), [("CHECK", "03/01/87", 200, 126, "ATM cash", False)],
                      next_check_no=127)
        k = self.start()
        k.wait_for("ATM cash")

        # Far longer apart than the terminal's escape delay: still F3.
        k.keys("Escape")
        time.sleep(0.5)
        k.type("3")
        k.wait_for("$-200.00")

        k.type("m")
        k.wait_for(MODIFY_PROMPT)
        k.type("c50")
        k.wait_for(" 50 ")
        self.assertEqual(k.row(7)[1:9], "50      ")
        k.type("\r\r7")
        k.wait_for("$7 ")
        self.assertEqual(k.row(7)[20:33], "$7           ")
        k.type("\rx")
        k.wait_for("$7.00")
        self.assertEqual(k.row(7)[1:50], " 50     03/01/87   $7.00        x" + " " * 16)
        k.type("\r\r")
        k.wait_for("RECORDS: 1")
        k.type("x")
        self.assertEqual(k.exit_code(), 0)

    def test_alt_p_and_alt_s_as_a_stock_xterm_sends_them_and_as_esc_p_and_esc_s(self):
        write_account(self.path("KAVEL.DAT"), [("CHECK", "03/01/87", 200, 126, "ATM cash", False)],
                      next_check_no=127)
        k = self.start()
        k.wait_for("ATM cash")
        # With 8-bit input xterm sends Alt-P as "ð" and Alt-S as "ó".
        k.type("ð")
        k.wait_for("Analysis complete.  Hit [spacebar] to return.")
        k.type(" ")
        k.wait_for("RECORDS: 1")
        k.type("ó")
        k.wait_for("Enter a password up to 12 characters (CR=ABORT):")
        k.type("\r")
        k.wait_for("RECORDS: 1")
        # Esc then P or S typed by hand, far apart.
        k.keys("Escape")
        time.sleep(0.5)
        k.type("p")
        k.wait_for("Analysis complete.  Hit [spacebar] to return.")
        k.type(" ")
        k.wait_for("RECORDS: 1")
        k.keys("Escape")
        time.sleep(0.5)
        k.type("S")
        k.wait_for("Enter a password up to 12 characters (CR=ABORT):")
        k.type("\r")
        k.wait_for("RECORDS: 1")
        # In a typed line the same characters are letters.
        k.keys("F1")
        k.wait_for("(N)um (D)ate (A)mount (M)emo (S)tatus (Q)uit ? ")
        k.type("m")
        time.sleep(0.3)
        k.type("óð")
        time.sleep(0.3)
        self.assertIn("ó", k.row(20))
        self.assertNotIn("ð", k.row(20))  # code page 437 has no such letter


if __name__ == "__main__":
    unittest.main()
