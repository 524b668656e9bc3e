"""I and --import: a bank statement matched to the entries in a real terminal, and from the
command line beside a running program."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from kavel_tmux import BINARY, KavelTestCase, write_account  # noqa: E402

OFX = """<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<?OFX OFXHEADER="200" VERSION="211" SECURITY="NONE" OLDFILEUID="NONE" NEWFILEUID="NONE"?>
<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1</TRNUID>
<STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>
<STMTRS><CURDEF>USD</CURDEF>
<BANKACCTFROM><BANKID>1</BANKID><ACCTID>2</ACCTID><ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM>
<BANKTRANLIST><DTSTART>19870301</DTSTART><DTEND>19870331</DTEND>
<STMTTRN><TRNTYPE>CHECK</TRNTYPE><DTPOSTED>19870304</DTPOSTED><TRNAMT>-812.37</TRNAMT>
<FITID>1</FITID><CHECKNUM>101</CHECKNUM><NAME>Rent</NAME></STMTTRN>
<STMTTRN><TRNTYPE>POS</TRNTYPE><DTPOSTED>19870305</DTPOSTED><TRNAMT>-4.50</TRNAMT>
<FITID>2</FITID><NAME>Caf\u00e9 du Coin</NAME><MEMO>card 1234</MEMO></STMTTRN>
</BANKTRANLIST><LEDGERBAL><BALAMT>1683.13</BALAMT><DTASOF>19870305</DTASOF></LEDGERBAL>
</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>
"""

ENTRIES = [
    (" DEP ", "03/01/87", 2500.00, -1, "Salary", True),
    ("CHECK", "03/02/87", 812.37, 101, "Rent, March", False),
]


class ImportTest(KavelTestCase):
    def setUp(self):
        super().setUp()
        write_account(self.path("KAVEL.DAT"), ENTRIES, next_check_no=102)
        with open(self.path("march.ofx"), "w", encoding="utf-8") as f:
            f.write(OFX)

    def run_import(self, *args):
        return subprocess.run([os.path.abspath(BINARY), *args], cwd=self.workdir,
                              capture_output=True, text=True, stdin=subprocess.DEVNULL,
                              timeout=30)

    def test_i_shows_the_plan_and_y_applies_it(self):
        k = self.start()
        k.type("i")
        k.wait_for("Statement file? ")
        k.type("march.ofx\r")
        k.wait_for("Verify the matched entries and add the new ones? (Y/N)")
        self.assertEqual(
            k.row(6).rstrip(),
            " 2 lines: 1 to verify (1 by cheque number), 1 new, 0 already verified,")
        self.assertEqual(k.row(7).rstrip(), " 0 conflicts")
        self.assertIn("101  Rent", k.row(8))
        self.assertIn("verify record 2 by cheque", k.row(8))
        self.assertIn("Café du Coin card 1234", k.row(9))
        self.assertTrue(k.row(9).rstrip().endswith("add as record 3"))
        k.type("y")
        k.wait_for("Imported: 1 verified, 1 added.  Hit [spacebar] to return.")
        k.type(" ")
        k.wait_for("RECORDS: 3")
        k.type("x")
        self.assertEqual(k.exit_code(), 0)
        self.assertEqual(k.stderr(), "")
        with open(self.path("KAVEL.DAT"), "rb") as f:
            data = f.read()
        self.assertEqual(len(data), 4 * 57)
        self.assertEqual(data[2 * 57 + 56], 1)  # the cheque, verified
        new = data[3 * 57:]
        self.assertEqual(new[2:8], b"\x05 W/D ")
        self.assertEqual(new[25:26 + new[25]], b"\x16Caf\x82 du Coin card 1234")
        self.assertEqual(new[56], 1)

    def test_the_command_line_waits_for_the_program_then_imports_once(self):
        k = self.start()
        k.wait_for("RECORDS: 2")
        busy = self.run_import("--import=march.ofx")
        self.assertEqual(busy.returncode, 5, busy.stderr)
        self.assertIn("open in another program", busy.stderr)
        # A dry run only reads: it runs beside the program, as an export does.
        beside = self.run_import("--import=march.ofx", "--dry-run")
        self.assertEqual(beside.returncode, 0, beside.stderr)
        self.assertIn("verify record 2 by cheque", beside.stdout)
        k.type("x")
        self.assertEqual(k.exit_code(), 0)

        with open(self.path("KAVEL.DAT"), "rb") as f:
            before = f.read()
        dry = self.run_import("--import=march.ofx", "--dry-run")
        self.assertEqual(dry.returncode, 0, dry.stderr)
        self.assertIn("verify record 2 by cheque", dry.stdout)
        with open(self.path("KAVEL.DAT"), "rb") as f:
            self.assertEqual(f.read(), before)

        done = self.run_import("--import=march.ofx")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout.splitlines()[0],
                         "2 lines: 1 to verify (1 by cheque number), 1 new, 0 already verified,"
                         " 0 conflicts")
        with open(self.path("KAVEL.DAT"), "rb") as f:
            imported = f.read()
        again = self.run_import("--import=march.ofx")
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertIn("2 already verified", again.stdout)
        with open(self.path("KAVEL.DAT"), "rb") as f:
            self.assertEqual(f.read(), imported)

        missing = self.run_import("--import=april.ofx")
        self.assertEqual(missing.returncode, 2)
        self.assertIn("april.ofx", missing.stderr)

    def test_the_command_line_writes_the_plan_before_it_commits(self):
        with open(self.path("KAVEL.DAT"), "rb") as f:
            before = f.read()
        # Standard output on a full disk: the plan cannot be written, so nothing is imported.
        with open("/dev/full", "w") as full:
            stopped = subprocess.run([os.path.abspath(BINARY), "--import=march.ofx"],
                                     cwd=self.workdir, stdout=full, stderr=subprocess.PIPE,
                                     stdin=subprocess.DEVNULL, text=True, timeout=30)
        self.assertEqual(stopped.returncode, 101, stopped.stderr)
        with open(self.path("KAVEL.DAT"), "rb") as f:
            self.assertEqual(f.read(), before)
        self.assertFalse(os.path.exists(self.path("KAVEL.STM")))
        # Into a pipe that closes after the first line: the whole plan went into the pipe
        # before the commit, so the import is whole, and a second one finds every line.
        piped = subprocess.run(f"'{os.path.abspath(BINARY)}' --import=march.ofx | head -1",
                               shell=True, cwd=self.workdir, capture_output=True, text=True,
                               timeout=30)
        self.assertEqual(piped.stdout.count("\n"), 1)
        again = self.run_import("--import=march.ofx", "--dry-run")
        self.assertIn("2 already verified", again.stdout)
        with open(self.path("KAVEL.STM"), encoding="ascii") as f:
            self.assertTrue(f.read().startswith("KAVEL statement memory\nline "))


if __name__ == "__main__":
    unittest.main()
