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


if __name__ == "__main__":
    unittest.main()
