// Arbitrary bytes as a CSV, QIF or OFX bank statement (the first byte chooses; OFX by its tags
// alone or through libofx's child), read as the import reads them and matched to a small
// account, then imported. No crash, no sanitizer report, no input read for longer than its
// time limit; every line gets one outcome, no entry is taken by two lines, the import appends
// exactly the new lines, and importing the same statement again into the result changes
// nothing.

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "account/account_record.h"
#include "account/real48.h"
#include "import/apply_import.h"
#include "import/csv_reader.h"
#include "import/import_plan.h"
#include "import/ofx_reader.h"
#include "import/qif_reader.h"

namespace {

using kavel::AccountRecord;
using kavel::LineOutcome;

AccountRecord Entry(std::string_view category, int16_t checkNo, std::string_view date,
                    double amount, bool verified) {
  AccountRecord entry;
  entry.SetCategory(category);
  entry.SetCheckNo(checkNo);
  entry.SetDate(date);
  entry.SetAmount(*kavel::Real48::FromDouble(amount));
  entry.SetMemo("entry");
  entry.SetVerified(verified);
  return entry;
}

// A header and entries of every kind, some verified, two of one amount on near dates.
std::vector<AccountRecord> Account() {
  std::vector<AccountRecord> slots = {
      AccountRecord(),
      Entry("CHECK", 101, "03/01/87", 12.5, false),
      Entry("CHECK", 102, "03/02/87", 40, true),
      Entry(" DEP ", -1, "03/02/87", 100, false),
      Entry(" W/D ", 0, "03/03/87", 20, false),
      Entry(" W/D ", 0, "03/05/87", 20, false),
      Entry("CHECK", 103, "12/31/99", 1, false),
  };
  slots[0].SetEntryCount(static_cast<int16_t>(slots.size() - 1));
  slots[0].SetLastUpdated("03/01/87");
  slots[0].SetNextCheckNo(104);
  return slots;
}

// Each line has an outcome, and no entry of the account answers two lines.
void CheckPlan(const kavel::ImportPlan& plan, size_t lineCount, int entryCount) {
  if (plan.lines.size() != lineCount) std::abort();
  std::set<int> taken;
  int added = 0;
  for (const kavel::PlannedLine& line : plan.lines) {
    if (line.outcome == LineOutcome::kNew) {
      ++added;
      if (line.record != entryCount + added) std::abort();
      continue;
    }
    if (line.record < 1 || line.record > entryCount) std::abort();
    if (!taken.insert(line.record).second) std::abort();
  }
  if (added != plan.added) std::abort();
}

// libofx's deadline here; the time limit of one input is that and a second.
constexpr auto kLibofxDeadline = std::chrono::seconds(1);
constexpr auto kTimeLimit = kLibofxDeadline + std::chrono::seconds(1);

kavel::StatementRead Read(uint8_t choice, std::string_view bytes) {
  switch (choice % 4) {
    case 0:
      return kavel::ReadCsv(bytes);
    case 1:
      return kavel::ReadQif(bytes);
    case 2: {
      kavel::OfxReading tagsOnly;
      tagsOnly.libofx = [](std::string_view, int) { ::_exit(0); };
      return kavel::ReadOfx(bytes, tagsOnly);
    }
    default: {
      kavel::OfxReading reading;
      reading.deadline = kLibofxDeadline;
      return kavel::ReadOfx(bytes, reading);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto start = std::chrono::steady_clock::now();
  const kavel::StatementRead read = Read(data[0], bytes);
  if (std::chrono::steady_clock::now() - start > kTimeLimit) std::abort();
  const auto* statement = std::get_if<kavel::Statement>(&read);
  if (!statement || kavel::AmountBeyondTheRegister(*statement)) return 0;

  const std::vector<AccountRecord> slots = Account();
  const int entryCount = static_cast<int>(slots.size()) - 1;
  const std::span<const kavel::StatementLine> lines = statement->lines;
  const kavel::ImportPlan plan = kavel::PlanImport(std::span(slots).subspan(1), lines);
  CheckPlan(plan, lines.size(), entryCount);
  if (kavel::ImportRefusal(entryCount, plan)) return 0;

  const std::vector<AccountRecord> imported = kavel::ImportedSlots(slots, lines, plan, "03/06/87");
  if (imported.size() != slots.size() + static_cast<size_t>(plan.added)) std::abort();
  if (imported.front().EntryCount() != entryCount + plan.added) std::abort();

  const kavel::ImportPlan again = kavel::PlanImport(std::span(imported).subspan(1), lines);
  CheckPlan(again, lines.size(), entryCount + plan.added);
  if (!kavel::ChangesNothing(again)) std::abort();
  return 0;
}
