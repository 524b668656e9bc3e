"""A file-size limit in a real terminal: a write past it is a run-time error like a full disk,
with the account as it was and the terminal restored."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from kavel_tmux import KavelTestCase, write_account  # noqa: E402

SEVEN = [("CHECK", "03/0%d/87" % i, 10.0 * i, 100 + i, "memo %d" % i, False) for i in range(1, 8)]


class FileSizeLimitTest(KavelTestCase):
    def test_an_entry_past_the_limit_stops_with_a_write_error_and_is_cut_back(self):
        # Eight slots are 456 bytes; a ninth would end at byte 513, past one 512-byte block.
        write_account(self.path("KAVEL.DAT"), SEVEN, next_check_no=108)
        with open(self.path("KAVEL.DAT"), "rb") as f:
            before = f.read()
        k = self.start(file_size_blocks=1)
        k.wait_for("RECORDS: 7")
        k.type("A\r\r12.5\rRent\r")
        k.type("N")
        self.assertEqual(k.exit_code(), 101)
        self.assertEqual(k.stderr(), "Runtime error 101: writing KAVEL.DAT: File too large\n")
        self.assertTrue(k.terminal_restored())
        with open(self.path("KAVEL.DAT"), "rb") as f:
            self.assertEqual(f.read(), before)
        self.assertEqual(sorted(os.listdir(self.workdir)),
                         [".exit-code", ".stderr", ".stty-after", ".stty-before", "KAVEL.DAT"])

        again = self.start()
        again.wait_for("RECORDS: 7")
        again.type("x")
        self.assertEqual(again.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
