/*
 * Feeds small OFX, QIF and CSV statements, built as strings, to ReadStatement and checks the
 * register lines it returns, or the line number of its refusal. ReadStatement gives either a
 * Statement or a StatementError, so a test has to settle which one it holds before looking inside.
 * Good files run through tables of cases that share one checking function; bad files have a table
 * of their own that compares line numbers. The OFX builders wrap transactions in fixed envelopes,
 * so adding or removing a line break in one of them shifts the line numbers expected further down.
 */
#include "import/read_statement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sgml_ofx.h"

namespace kavel {
namespace {

// What a test expects of one line.
struct Line {
  // Month first with a two-digit year, whatever the order in the file: 24.12.2026 and 20261224 are
  // both expected as 12/24/26.
  std::string date;
  // Signed whole cents, negative for money paid out, so that comparison is exact: -4.5 is -450 and
  // +1000 is 100000.
  int64_t cents;
  // Stays nullopt when the file has no number or one that is not numeric, such as the REFNUM R-17
  // or the QIF number ATM.
  std::optional<int16_t> chequeNo = std::nullopt;
  // The defaults let a case give just a date and an amount, and still require that the reader
  // leaves the text empty.
  std::string name = "";
  // Expected empty too when the memo only repeats the name, as in the CSV row with Shop in both
  // columns.
  std::string memo = "";
};

struct Case {
  // Goes into each failure message, since many cases run inside one test.
  const char* what;
  std::string file;
  // An empty list is a real expectation: a statement without transactions is read successfully,
  // not refused.
  std::vector<Line> lines;
};

// Must return void, because ASSERT_EQ leaves the function by a plain return. That return ends just
// this case, so the caller's loop goes on to the next one.
void ExpectLines(const Case& c) {
  const StatementRead read = ReadStatement(c.file);
  // A refusal is reported with the reader's own line and reason, which says more than the
  // exception std::get would throw on the wrong alternative.
  if (const auto* error = std::get_if<StatementError>(&read)) {
    ADD_FAILURE() << c.what << ": line " << error->line << ": " << error->reason;
    return;
  }
  const Statement& statement = std::get<Statement>(read);
  // Has to stop here on a mismatch: the loop indexes both vectors by the expected count and would
  // run past the end of a shorter result.
  ASSERT_EQ(statement.lines.size(), c.lines.size()) << c.what;
  for (size_t i = 0; i < c.lines.size(); ++i) {
    const StatementLine& got = statement.lines[i];
    const Line& want = c.lines[i];
    // EXPECT rather than ASSERT, so one run shows every field that differs. The number after #
    // counts from 0.
    EXPECT_EQ(got.date, want.date) << c.what << " #" << i;
    EXPECT_EQ(got.cents, want.cents) << c.what << " #" << i;
    EXPECT_EQ(got.chequeNo, want.chequeNo) << c.what << " #" << i;
    EXPECT_EQ(got.name, want.name) << c.what << " #" << i;
    EXPECT_EQ(got.memo, want.memo) << c.what << " #" << i;
  }
}

// Builds the 2.x form, with every element closed. The balance goes after the transaction list but
// inside STMTRS, where OFX keeps LEDGERBAL.
std::string XmlOfx(const std::string& transactions, const std::string& balance = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
         "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" "
         "NEWFILEUID=\"NONE\"?>\n<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1</TRNUID>\n"
         "<STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>\n"
         "<STMTRS><CURDEF>USD</CURDEF><BANKACCTFROM><BANKID>1</BANKID><ACCTID>2</ACCTID>"
         "<ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM>\n<BANKTRANLIST><DTSTART>20261201</DTSTART>"
         "<DTEND>20261231</DTEND>\n" +
         transactions + "</BANKTRANLIST>" + balance +
         "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
}

// Two statements in one file, as a bank's download of every account writes them, the second
// of account `second`.
std::string TwoStatements(const std::string& second) {
  // Both statements get this same text, FITID included, so the case of one account also requires
  // that equal transactions are both kept.
  const std::string transaction =
      "<BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261203<TRNAMT>-1.00<FITID>" + second +
      "</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS>\r\n";
  return kSgmlHeader + "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>" +
         "<BANKACCTFROM><BANKID>1<ACCTID>2</BANKACCTFROM>\r\n" + transaction +
         "<STMTTRNRS><STMTRS><BANKACCTFROM><BANKID>1<ACCTID>" + second + "</BANKACCTFROM>\r\n" +
         transaction + "</BANKMSGSRSV1></OFX>\r\n";
}

TEST(ReadStatementTest, Ofx) {
  // The time and zone after a date do not move the day: 20261224120000[-5:EST] stays 12/24/26. The
  // last case lacks the account and status elements, yet its decimal comma, entity and padded memo
  // must still come out as -450, "A & B" and "m".
  const Case cases[] = {
      {"SGML: CHECKNUM, NAME and MEMO",
       SgmlOfx("<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20261203<TRNAMT>-12.00<FITID>A1"
               "<CHECKNUM>1043<NAME>Cheque 1043</STMTTRN>\r\n"
               "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261224120000[-5:EST]<TRNAMT>-4.5<FITID>A2"
               "<NAME>Corner Cafe<MEMO>POS 1234</STMTTRN>\r\n"
               "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20261205<TRNAMT>+1000<FITID>A3<NAME>Pay"
               "</STMTTRN>\r\n"),
       {{"12/03/26", -1200, 1043, "Cheque 1043"},
        {"12/24/26", -450, std::nullopt, "Corner Cafe", "POS 1234"},
        {"12/05/26", 100000, std::nullopt, "Pay"}}},
      {"SGML: a numeric REFNUM stands in for CHECKNUM, another does not",
       SgmlOfx("<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20261203<TRNAMT>-12.00<FITID>A1"
               "<REFNUM>1044<NAME>X</STMTTRN>\r\n"
               "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20261203<TRNAMT>-12.00<FITID>A2"
               "<REFNUM>R-17<NAME>Y</STMTTRN>\r\n"),
       {{"12/03/26", -1200, 1044, "X"}, {"12/03/26", -1200, std::nullopt, "Y"}}},
      {"XML: closed elements, an entity, UTF-8 text",
       XmlOfx("<STMTTRN><TRNTYPE>CHECK</TRNTYPE><DTPOSTED>20261203</DTPOSTED>"
              "<TRNAMT>-12.00</TRNAMT><FITID>A1</FITID><CHECKNUM>1043</CHECKNUM>"
              "<NAME>Caf\xC3\xA9 &amp; Bar</NAME></STMTTRN>\n"),
       {{"12/03/26", -1200, 1043, "Caf\xC3\xA9 & Bar"}}},
      {"a statement without transactions", SgmlOfx(""), {}},
      {"two statements of one account",
       TwoStatements("2"),
       {{"12/03/26", -100}, {"12/03/26", -100}}},
      {"a file short of elements libofx requires is read by its tags",
       kSgmlHeader + "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\r\n"
                     "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>19870302120000[-5:EST]<TRNAMT>-4,50"
                     "<CHECKNUM>17<NAME>A &amp; B<MEMO> m </STMTTRN>\r\n"
                     "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n",
       {{"03/02/87", -450, 17, "A & B", "m"}}},
  };
  for (const Case& c : cases) ExpectLines(c);
}

TEST(ReadStatementTest, OfxLedgerBalance) {
  // No transactions at all, so the balance has to be found independently of the list.
  const StatementRead read = ReadStatement(
      XmlOfx("", "<LEDGERBAL><BALAMT>-34.56</BALAMT><DTASOF>20261224</DTASOF></LEDGERBAL>"));
  // Checked before std::get, which throws if the reader refused the file.
  ASSERT_TRUE(std::holds_alternative<Statement>(read));
  const Statement& statement = std::get<Statement>(read);
  EXPECT_EQ(statement.ledgerBalanceCents, -3456);
  EXPECT_EQ(statement.ledgerBalanceDate, "12/24/26");

  // A file without LEDGERBAL is still a good statement; the balance is simply not set.
  const StatementRead none = ReadStatement(SgmlOfx(""));
  ASSERT_TRUE(std::holds_alternative<Statement>(none));
  EXPECT_FALSE(std::get<Statement>(none).ledgerBalanceCents);
}

TEST(ReadStatementTest, Qif) {
  // U serves as the amount where T is absent, and the L and C fields leave no trace in the result.
  // In the card case 24.12.2026 can only be day first, which makes 01.12.2026 the first of
  // December. Listing several accounts is accepted as long as the transactions belong to one of
  // them.
  const Case cases[] = {
      {"bank, US dates of both year forms, N P M",
       "!Type:Bank\nD12/03/26\nT-12.00\nN1043\nPCheque\nMrent\n^\n"
       "D12/24'26\nU-1,234.50\nNATM\nPCash machine\n^\n"
       "D12/05/2026\nT1000\nPPay\nLIncome:Salary\nCX\n^\n",
       {{"12/03/26", -1200, 1043, "Cheque", "rent"},
        {"12/24/26", -123450, std::nullopt, "Cash machine"},
        {"12/05/26", 100000, std::nullopt, "Pay"}}},
      {"card, CR LF, day-first dates with points and decimal commas",
       "!Type:CCard\r\nD24.12.2026\r\nT-12,50\r\nPShop\r\n^\r\n"
       "D01.12.2026\r\nT1.234,56\r\n^\r\n",
       {{"12/24/26", -1250, std::nullopt, "Shop"}, {"12/01/26", 123456}}},
      {"a list of accounts, then the transactions of one of them",
       "!Option:AutoSwitch\n!Account\nNChecking\nTBank\n^\nNSavings\nTBank\n^\n"
       "!Clear:AutoSwitch\n!Account\nNChecking\nTBank\n^\n!Type:Bank\nD12/01/26\nT-1\n^\n",
       {{"12/01/26", -100}}},
      {"one account named again before its transactions",
       "!Account\nNChecking\n^\n!Type:Bank\nD12/01/26\nT-1\n^\n!Account\nNChecking\n^\n"
       "!Type:Bank\nD12/02/26\nT-2\n^\n",
       {{"12/01/26", -100}, {"12/02/26", -200}}},
      {"cash, an account block first, padded dates",
       "!Account\nNWallet\nTCash\n^\n!Type:Cash\nD 1/ 5/26\nT-3\n^\n",
       {{"01/05/26", -300}}},
      {"a two-digit year of the 1900s", "!Type:Bank\nD3/5/87\nT-1\n^\n", {{"03/05/87", -100}}},
      {"a year of the 2000s padded with a blank",
       "!Type:Bank\nD 1/ 5' 4\nT-1\n^\n",
       {{"01/05/04", -100}}},
  };
  for (const Case& c : cases) ExpectLines(c);
}

TEST(ReadStatementTest, Csv) {
  // A sign already written is not turned round by a debit column or mark: -7.25 under Debit stays
  // -725, and -1.00 Dr stays -100. With semicolons the amounts pick the decimal mark: 2,500.00
  // proves the point, while 1.234 beside -4,50 is 123400 cents. Some literals are split after a
  // hex escape because the digits that follow would otherwise be taken into it.
  const Case cases[] = {
      {"one amount column, quotes, doubled quotes, parentheses, $",
       "Date,Description,Amount,Check Number\r\n"
       "12/03/2026,\"Cheque, \"\"rent\"\"\",-12.00,1043\r\n"
       "12/24/2026,Cafe,($4.50),\r\n"
       "12/05/2026,Pay,\"$1,000.50\",\r\n",
       {{"12/03/26", -1200, 1043, "Cheque, \"rent\""},
        {"12/24/26", -450, std::nullopt, "Cafe"},
        {"12/05/26", 100050, std::nullopt, "Pay"}}},
      {"debit and credit columns, a BOM, ISO dates, payee and memo",
       "\xEF\xBB\xBFPosting Date,Payee,Memo,Debit,Credit,Ref\n"
       "2026-12-03,Landlord,Rent,12.00,,1043\n"
       "2026/12/4,Employer,,,2500.00,\n"
       "2012/3/22,Shop,Shop,-7.25,,X12\n",
       {{"12/03/26", -1200, 1043, "Landlord", "Rent"},
        {"12/04/26", 250000, std::nullopt, "Employer"},
        {"03/22/12", -725, std::nullopt, "Shop"}}},
      {"semicolons: decimal commas, a trailing minus, day-first dates from the data",
       "Transaction Date;Details;Amount\n24/12/2026;Shop;12,50-\n03/12/2026;Pay;1.000,00\n",
       {{"12/24/26", -1250, std::nullopt, "Shop"}, {"12/03/26", 100000, std::nullopt, "Pay"}}},
      {"semicolons with decimal points: the amounts say which mark they use",
       "Date;Description;Amount\n2026-12-11;CHEQUE 1015;-64.10\n2026-12-15;SALARY;2,500.00\n",
       {{"12/11/26", -6410, std::nullopt, "CHEQUE 1015"},
        {"12/15/26", 250000, std::nullopt, "SALARY"}}},
      {"a Unicode minus, a dash, a no-break space between thousands, a euro sign after",
       "Date;Description;Amount\n11.12.2026;CHEQUE 1015;\xE2\x88\x92"
       "64,10\n"
       "14.12.2026;CAFE;\xE2\x80\x93"
       "4,50 \xE2\x82\xAC\n15.12.2026;PAY;2\xC2\xA0"
       "500,00\n"
       "16.12.2026;OLD;\x96"
       "1,00\n",
       {{"12/11/26", -6410, std::nullopt, "CHEQUE 1015"},
        {"12/14/26", -450, std::nullopt, "CAFE"},
        {"12/15/26", 250000, std::nullopt, "PAY"},
        {"12/16/26", -100, std::nullopt, "OLD"}}},
      {"the side written after the amount",
       "Date,Description,Amount\n14/12/2026,CAFE,4.50 DR\n15/12/2026,PAY,\"2,500.00CR\"\n"
       "16/12/2026,FEE,-1.00 Dr\n",
       {{"12/14/26", -450, std::nullopt, "CAFE"},
        {"12/15/26", 250000, std::nullopt, "PAY"},
        {"12/16/26", -100, std::nullopt, "FEE"}}},
      {"semicolons whose amounts fit both marks keep the decimal comma",
       "Date;Amount\n2026-12-11;1.234\n2026-12-12;-4,50\n",
       {{"12/11/26", 123400}, {"12/12/26", -450}}},
      {"a preamble before the header, a quoted line end, a blank row, withdrawals and deposits",
       "Account,12345\n\nDATE,NAME,WITHDRAWAL,DEPOSIT\n"
       "12/13/26,\"two\nlines\",5.00,\n,,,\n12/14/26,x,,1.00\n",
       {{"12/13/26", -500, std::nullopt, "two lines"}, {"12/14/26", 100, std::nullopt, "x"}}},
      {"amounts without a sign and a column that says which way they went",
       "Date,Amount,Type\n12/13/26,5.00,DEBIT\n12/14/26,6.00,Credit\n12/15/26,-7.00,Debit\n",
       {{"12/13/26", -500}, {"12/14/26", 600}, {"12/15/26", -700}}},
  };
  for (const Case& c : cases) ExpectLines(c);
}

// The order is settled by the file as a whole, not row by row: 16/05/2026 in the second row turns
// 03/04/2026 in the first into 04/03/26.
TEST(ReadStatementTest, DatesThatFitBothOrdersAreReadMonthFirstAndSaySo) {
  const struct {
    const char* file;
    // True just when no row settles the order and the choice matters. 03/03/2026 reads the same
    // both ways and an ISO date has one order, so neither counts as assumed.
    bool assumed;
    const char* firstDate;
  } cases[] = {
      {"Date,Amount\n03/04/2026,1\n05/06/2026,1\n", true, "03/04/26"},
      {"Date,Amount\n03/04/2026,1\n05/16/2026,1\n", false, "03/04/26"},
      {"Date,Amount\n03/04/2026,1\n16/05/2026,1\n", false, "04/03/26"},
      {"Date,Amount\n03/03/2026,1\n", false, "03/03/26"},
      {"Date,Amount\n2026-03-04,1\n", false, "03/04/26"},
  };
  for (const auto& c : cases) {
    const StatementRead read = ReadStatement(c.file);
    // Unlike in ExpectLines, a failure here ends the whole test, and the remaining cases do not
    // run.
    ASSERT_TRUE(std::holds_alternative<Statement>(read)) << c.file;
    const Statement& statement = std::get<Statement>(read);
    EXPECT_EQ(statement.datesAssumedMonthFirst, c.assumed) << c.file;
    // at() throws on an empty result, where plain indexing would be undefined.
    EXPECT_EQ(statement.lines.at(0).date, c.firstDate) << c.file;
  }
}

// Lines count from 1, and 0 stands for a file refused as a whole. An unended QIF entry is reported
// where it starts, but one lacking its date at the ^ that closes it. An extra CSV field passes
// when empty, as after -1.00, and is refused when filled, as when 1,234.56 is not quoted.
TEST(ReadStatementTest, ABrokenFileNamesTheLine) {
  const struct {
    const char* what;
    // A std::string with an explicit length, since the binary case contains a zero byte that would
    // cut a C string short.
    std::string file;
    int line;
  } cases[] = {
      {"empty", "", 0},
      {"binary", std::string("\x01\x02\0\x03", 4), 0},
      {"csv without a header", "a,b,c\n1,2,3\n", 1},
      {"csv amount", "Date,Amount\n12/01/26,1.00\n12/02/26,abc\n", 3},
      {"csv date", "Date,Amount\n12/01/26,1.00\n12/32/26,1\n", 3},
      {"csv date out of the two-digit years", "Date,Amount\n2070-01-01,1\n", 2},
      {"csv orders that disagree", "Date,Amount\n13/01/26,1\n01/13/26,1\n", 3},
      {"csv short row", "Date,Memo,Amount\n12/01/26,x\n", 2},
      {"csv thousands not quoted", "Date,Memo,Amount\n12/01/26,x,-1.00,\n12/02/26,y,1,234.56\n", 3},
      {"csv no amount", "Date,Debit,Credit\n12/01/26,,\n", 2},
      {"csv quote not closed", "Date,Amount\n12/01/26,\"1\n", 2},
      {"csv amount the register cannot keep to the cent",
       "Date,Amount\n12/01/26,1.00\n12/02/26,-41171111111111.11\n", 3},
      {"csv thousands group of two digits", "Date,Amount\n12/01/26,1.00\n12/02/26,\"10,00\"\n", 3},
      {"csv thousands group of four digits", "Date,Amount\n12/01/26,\"1,0000.00\"\n", 2},
      {"csv semicolons of both decimal marks", "Date;Amount\n12/01/26;-12.50\n12/02/26;-4,50\n", 2},
      {"csv amount with a character that is no sign",
       "Date,Amount\n12/01/26,\xC2\xBD"
       "1.00\n",
       2},
      {"csv fraction of a cent", "Date,Amount\n12/01/26,12.3400\n12/02/26,-1.005\n", 3},
      {"csv of more lines than an account holds",
       [] {
         std::string file = "Date,Amount\n";
         for (int i = 0; i < 32768; ++i) file += "12/01/26,1\n";
         return file;
       }(),
       32769},
      {"qif fraction of a cent", "!Type:Bank\nD12/01/26\nT-1.005\n^\n", 3},
      {"qif without D", "!Type:Bank\nT-1\n^\n", 3},
      {"qif amount", "!Type:Bank\nD12/01/26\nT12..0\n^\n", 3},
      {"qif not ended", "!Type:Bank\nD12/01/26\nT1\n", 2},
      {"qif investments", "!Type:Invst\nD12/01/26\n^\n", 1},
      {"qif of two accounts",
       "!Option:AutoSwitch\n!Account\nNChecking\nTBank\n^\nNSavings\nTBank\n^\n"
       "!Clear:AutoSwitch\n!Account\nNChecking\nTBank\n^\n!Type:Bank\nD12/01/26\nT-1\n^\n"
       "!Account\nNSavings\nTBank\n^\n!Type:Bank\nD12/01/26\nT-2\n^\n",
       18},
      {"ofx amount with a thousands separator",
       SgmlOfx("<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20261205<TRNAMT>1,000.50<FITID>A3"
               "</STMTTRN>\r\n"),
       15},
      {"ofx transaction without an amount",
       SgmlOfx("<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20261205<FITID>A3</STMTTRN>\r\n"), 15},
      {"ofx statements of two accounts", TwoStatements("3"), 13},
      {"ofx cut off in a transaction",
       kSgmlHeader + "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\r\n"
                     "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20261206<TRNAMT>2.00<FI",
       12},
  };
  for (const auto& c : cases) {
    const StatementRead read = ReadStatement(c.file);
    const auto* error = std::get_if<StatementError>(&read);
    // Guards the dereferences below when a bad file was accepted; it also ends the test at that
    // case.
    ASSERT_NE(error, nullptr) << c.what;
    EXPECT_EQ(error->line, c.line) << c.what << ": " << error->reason;
    // Only the presence of a reason is required, so its wording may change without touching the
    // table.
    EXPECT_FALSE(error->reason.empty()) << c.what;
  }
}

// The byte E9 followed by a tab is not valid UTF-8, so the text is taken as Windows-1252 and the
// letter becomes C3 A9. The tab and the escape character each turn into a blank and the double
// blank shrinks to one, while the printable [31m stays.
TEST(ReadStatementTest, TextIsCleanedAndOlderFilesReadAsWindows1252) {
  const StatementRead read =
      ReadStatement("!Type:Bank\nD12/01/26\nT-1\nPCaf\xE9\tand\x1b[31m  bar\n^\n");
  ASSERT_TRUE(std::holds_alternative<Statement>(read));
  EXPECT_EQ(std::get<Statement>(read).lines.at(0).name, "Caf\xC3\xA9 and [31m bar");
}

}  // namespace
}  // namespace kavel
