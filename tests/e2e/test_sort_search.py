"""F2, F1 and Alt-P in a real terminal: a sort and a stopped sort, a find, and the proof."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from kavel_tmux import KavelTestCase, write_account  # noqa: E402

SORT_PROMPT = "(A)mount (C)heck (D)ate (M)emo (S)tatus (O)riginal (Q)uit?"


def slot_fields(data, index):
    """(seq, check_no, memo) of slot `index` of an account file's bytes."""
    raw = data[57 * index:57 * (index + 1)]
    memo = raw[26:26 + raw[25]].decode("cp437")
    return (int.from_bytes(raw[0:2], "little", signed=True),
            int.from_bytes(raw[23:25], "little", signed=True), memo)


def unbalancing_numbers(count):
    """Cheque numbers in an order that makes every middle pivot the largest of its part."""
    where = list(range(count + 1))
    value = [0] * (count + 1)
    for high in range(count, 0, -1):
        mid = (1 + high) // 2
        value[where[mid]] = high
        where[mid], where[high] = where[high], where[mid]
    return value[1:]


class SortSearchTest(KavelTestCase):
    def read_account(self):
        with open(self.path("KAVEL.DAT"), "rb") as f:
            return f.read()

    def test_sorts_by_cheque_number_and_by_memo(self):
        write_account(self.path("KAVEL.DAT"), [
            ("CHECK", "03/05/87", 30.0, 103, "Gas", False),
            (" DEP ", "03/01/87", 500.0, -1, "Pay", True),
            ("CHECK", "03/02/87", 10.0, 101, "rent", False),
            (" W/D ", "03/03/87", 20.0, 0, "Cash", False),
        ])
        k = self.start()
        k.wait_for("RECORDS: 4")
        k.keys("F2")
        k.wait_for(SORT_PROMPT)
        self.assertEqual(k.cell(3, 20).colour(), 14)
        self.assertTrue(k.cell(29, 22).blink)
        k.type("c")
        k.wait_for("SORT TYPE│  CHECK")
        self.assertEqual(k.row(14)[53:80], "║ SORT TYPE│  CHECK       ║")
        self.assertEqual(k.cell(68, 14).colour(), 15)
        self.assertEqual(k.cell(56, 14).background(), 6)
        self.assertEqual(k.row(20)[1:79], " " * 78)
        data = self.read_account()
        self.assertEqual([slot_fields(data, i)[1] for i in range(1, 5)], [-1, 0, 101, 103])
        self.assertEqual(data[17:23], bytes([0x82, 0, 0, 0, 0, 0]))
        self.assertIn("103", k.row(7))  # slot 4, the current entry, now holds cheque 103

        k.keys("F2")
        k.wait_for(SORT_PROMPT)
        k.type("M")
        k.wait_for("SORT TYPE│  MEMO")
        data = self.read_account()
        self.assertEqual([slot_fields(data, i)[2] for i in range(1, 5)],
                         ["Cash", "Gas", "Pay", "rent"])
        k.type("x")
        self.assertEqual(k.exit_code(), 0)
        self.assertEqual(sorted(n for n in os.listdir(self.workdir) if n.startswith("KAVEL")),
                         ["KAVEL.DAT"])

    def test_a_key_stops_a_long_sort_and_runs_as_the_next_command(self):
        numbers = unbalancing_numbers(32767)
        write_account(self.path("KAVEL.DAT"),
                      [("CHECK", "03/05/87", 1.0, n, "", False) for n in numbers])
        before = self.read_account()
        k = self.start()
        k.wait_for("RECORDS: 32767")
        k.keys("F2")
        k.wait_for(SORT_PROMPT)
        k.keys("c", "Home")  # the sort takes a good part of a second: Home comes during it
        k.wait_for("SORT TYPE│  ABORTED")
        k.wait_for("REC: 1 ")
        data = self.read_account()
        self.assertEqual(data[17:23], bytes([0x83, 0, 0, 0, 0, 0x40]))
        self.assertNotEqual(data[57:], before[57:])
        self.assertEqual(sorted(data[57 * i:57 * (i + 1)] for i in range(1, 32768)),
                         sorted(before[57 * i:57 * (i + 1)] for i in range(1, 32768)))
        k.type("x")
        self.assertEqual(k.exit_code(), 0)

    def test_finds_by_memo_from_hit_to_hit(self):
        write_account(self.path("KAVEL.DAT"), [
            ("CHECK", "03/05/87", 12.5, 101, "Rent May", True),
            (" DEP ", "03/07/87", 500.0, -1, "Pay", False),
            (" W/D ", "03/07/87", 0.5, 0, "CURRENT BILL", False),
        ])
        for args in ((), ("1",)):
            k = self.start(*args)
            k.wait_for("RECORDS: 3")
            k.keys("F1")
            k.wait_for("(N)um (D)ate (A)mount (M)emo (S)tatus (Q)uit ?")
            self.assertTrue(k.cell(17, 22).blink)
            k.type("m")
            k.wait_for("Enter a string to search for (CR=ABORT):")
            k.type("rent\r")
            k.wait_for("(C)ontinue search (Q)uit ?")
            self.assertIn("Rent May", k.row(7))
            self.assertEqual(k.row(4)[2:9], "REC: 1 ")
            self.assertEqual(k.cell(3, 20).colour(), 14)
            k.type("c")
            k.wait_for("REC: 3 ")
            self.assertIn("CURRENT BILL", k.row(7))
            k.type("c")
            k.wait_for("Search complete.  Hit [spacebar] to continue.")
            k.keys("Space")
            k.wait_for("(F3 or F4 Updates)")
            self.assertEqual(k.row(20)[1:79], " " * 78)
            k.type("x")
            self.assertEqual(k.exit_code(), 0)
            os.remove(self.path(".exit-code"))

    def test_proves_the_cheque_numbers(self):
        write_account(self.path("KAVEL.DAT"), [
            ("CHECK", "03/05/87", 1.0, n, "", False) for n in (101, 102, 104, 104, 105)
        ] + [(" DEP ", "03/05/87", 9.0, -1, "", False)], next_check_no=106)
        k = self.start()
        k.wait_for("RECORDS: 6")
        k.keys("M-p")
        k.wait_for("Analysis complete.  Hit [spacebar] to return.")
        self.assertEqual(k.row(6).rstrip(),
                         "          PROOF:  Searching for MISSING and REPEATED check numbers.")
        self.assertEqual(k.row(7).rstrip(), "")
        self.assertEqual(k.row(8).rstrip(), "                  Check number 103 is missing.")
        self.assertEqual(k.row(9).rstrip(),
                         "                  Check number 104 was found more than once.")
        self.assertEqual(k.row(10).rstrip(), "")
        self.assertEqual(k.cell(11, 6).colour(), 10)
        self.assertEqual(k.cell(29, 6).colour(), 2)
        self.assertEqual(k.cell(19, 8).colour(), 2)
        self.assertEqual(k.cell(32, 8).colour(), 10)
        self.assertEqual(k.cell(3, 20).colour(), 14)
        self.assertTrue(k.cell(3, 23).blink)
        k.keys("Space")
        k.wait_for("(F3 or F4 Updates)")
        self.assertEqual(k.row(6)[1:6], " NUM ")
        k.type("x")
        self.assertEqual(k.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
