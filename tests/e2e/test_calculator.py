"""The calculator in a real terminal: the legend, the result behind the typed expression, and
the key that dismisses it running no command."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from kavel_tmux import KavelTestCase, write_account  # noqa: E402

LIGHT_CYAN, YELLOW, WHITE = 11, 14, 15
MENU = "(H)elp (A)dd (B)ack (C)alc (D)el (G)o (M)od (V)er e(X)it"


class CalculatorTest(KavelTestCase):
    def setUp(self):
        super().setUp()
        write_account(self.path("KAVEL.DAT"), [("CHECK", "03/05/87", 12.5, 101, "Rent", False)])

    def test_result_follows_the_expression_and_x_only_dismisses_it(self):
        run = self.start()
        run.wait_for(MENU)
        run.type("c")
        run.wait_for("Enter expression (CR=ABORT):")
        run.type("2+3*4\r")
        run.wait_for("= 14.00")

        self.assertEqual(run.row(18)[1:58],
                         " KAVEL TRACKER CALCULATOR options:    +  -  *  /  (  )   ")
        self.assertEqual(run.row(18)[60:78], "Output: nnn...n.nn")
        self.assertEqual(run.row(20)[2:46], "Enter expression (CR=ABORT):  2+3*4 = 14.00 ")
        self.assertEqual(run.cell(2, 18).colour(), LIGHT_CYAN)
        self.assertEqual(run.cell(3, 20).colour(), YELLOW)
        self.assertEqual(run.cell(33, 20).colour(), WHITE)
        self.assertEqual(run.cell(41, 20).colour(), WHITE)

        # X dismisses the result; the program goes on with the main screen.
        run.type("x")
        run.wait_for(MENU)
        self.assertEqual(run.row(20)[1:79].strip(), "")
        self.assertFalse(os.path.exists(run.rc_file))

        # Home arrives as an extended key; its scan code 71 must not be taken as G (go to).
        run.type("c")
        run.wait_for("Enter expression (CR=ABORT):")
        run.type("1/0\r")
        run.wait_for("1/0 = Error")
        run.keys("Home")
        run.wait_for(MENU)
        self.assertEqual(run.row(20)[1:79].strip(), "")
        self.assertIn("101", run.row(7))

        run.type("x")
        self.assertEqual(run.exit_code(), 0)

    def test_every_kind_of_typed_character_reaches_the_evaluator(self):
        cases = [
            (" -(1+2)*4", "-12.00"),
            ("2^3^2", "512.00"),
            ("2^-2.5", "0.25"),
            (".5+.5/8", "0.56"),
            ("1E3", "1000.00"),
            ("50%+1", "50.00"),
            ("2+3=4", "5.00"),
            ("5$+1", "5.00"),
            ("abc+5", "5.00"),
            ("1,000+1", "1.00"),
            ("2+#5", "2.00"),
            ("100000*1000", "100000000.00"),
            ("1/(1/0)", "Error"),
        ]
        run = self.start()
        run.wait_for(MENU)
        for typed, shown in cases:
            with self.subTest(typed=typed):
                run.type("c")
                run.wait_for("Enter expression (CR=ABORT):")
                run.type(typed + "\r")
                run.wait_for(" = ")
                self.assertEqual(run.row(20)[32:79].rstrip(), typed + " = " + shown)
                run.type(" ")
                run.wait_for(MENU)
        run.type("x")
        self.assertEqual(run.exit_code(), 0)

    def test_enter_alone_returns_at_once(self):
        run = self.start()
        run.wait_for(MENU)
        run.type("c")
        run.wait_for("Enter expression (CR=ABORT):")
        run.type("\r")
        run.wait_for(MENU)
        run.type("x")
        self.assertEqual(run.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
