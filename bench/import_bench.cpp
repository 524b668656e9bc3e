// Importing a 5,000-line statement into the largest account (32,767 entries): the matcher's
// plan alone, and the plan with its apply (the new slots and the atomic commit of the file),
// also from the statement's CSV text on, with the statement memory read and written; and the
// same statement matched again against the identities its first import remembered. Every
// line finds an entry, half by cheque number, half by amount and date, so the account stays
// within its 32,767 entries.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "account/account_file.h"
#include "bench/bench_support.h"
#include "core/entry_cents.h"
#include "core/money_text.h"
#include "import/apply_import.h"
#include "import/csv_reader.h"
#include "import/import_plan.h"
#include "import/line_identity.h"
#include "import/remembered_lines.h"
#include "import/statement_match.h"

namespace {

using kavel::AccountRecord;
using kavel::StatementLine;

constexpr int kEntries = 32767;
constexpr int kLines = 5000;

double AmountOf(int i) { return (i * 37 % 2000) + 0.25 * (i % 4); }

std::vector<AccountRecord> AccountSlots() {
  std::vector<AccountRecord> slots(1);
  slots[0].SetEntryCount(kEntries);
  slots[0].SetLastUpdated("03/05/87");
  for (const AccountRecord& entry : kavel::bench::MixedEntries(kEntries, AmountOf, "Groceries")) {
    slots.push_back(entry);
  }
  return slots;
}

// Lines for entries spread over the account: cheques by number (posted three days later),
// the others by amount, a day off.
std::vector<StatementLine> StatementLines(const std::vector<AccountRecord>& slots) {
  std::vector<StatementLine> lines;
  for (int n = 0; n < kLines; ++n) {
    const int record = 1 + n * (kEntries / kLines);
    const AccountRecord& entry = slots[record];
    StatementLine line;
    line.cents = *kavel::SignedCents(entry);
    std::string date = entry.Date();
    const bool cheque = entry.CategoryView() == kavel::kCategoryCheck;
    const int offset = cheque ? 3 : 1;
    int day = (date[3] - '0') * 10 + (date[4] - '0');
    day = day > 25 ? day - offset : day + offset;
    date[3] = static_cast<char>('0' + day / 10);
    date[4] = static_cast<char>('0' + day % 10);
    line.date = date;
    if (cheque) line.chequeNo = entry.CheckNo();
    line.name = "Statement line";
    lines.push_back(line);
  }
  return lines;
}

std::string CsvText(const std::vector<StatementLine>& lines) {
  std::string text = "Date,Description,Amount,Check Number\r\n";
  for (const StatementLine& line : lines) {
    text += line.date + ",\"" + line.name + "\"," + kavel::DecimalCents(line.cents) + "," +
            (line.chequeNo ? std::to_string(*line.chequeNo) : "") + "\r\n";
  }
  return text;
}

void BM_PlanImport(benchmark::State& state) {
  const std::vector<AccountRecord> slots = AccountSlots();
  const std::vector<StatementLine> lines = StatementLines(slots);
  for (auto _ : state) {
    const kavel::ImportPlan plan = kavel::PlanImport(std::span(slots).subspan(1), lines);
    benchmark::DoNotOptimize(plan.lines.data());
    if (plan.added != 0) state.SkipWithError("a line found no entry");
  }
}
BENCHMARK(BM_PlanImport)->Unit(benchmark::kMillisecond);

kavel::Statement CsvStatement(const std::vector<StatementLine>& lines) {
  kavel::Statement statement;
  statement.readerKind = "csv";
  statement.lines = lines;
  return statement;
}

// The same statement a second time: every line is bound to its entry by its identity.
void BM_MatchAgainWithIdentities(benchmark::State& state) {
  const std::vector<AccountRecord> original = AccountSlots();
  const kavel::Statement statement = CsvStatement(StatementLines(original));
  const kavel::StatementMatch first =
      kavel::MatchStatement(std::span(original).subspan(1), statement, {});
  const std::vector<AccountRecord> slots =
      kavel::ImportedSlots(original, first.statement().lines, first.plan, "03/05/87");
  const kavel::StatementMemory memory =
      kavel::RememberedAfter({}, slots, first.identities, first.plan);
  for (auto _ : state) {
    const kavel::StatementMatch match =
        kavel::MatchStatement(std::span(slots).subspan(1), statement, memory);
    benchmark::DoNotOptimize(match.plan.lines.data());
    if (match.plan.alreadyVerified != kLines) state.SkipWithError("a line was not found again");
  }
}
BENCHMARK(BM_MatchAgainWithIdentities)->Unit(benchmark::kMillisecond);

// range(0) = 1: from the CSV text on. The statement memory is read, and written after the
// account's commit, as the import does.
void BM_PlanAndApply(benchmark::State& state) {
  kavel::bench::ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  const std::vector<AccountRecord> original = AccountSlots();
  const std::vector<StatementLine> statement = StatementLines(original);
  const std::string csv = CsvText(statement);
  const std::vector<AccountRecord> entries(original.begin() + 1, original.end());
  kavel::AccountFile file(kavel::SystemFileSystem());
  for (auto _ : state) {
    state.PauseTiming();
    kavel::bench::WriteAccountFile("KAVEL.DAT", original.front(), entries);
    std::remove("KAVEL.STM");
    file.Open("KAVEL.DAT");
    state.ResumeTiming();
    kavel::Statement read = CsvStatement(statement);
    if (state.range(0) == 1) read = std::get<kavel::Statement>(kavel::ReadCsv(csv));
    std::vector<AccountRecord> slots;
    slots.reserve(kEntries + 1);
    for (int i = 0; i <= kEntries; ++i) slots.push_back(file.ReadSlot(i));
    const kavel::StatementMemory memory = kavel::ReadStatementMemory(file.Files(), file.Name());
    const kavel::StatementMatch match =
        kavel::MatchStatement(std::span(slots).subspan(1), read, memory);
    bool memoryWritten = false;
    kavel::CommitImport(file, slots, match, memory, "03/05/87", memoryWritten);
    if (!memoryWritten) state.SkipWithError("the statement memory was not written");
  }
}
BENCHMARK(BM_PlanAndApply)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
