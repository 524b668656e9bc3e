"""I on a large OFX file in a real terminal: the prompt line while libofx's child reads, Esc
stopping it, and a program killed meanwhile leaving the account free and no copy of the
statement behind."""

import fcntl
import os
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from kavel_tmux import KavelTestCase, write_account  # noqa: E402

HEADER = ("OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\n"
          "CHARSET:1252\nCOMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n"
          "<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\n"
          "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>2<ACCTTYPE>CHECKING</BANKACCTFROM>\n"
          "<BANKTRANLIST><DTSTART>19870301<DTEND>19870331\n")
FOOTER = "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n"


def large_statement(count=30000):
    """A valid statement that libofx takes seconds over."""
    return HEADER + "".join(
        f"<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>198703{1 + i % 28:02d}<TRNAMT>-{i % 500}.{i % 100:02d}"
        f"<FITID>F{i}<NAME>Shop number {i}<MEMO>Card purchase</STMTTRN>\n"
        for i in range(count)) + FOOTER


def account_is_free(path):
    fd = os.open(path, os.O_RDWR)
    try:
        fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        return True
    except BlockingIOError:
        return False
    finally:
        os.close(fd)


class StatementReadingTest(KavelTestCase):
    def setUp(self):
        super().setUp()
        write_account(self.path("KAVEL.DAT"), [], next_check_no=101)
        with open(self.path("big.ofx"), "w") as f:
            f.write(large_statement())
        self.tmp = self.path("tmp")
        os.mkdir(self.tmp)

    def start_reading(self):
        k = self.start(env={"TMPDIR": self.tmp})
        k.type("i")
        k.wait_for("Statement file? ")
        k.type("big.ofx\r")
        k.wait_for("Reading big.ofx ...")
        # libofx's own copy of the statement, in the child's private directory.
        deadline = time.time() + 5
        while time.time() < deadline and not any(
                name.startswith("libofxtmp")
                for _, _, files in os.walk(self.tmp) for name in files):
            time.sleep(0.02)
        return k

    def left_behind(self, within=1.0):
        deadline = time.time() + within
        while time.time() < deadline and os.listdir(self.tmp):
            time.sleep(0.02)
        return os.listdir(self.tmp)

    def test_esc_stops_the_reading(self):
        k = self.start_reading()
        self.assertTrue(os.listdir(self.tmp))
        k.keys("Escape")
        k.wait_for("Import stopped.  Hit [spacebar] to return.", timeout=2)
        self.assertEqual(self.left_behind(), [])
        k.keys("Space")
        self.assertEqual(k.row(20)[2:78].strip(), "")

    def test_a_killed_program_leaves_the_account_free_and_no_copy(self):
        for number in (signal.SIGKILL, signal.SIGTERM):
            with self.subTest(signal=number):
                k = self.start_reading()
                pid = k.pid()
                self.assertFalse(account_is_free(self.path("KAVEL.DAT")))
                os.kill(pid, number)
                # The program ends at once, and with it its hold on the account.
                self.assertEqual(k.exit_code(timeout=1), 128 + number)
                self.assertTrue(account_is_free(self.path("KAVEL.DAT")))
                self.assertEqual(self.left_behind(), [])
                k.close()
                os.remove(k.rc_file)  # the next run's own


if __name__ == "__main__":
    unittest.main()
