/*
 * Checks how an OFX file becomes a Statement when two readers work on it: libofx, run in a child
 * process that answers through a file descriptor, and a reader that goes by the tags alone. The
 * tests replace the child's step through OfxReading to make it fail, stall or answer wrongly. A
 * child that fails must cost no transactions, only leave a readerNote and the texts found by the
 * tags. A stop request or a damaged file, by contrast, gives a StatementError and no lines at all.
 */
#include "import/ofx_reader.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "account/write_all.h"
#include "import/import_plan.h"
#include "import/import_report.h"
#include "sgml_ofx.h"

namespace kavel {
namespace {

using namespace std::chrono_literals;

// Callers that pass no rest all get the same FITID, F1. The closing line break puts each
// transaction on a line of its own, which the expected line numbers further down rely on.
std::string Transaction(const std::string& date, const std::string& amount,
                        const std::string& rest = "<FITID>F1<NAME>Shop") {
  return "<STMTTRN><TRNTYPE>OTHER<DTPOSTED>" + date + "<TRNAMT>" + amount + rest + "</STMTTRN>\r\n";
}

// The tags alone: a libofx step that keeps nothing.
OfxReading TagsOnly() {
  OfxReading reading;
  // The step runs in the child, so it leaves with _exit, which skips the exit handlers and stream
  // flushing inherited from the test program. It writes nothing, which the parent takes as zero
  // transactions kept.
  reading.libofx = [](std::string_view, int) { ::_exit(0); };
  return reading;
}

// The expected values for one transaction. The defaults let a case leave out the trailing fields
// it does not use.
struct Line {
  std::string date;
  int64_t cents;
  std::optional<int16_t> chequeNo = std::nullopt;
  std::string name = "";
  std::string memo = "";
  std::string fitId = "";
};

// Both readers give the same lines: libofx in its child, and the tags alone.
TEST(OfxReaderTest, BothReadersGiveTheBanksOwnDatesAndAmounts) {
  // The dates show that the bank's day is kept: 20261224235959.000[-12:GMT] stays 12/24/26,
  // although the same moment is already 25 December in UTC. In amounts, -12.3400 is -1234 cents
  // because the digits past the cents are zeros, and -7,25 is -725. REFNUM 01044 becomes cheque
  // 1044 under TRNTYPE CHECK, while 778 under OTHER gives no cheque number. String literals are
  // split after \x9C because the b of "bill" would otherwise be read as another hex digit.
  const struct {
    const char* what;
    std::string file;
    std::vector<Line> lines;
  } cases[] = {
      {"cheque number, name, memo, a time and zone after the day, a plus sign, references",
       SgmlOfx(Transaction("20261203", "-12.00", "<FITID>A1<CHECKNUM>1043<NAME>Cheque 1043") +
               Transaction("20261224235959.000[-12:GMT]", "-4.5",
                           "<FITID>A2<NAME>Corner Cafe<MEMO>POS 1234") +
               Transaction("20261205", "+1000", "<FITID>A3<NAME>Pay &amp; Sam&#39;s&#45;more")),
       {{"12/03/26", -1200, 1043, "Cheque 1043", "", "A1"},
        {"12/24/26", -450, std::nullopt, "Corner Cafe", "POS 1234", "A2"},
        {"12/05/26", 100000, std::nullopt, "Pay & Sam's-more", "", "A3"}}},
      {"a numeric REFNUM is the number of a cheque only; zeros past the cents; a decimal comma",
       SgmlOfx(
           "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20261203<TRNAMT>-12.3400<FITID>A1"
           "<REFNUM>01044<NAME>X</STMTTRN>\r\n" +
           Transaction("20261204", "-7,25", "<FITID>A2<REFNUM>R-17<NAME>Y") +
           Transaction("20261214120000.000[-5:EST]", "-60.00", "<FITID>A3<REFNUM>778<NAME>ATM")),
       {{"12/03/26", -1234, 1044, "X", "", "A1"},
        {"12/04/26", -725, std::nullopt, "Y", "", "A2"},
        {"12/14/26", -6000, std::nullopt, "ATM", "", "A3"}}},
      {"XML: closed elements, a comment",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\" "
       "SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n"
       "<OFX><!-- a comment <STMTTRN> -->"
       "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1</TRNUID><STATUS><CODE>0</CODE>"
       "<SEVERITY>INFO</SEVERITY></STATUS><STMTRS><CURDEF>USD</CURDEF>"
       "<BANKACCTFROM><BANKID>021000021</BANKID><ACCTID>0042</ACCTID>"
       "<ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM><BANKTRANLIST>\n"
       "<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20261203</DTPOSTED>"
       "<TRNAMT>-1.00</TRNAMT><FITID>X1</FITID><NAME>Caf\xC3\xA9</NAME>"
       "</STMTTRN>\n</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>"
       "</OFX>\n",
       {{"12/03/26", -100, std::nullopt, "Caf\xC3\xA9", "", "X1"}}},
      {"UTF-8 text under a CHARSET:1252 header",
       SgmlOfx(Transaction("20261205", "-64.10",
                           "<FITID>C1<NAME>Caf\xC3\xA9 na\xC3\xAFve<MEMO>\xE2\x80\x9C"
                           "bill\xE2\x80\x9D")),
       {{"12/05/26", -6410, std::nullopt, "Caf\xC3\xA9 na\xC3\xAFve",
         "\xE2\x80\x9C"
         "bill\xE2\x80\x9D",
         "C1"}}},
      {"Windows-1252 text under a UTF-8 header",
       [] {
         // The byte E9 followed by a space is not valid UTF-8, so the text has to be taken as
         // Windows-1252 despite the header, and it comes out as the two bytes C3 A9.
         std::string file =
             SgmlOfx(Transaction("20261205", "-64.10", "<FITID>C1<NAME>Caf\xE9 bill"));
         // The counts 16 and 12 are the lengths of the searched texts and must change with them.
         // Both headers are altered so that nothing in the file still names 1252.
         file.replace(file.find("ENCODING:USASCII"), 16, "ENCODING:UTF-8");
         file.replace(file.find("CHARSET:1252"), 12, "CHARSET:NONE");
         return file;
       }(),
       {{"12/05/26", -6410, std::nullopt, "Caf\xC3\xA9 bill", "", "C1"}}},
      {"no transactions", SgmlOfx(""), {}},
  };
  for (const auto& c : cases) {
    // Every case runs twice with the same expected lines, so a difference between the readers
    // fails under the name of the one that caused it.
    for (const bool tags : {false, true}) {
      const std::string what = std::string(c.what) + (tags ? " (tags)" : " (libofx)");
      const StatementRead read = ReadOfx(c.file, tags ? TagsOnly() : OfxReading{});
      const auto* statement = std::get_if<Statement>(&read);
      // The streamed part is evaluated only when the assertion fails. On success
      // std::get<StatementError> would throw, since the variant holds a Statement.
      ASSERT_NE(statement, nullptr) << what << ": " << std::get<StatementError>(read).line << " "
                                    << std::get<StatementError>(read).reason;
      EXPECT_EQ(statement->accountId, "021000021/0042") << what;
      // An empty statement has no note even by its tags: libofx kept 0 of 0, so nothing is
      // lacking.
      const std::string note = tags && !c.lines.empty()
                                   ? "read by its tags: libofx kept 0 of " +
                                         std::to_string(c.lines.size()) + " transactions"
                                   : "";
      EXPECT_EQ(statement->readerNote, note) << what;
      ASSERT_EQ(statement->lines.size(), c.lines.size()) << what;
      for (size_t i = 0; i < c.lines.size(); ++i) {
        const StatementLine& got = statement->lines[i];
        const Line& want = c.lines[i];
        EXPECT_EQ(got.date, want.date) << what << " #" << i;
        EXPECT_EQ(got.cents, want.cents) << what << " #" << i;
        EXPECT_EQ(got.chequeNo, want.chequeNo) << what << " #" << i;
        EXPECT_EQ(got.name, want.name) << what << " #" << i;
        EXPECT_EQ(got.memo, want.memo) << what << " #" << i;
        EXPECT_EQ(got.fitId, want.fitId) << what << " #" << i;
      }
    }
  }
}

TEST(OfxReaderTest, AFileLibofxRejectsIsReadByItsTagsAndTheSummarySaysSo) {
  // No BANKACCTFROM: libofx's DTD drops the whole statement.
  std::string file = kSgmlHeader + "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\r\n" +
                     Transaction("19870302", "-4.50") + Transaction("19870303", "-5.50") +
                     "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
  // The default reading is used here, so the real libofx runs and loses the transactions by
  // itself.
  const StatementRead read = ReadOfx(file);
  ASSERT_TRUE(std::holds_alternative<Statement>(read));
  const Statement& statement = std::get<Statement>(read);
  EXPECT_EQ(statement.lines.size(), 2u);
  EXPECT_EQ(statement.readerNote, "read by its tags: libofx kept 0 of 2 transactions");
  // Without BANKACCTFROM there is no account to name, and the id stays empty instead of making the
  // file an error.
  EXPECT_EQ(statement.accountId, "");
  const ImportPlan plan = PlanImport({}, statement.lines);
  EXPECT_TRUE(SummaryText(statement, plan)
                  .ends_with("; read by its tags: libofx kept 0 of 2 transactions"));
}

TEST(OfxReaderTest, TransactionsWithoutEndTagsKeepTheirOwnTexts) {
  // libofx gives such transactions in another order: each text must stay with its amount.
  std::string file = SgmlOfx(
      "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20261201<TRNAMT>-120.00<FITID>T1<CHECKNUM>0001046"
      "<NAME>CHECK 1046\r\n"
      "<STMTTRN><TRNTYPE>POS<DTPOSTED>20261205<TRNAMT>-64.10<FITID>T2<NAME>AT&amp;T\r\n"
      "<STMTTRN><TRNTYPE>ATM<DTPOSTED>20261214<TRNAMT>-60.00<FITID>T3<NAME>ATM\r\n");
  const StatementRead read = ReadOfx(file);
  const auto* statement = std::get_if<Statement>(&read);
  ASSERT_NE(statement, nullptr);
  ASSERT_EQ(statement->lines.size(), 3u);
  // The leading zeros of CHECKNUM 0001046 are dropped.
  EXPECT_EQ(statement->lines[0].chequeNo, 1046);
  EXPECT_EQ(statement->lines[0].name, "CHECK 1046");
  // The second transaction has no CHECKNUM. A number here would have come from its neighbour, the
  // first transaction, whose end is marked only by the next <STMTTRN>.
  EXPECT_EQ(statement->lines[1].chequeNo, std::nullopt);
  EXPECT_EQ(statement->lines[1].name, "AT&T");
  EXPECT_EQ(statement->lines[2].fitId, "T3");
  EXPECT_EQ(statement->lines[2].name, "ATM");
}

// The libofx step's every outcome, each on its own, through the seam.
TEST(OfxReaderTest, TheChildsAnswerIsTakenOnlyWhenItIsWhole) {
  // The name in the file is "tags" and the child's answers say "libofx", so the name of the
  // resulting line tells whose text was used.
  const std::string file = SgmlOfx(Transaction("20261203", "-1.00", "<FITID>F1<NAME>tags"));
  const auto step = [](std::function<void(int)> body) {
    OfxReading reading;
    // The short deadline keeps the time-out case to about a second, and its expected note quotes
    // this value.
    reading.deadline = 1s;
    reading.libofx = [body](std::string_view, int fd) { body(fd); };
    return reading;
  };
  const struct {
    const char* what;
    OfxReading reading;
    std::string note, name, accountId;
  } cases[] = {
      {"libofx's answer", step([](int fd) {
         std::string out;
         PutOfxAccount(out, "9", "77");
         PutOfxTransaction(out, {"", "", "libofx", "", "F1"});
         WriteAll(fd, out);
         ::_exit(0);
       }),
       "", "libofx", "9/77"},
      {"more transactions than the file's", step([](int fd) {
         // F1 is the file's own transaction, but one extra makes the whole answer unusable,
         // including the part that fits.
         std::string out;
         PutOfxTransaction(out, {"", "", "libofx", "", "F1"});
         PutOfxTransaction(out, {"", "", "libofx", "", "F2"});
         WriteAll(fd, out);
         ::_exit(0);
       }),
       "read by its tags: libofx gave 2 transactions for 1", "tags", "021000021/0042"},
      {"another transaction", step([](int fd) {
         // The count is right here, yet F9 is not the F1 of the file. Texts are taken over only
         // when the ids agree, or they could end up beside another transaction's amount.
         std::string out;
         PutOfxTransaction(out, {"", "", "libofx", "", "F9"});
         WriteAll(fd, out);
         ::_exit(0);
       }),
       "read by its tags: libofx gave the transactions out of the file's order", "tags",
       "021000021/0042"},
      {"an answer cut short", step([](int fd) { WriteAll(fd, "T5:"), ::_exit(0); }),
       "read by its tags: libofx failed", "tags", "021000021/0042"},
      {"a failure", step([](int) { ::_exit(3); }), "read by its tags: libofx failed", "tags",
       "021000021/0042"},
      {"a kill", step([](int) { ::raise(SIGKILL); }), "read by its tags: libofx failed", "tags",
       "021000021/0042"},
      {"a time-out", step([](int) { ::pause(); }), "read by its tags: libofx did not finish in 1 s",
       "tags", "021000021/0042"},
  };
  // The answer cut short exits with 0, so a good exit status alone is not enough. The killed child
  // has no exit status, and the paused one ends only through the deadline.
  for (const auto& c : cases) {
    const StatementRead read = ReadOfx(file, c.reading);
    const auto* statement = std::get_if<Statement>(&read);
    ASSERT_NE(statement, nullptr) << c.what;
    EXPECT_EQ(statement->readerNote, c.note) << c.what;
    ASSERT_EQ(statement->lines.size(), 1u) << c.what;
    EXPECT_EQ(statement->lines[0].name, c.name) << c.what;
    // No answer from the child contains an amount, so the -100 comes from the file's <TRNAMT> in
    // every case, even when libofx's texts are accepted.
    EXPECT_EQ(statement->lines[0].cents, -100) << c.what;
    EXPECT_EQ(statement->accountId, c.accountId) << c.what;
  }
}

TEST(OfxReaderTest, EscStopsTheReading) {
  OfxReading reading;
  // The child never finishes by itself, so the reading can end early only through stopRequested,
  // which must be asked repeatedly while the parent waits.
  reading.libofx = [](std::string_view, int) { ::pause(); };
  int asked = 0;
  // True is returned on the third call only. The count checked at the end shows that the reader
  // acts on the first true and does not ask again.
  reading.stopRequested = [&] { return ++asked == 3; };
  const StatementRead read = ReadOfx(SgmlOfx(Transaction("20261203", "-1.00")), reading);
  const auto* error = std::get_if<StatementError>(&read);
  ASSERT_NE(error, nullptr);
  // This flag tells a stop from a bad file. Unlike a failing child, a stop does not fall back to
  // the tags.
  EXPECT_TRUE(error->stopped);
  EXPECT_EQ(asked, 3);
}

// Good transactions ahead of the fault do not save a file: month 13 comes third, after two sound
// ones, and the result is still an error without lines.
TEST(OfxReaderTest, ACutOffOrDamagedFileIsRefusedAtItsLine) {
  const std::string two = Transaction("20261203", "-1.00") + Transaction("20261204", "-2.00");
  const std::string whole = SgmlOfx(two);
  const struct {
    const char* what;
    std::string file;
    int line;
    std::string reason;
  } cases[] = {
      {"cut inside the second transaction", whole.substr(0, whole.find("20261204")), 16,
       "the statement ends inside a transaction"},
      {"cut after the list", whole.substr(0, whole.find("</STMTRS>")), 13,
       "the statement ends inside <STMTRS>"},
      {"cut before </OFX>", whole.substr(0, whole.find("</OFX>")), 11,
       "the statement ends inside <OFX>"},
      {"an element in the list that is no transaction",
       SgmlOfx(Transaction("20261203", "-1.00") +
               "<STMTRN><TRNTYPE>OTHER<DTPOSTED>20261204<TRNAMT>-2.00</STMTRN>\r\n"),
       16, "<STMTRN> in the transaction list, which holds only transactions"},
      {"no date", SgmlOfx("<STMTTRN><TRNAMT>-1.00</STMTTRN>\r\n"), 15,
       "a transaction without a date"},
      {"no amount", SgmlOfx("<STMTTRN><DTPOSTED>20261203</STMTTRN>\r\n"), 15,
       "a transaction without an amount"},
      {"month 13", SgmlOfx(two + Transaction("20261399", "-1.00")), 17,
       "a date that is no day of 1969 to 2068"},
      {"30 February", SgmlOfx(Transaction("20260230", "-1.00")), 15,
       "a date that is no day of 1969 to 2068"},
      {"a date in words", SgmlOfx(Transaction("Dec 3 2026", "-1.00")), 15,
       "a date that cannot be read"},
      {"a fraction of a cent", SgmlOfx(Transaction("20261203", "-1.005")), 15,
       "an amount that cannot be read"},
      {"a thousands separator", SgmlOfx(Transaction("20261203", "1,000.50")), 15,
       "an amount that cannot be read"},
      {"an error sent in place of the statement",
       [] {
         // The added message contains no line break, so the later line numbers stay as they were.
         // The list is empty but well formed, and the ERROR severity alone must turn the file into
         // a refusal.
         std::string file = SgmlOfx("");
         file.replace(file.find("<SEVERITY>INFO"), 14, "<SEVERITY>ERROR<MESSAGE>General error");
         return file;
       }(),
       12, "the bank sent an error instead of a statement (General error)"},
      {"no <OFX> at all", kSgmlHeader + Transaction("20261203", "-1.00"), 0, "no <OFX> element"},
  };
  for (const auto& c : cases) {
    // With a child that keeps nothing, each refusal has to come from the reading of the tags. An
    // amount such as -1.005 is refused, not rounded, and 1,000.50 is refused although a lone
    // decimal comma is accepted.
    const StatementRead read = ReadOfx(c.file, TagsOnly());
    const auto* error = std::get_if<StatementError>(&read);
    ASSERT_NE(error, nullptr) << c.what;
    EXPECT_EQ(error->line, c.line) << c.what;
    EXPECT_EQ(error->reason, c.reason) << c.what;
  }
}

}  // namespace
}  // namespace kavel
