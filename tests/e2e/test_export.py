"""kavel --export=csv and --export=journal: the CSV read back with Python's csv module, the
journal read by ledger (and hledger), whose balance must be the one F3 shows."""

import csv
import datetime
import decimal
import io
import math
import os
import re
import shutil
import subprocess
import sys
import time
import unittest
from decimal import ROUND_HALF_UP, Decimal

sys.path.insert(0, os.path.dirname(__file__))
from kavel_tmux import BINARY, KavelTestCase, slot, write_account  # noqa: E402

LARGEST = (2 - 2 ** -39) * 2 ** 126  # the largest Real48
SMALLEST = 2.0 ** -128  # the smallest positive Real48

# (category, date, amount, check_no, memo, verified)
AWKWARD = [
    ("CHECK", "03/05/87", 12.5, 101, 'Say "hi", then; go', True),
    (" DEP ", "02/29/00", 1500.25, -1, "line\r\nbreak", False),
    (" W/D ", "00/00/00", 0.0, 0, "; not a comment", False),
    ("CHECK", "12/31/68", 99999999.99, 32767, "(paren open", False),
    (" DEP ", "", LARGEST, -1, "*star", True),
    (" W/D ", "01/01/69", SMALLEST, 0, "!bang", False),
    ("CHECK", "02/30/87", 0.006, 0, "\tcontrol\x01\x7f", True),
    (" DEP ", "03/06/87", 0.006, -1, " padded ", False),
    (" DEP ", "03/07/87", 0.006, -1, "Äpfel £ ", True),
    ("CHECK", "03/08/87", 10.125, -5, "include other.journal", False),
    (" W/D ", "03/09/87", 1e-3, 0, "", False),
    (" DEP ", "03/10/87", 3.3, -1, "x" * 30, False),
]

ORDINARY = [
    (" DEP ", "03/01/87", 2500.00, -1, "Salary", True),
    ("CHECK", "03/02/87", 812.37, 101, "Rent, March", True),
    ("CHECK", "03/03/87", 0.01, 102, "Stamp", False),
    (" W/D ", "03/04/87", 60.00, 0, "Cash", False),
    (" DEP ", "03/05/87", 0.10, -1, "Interest", False),
    ("CHECK", "03/05/87", 99999999.99, 103, "House", False),
    (" DEP ", "03/05/87", 100000000.00, -1, "Lottery", False),
]

# What the screen draws for the control bytes the memos above hold.
PICTOGRAPHS = {"\x01": "\u263a", "\t": "\u25cb", "\n": "\u25d9", "\r": "\u266a", "\x7f": "\u2302"}


def cents_text(value):
    """Two decimals, half away from zero on the exact binary value, never -0.00."""
    exact = decimal.Context(prec=400)
    text = str(Decimal(value).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP, context=exact))
    return "0.00" if text == "-0.00" else text


def signed(entry):
    return entry[2] if entry[0] == " DEP " else -entry[2]


def real48_value(value):
    """The value the file holds for `value` (the nearest Real48, as write_account stores it)."""
    if value == 0:
        return 0.0
    m, e = math.frexp(abs(value))
    f = round((m * 2 - 1) * 2 ** 39)
    return math.copysign((1 + f / 2 ** 39) * 2.0 ** (e - 1), value)


def iso_date(stored):
    m = re.fullmatch(r"(\d\d)/(\d\d)/(\d\d)", stored)
    if not m:
        return None
    month, day, year = int(m.group(1)), int(m.group(2)), int(m.group(3))
    year += 1900 if year >= 69 else 2000
    try:
        return datetime.date(year, month, day).isoformat()
    except ValueError:
        return None


def journal_description(memo):
    plain = "".join(" " if ord(c) < 32 or ord(c) == 127 else c for c in memo)
    return plain.replace(";", ",").strip(" ")


class ExportTest(KavelTestCase):
    def export(self, form, *args):
        return subprocess.run([os.path.abspath(BINARY), f"--export={form}", *args],
                              cwd=self.workdir, capture_output=True, stdin=subprocess.DEVNULL,
                              timeout=60)

    def f3_balance(self, *args):
        """The balance F3 shows, as "$-12.50"."""
        k = self.start(*args)
        k.wait_for("(F3 or F4 Updates)")
        k.keys("F3")
        for _ in range(200):
            match = re.match(r"\$-?\d+\.\d\d", k.row(14)[11:])
            if match and "Balancing" not in k.row(20):
                return k, match.group(0)
            time.sleep(0.05)
        raise AssertionError("no balance on screen:\n" + "\n".join(k.text()))

    def ledger_balances(self, journal):
        """The assets:checking balance as each installed tool prints it."""
        path = self.path("export.journal")
        with open(path, "wb") as f:
            f.write(journal)
        results = {}
        out = subprocess.run(["ledger", "-f", path, "bal", "assets:checking"], check=True,
                             capture_output=True, text=True).stdout
        results["ledger"] = out.split()[0]
        if shutil.which("hledger"):
            out = subprocess.run(["hledger", "-f", path, "bal", "assets:checking"], check=True,
                                 capture_output=True, text=True).stdout
            results["hledger"] = out.split()[0]
        return results

    def test_awkward_entries_export_to_csv_and_a_journal_that_balances_as_f3(self):
        write_account(self.path("HOME.DAT"), AWKWARD)
        with open(self.path("HOME.DAT"), "rb") as f:
            stored = f.read()

        result = self.export("csv", "home")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(result.stdout.endswith(b"\r\n"))
        rows = list(csv.reader(io.StringIO(result.stdout.decode("utf-8"), newline="")))
        self.assertEqual(rows[0], ["record", "number", "date", "type", "amount", "verified", "memo"])
        self.assertEqual(len(rows), len(AWKWARD) + 1)
        kinds = {"CHECK": "cheque", " DEP ": "deposit", " W/D ": "withdrawal"}
        for i, (entry, row) in enumerate(zip(AWKWARD, rows[1:]), start=1):
            category, date, amount, check_no, memo, verified = entry
            self.assertEqual(row, [
                str(i),
                str(check_no) if category == "CHECK" else "",
                iso_date(date) or date,
                kinds[category],
                cents_text(real48_value(signed(entry))),
                "yes" if verified else "no",
                "".join(PICTOGRAPHS.get(c, c) for c in memo),
            ], f"record {i}")

        result = self.export("journal", "home")
        self.assertEqual(result.returncode, 0, result.stderr)
        journal = result.stdout
        k, balance = self.f3_balance("home")
        self.assertEqual(self.ledger_balances(journal),
                         {tool: balance for tool in ("ledger", "hledger") if shutil.which(tool)})
        # Python's own sum of the stored amounts agrees with the screen.
        total = 0.0
        for entry in AWKWARD:
            total += real48_value(signed(entry))
        self.assertEqual(balance, "$" + cents_text(total))

        # Every memo is read as the description, on one transaction per entry in file order.
        out = subprocess.run(["ledger", "-f", self.path("export.journal"), "--empty", "reg",
                              "assets:checking", "-F", "%(payee)\t%(code)\t%(state)\n"],
                             check=True, capture_output=True, text=True).stdout
        lines = out.split("\n")[:len(AWKWARD)]
        expected = [f"{journal_description(e[4]) or '<Unspecified payee>'}\t"
                    f"{e[3] if e[0] == 'CHECK' else ''}\t{1 if e[5] else 0}" for e in AWKWARD]
        self.assertEqual(lines, expected)
        if shutil.which("hledger"):
            out = subprocess.run(["hledger", "-f", self.path("export.journal"), "print", "-O",
                                  "csv"], check=True, capture_output=True, text=True).stdout
            # print sorts by date; the transaction index keeps the file order.
            rows = sorted((int(r["txnidx"]), r["description"])
                          for r in csv.DictReader(io.StringIO(out))
                          if r["account"] == "assets:checking")
            descriptions = [description for _, description in rows]
            self.assertEqual(descriptions[:len(AWKWARD)],
                             [journal_description(e[4]) for e in AWKWARD])

        # Both exports ran while the program held the account, and changed nothing.
        result = self.export("csv", "home")
        self.assertEqual(result.returncode, 0, result.stderr)
        k.type("x")
        self.assertEqual(k.exit_code(), 0)
        with open(self.path("HOME.DAT"), "rb") as f:
            self.assertEqual(f.read(), stored)

    def test_amounts_typed_in_cents_come_out_as_those_cents(self):
        write_account(self.path("KAVEL.DAT"), ORDINARY)
        journal = self.export("journal").stdout.decode("utf-8")
        self.assertNotIn("Rounding", journal)
        amounts = re.findall(r"    assets:checking  \$(\S+)\n", journal)
        self.assertEqual(amounts, ["%.2f" % signed(e) for e in ORDINARY])
        k, balance = self.f3_balance()
        self.assertEqual(balance, "$1627.73")
        self.assertEqual(set(self.ledger_balances(journal.encode()).values()), {balance})
        k.type("x")
        self.assertEqual(k.exit_code(), 0)

    def test_the_largest_account_exports_whole(self):
        entries = [("CHECK" if i % 3 else " DEP ", "03/05/87", (i % 1000) + 0.37, i % 30000,
                    f"Entry {i}", i % 2 == 0) for i in range(1, 32768)]
        with open(self.path("KAVEL.DAT"), "wb") as f:  # write_account's way, in one piece
            f.write(b"".join([slot(len(entries), "", "01/02/87", 0, 0, "", False)] +
                             [slot(i, *e) for i, e in enumerate(entries, start=1)]))
        result = self.export("csv")
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.split(b"\r\n")
        self.assertEqual(len(lines), 32767 + 2)
        self.assertEqual(lines[-2], b"32767,2767,1987-03-05,cheque,-767.37,no,Entry 32767")
        total = 0.0
        for entry in entries:
            total += real48_value(signed(entry))
        journal = self.export("journal").stdout
        self.assertEqual(set(self.ledger_balances(journal).values()), {"$" + cents_text(total)})

    def test_an_account_named_with_accents_is_one_file_for_the_program_and_the_export(self):
        write_account(self.path("CAF\u00e9.DAT"), ORDINARY[:2])
        k = self.start("caf\u00e9")
        k.wait_for("FILE: CAF\u00e9.DAT")
        self.assertIn("RECORDS: 2", k.row(16))
        k.type("x")
        self.assertEqual(k.exit_code(), 0)
        result = self.export("csv", "caf\u00e9")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(b",Salary\r\n", result.stdout)
        self.assertIn(b",\"Rent, March\"\r\n", result.stdout)
        self.assertEqual([n for n in os.listdir(self.workdir) if not n.startswith(".")],
                         ["CAF\u00e9.DAT"])

    def test_bad_command_lines_and_missing_accounts(self):
        for args in (["--export=xml"], ["--export"], ["--export=csv", "../other"]):
            result = subprocess.run([os.path.abspath(BINARY), *args], cwd=self.workdir,
                                    capture_output=True, text=True, stdin=subprocess.DEVNULL,
                                    timeout=10)
            self.assertEqual(result.returncode, 2, args)
            self.assertIn("Usage: kavel", result.stderr)
            self.assertEqual(result.stdout, "")
        result = self.export("journal", "missing")
        self.assertEqual(result.returncode, 2)
        self.assertIn(b"Runtime error 2", result.stderr)
        with open(self.path("KAVEL.DAT"), "wb") as f:
            f.write(b"\x05\x00" + bytes(55))  # counts 5 entries, holds none
        result = self.export("csv")
        self.assertEqual(result.returncode, 100)
        self.assertIn(b"Runtime error 100", result.stderr)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(sorted(os.listdir(self.workdir)), ["KAVEL.DAT"])
        with open(self.path("KAVEL.DAT"), "rb") as f:
            self.assertEqual(f.read(), b"\x05\x00" + bytes(55))


if __name__ == "__main__":
    unittest.main()
