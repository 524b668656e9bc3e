#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "import/statement.h"

namespace kavel {

/// Whether `bytes` are an OFX or QFX file: the SGML form's "OFXHEADER:" header, the XML form's
/// "<?OFX" processing instruction, or an <OFX> element near the start.
bool LooksLikeOfx(std::string_view bytes);

/// How long libofx may read before its answer is given up. A month's statement takes it well
/// under a second; some large or odd files take it far longer.
inline constexpr std::chrono::seconds kLibofxDeadline{5};

/// How an OFX file is read: the deadline, the libofx step that runs in the child (tests put
/// their own in its place) and the question whether the user stopped the reading.
struct OfxReading {
  std::chrono::milliseconds deadline = kLibofxDeadline;
  /// Runs in the child: reads `bytes` and writes its records to `fd` (the format that
  /// OfxRecords reads), then ends the process.
  std::function<void(std::string_view bytes, int fd)> libofx;
  std::function<bool()> stopRequested;
};

/// The child's records, written by RunLibofx: per transaction its cheque number, reference
/// number, name, memo and FITID; per account its bank id and account number.
struct OfxRecords {
  std::vector<std::vector<std::string>> transactions;
  std::string bankId, accountNumber;
  bool accountSeen = false;
};
/// `out` as the records the child writes; fields are "<length>:<bytes>".
void PutOfxTransaction(std::string& out, const std::vector<std::string_view>& fields);
void PutOfxAccount(std::string& out, std::string_view bankId, std::string_view accountNumber);

/// The libofx step of the program: libofx reads the bytes (in the child's private temporary
/// directory) and its callbacks' records go to `fd`. Never returns.
[[noreturn]] void RunLibofx(std::string_view bytes, int fd);

/// Reads an OFX or QFX statement, the SGML form (1.x) and the XML form (2.x): per transaction
/// the posted date, the amount, the cheque number (CHECKNUM, else a REFNUM that is a number),
/// the name, memo and FITID; the ledger balance with its date; the account. The file's tags
/// are read first, in linear time, and give every date and amount as the bank wrote them and
/// refuse a damaged file; libofx then reads it in a child within the deadline. Where libofx
/// keeps fewer transactions than the file holds, fails or does not finish, the tags' reading
/// is the answer, and the statement's readerNote says so. Esc (stopRequested) stops it.
StatementRead ReadOfx(std::string_view bytes, const OfxReading& reading = {});

}  // namespace kavel
