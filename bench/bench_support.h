#pragma once

#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "account/account_record.h"
#include "account/real48.h"
#include "console/console.h"
#include "console/scripted_terminal.h"
#include "core/clock.h"
#include "core/program_state.h"

namespace kavel::bench {

/// A temporary directory that is the current one while it lives.
class ScratchDirectory {
 public:
  ScratchDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavel-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
    if (!path_.empty()) std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(previous_);
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  bool ok() const { return !path_.empty(); }

 private:
  std::filesystem::path previous_, path_;
};

/// Cheques numbered 1..count, in slot order.
inline std::vector<AccountRecord> Cheques(int count) {
  std::vector<AccountRecord> entries;
  AccountRecord entry;
  entry.SetCategory(kCategoryCheck);
  entry.SetDate("03/05/87");
  entry.SetMemo("Groceries");
  for (int i = 1; i <= count; ++i) {
    entry.SetSeqNo(static_cast<int16_t>(i));
    entry.SetCheckNo(static_cast<int16_t>(i));
    entries.push_back(entry);
  }
  return entries;
}

/// Entry i of `count`: a deposit, a cheque or a withdrawal in turn, spread over the months of
/// 1986 and 1987, with the amount `amountOf(i)` and `memo`; every other one verified.
inline std::vector<AccountRecord> MixedEntries(int count, double (*amountOf)(int),
                                               std::string_view memo) {
  std::vector<AccountRecord> entries;
  entries.reserve(count);
  for (int i = 1; i <= count; ++i) {
    AccountRecord entry;
    entry.SetSeqNo(static_cast<int16_t>(i));
    const int kind = i % 3;
    entry.SetCategory(kind == 0   ? kCategoryDeposit
                      : kind == 1 ? kCategoryCheck
                                  : kCategoryWithdrawal);
    entry.SetCheckNo(static_cast<int16_t>(kind == 0 ? -1 : kind == 1 ? i : 0));
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", i % 12 + 1, i % 28 + 1, 86 + i % 2);
    entry.SetDate(date);
    entry.SetAmount(*Real48::FromDouble(amountOf(i)));
    entry.SetMemo(memo);
    entry.SetVerified(i % 2 == 0);
    entries.push_back(entry);
  }
  return entries;
}

/// Writes an account file in one go (no durable slot writes: this is setup, not measured).
inline void WriteAccountFile(const std::string& path, const AccountRecord& header,
                             const std::vector<AccountRecord>& entries) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(header.bytes().data()), RecordSize);
  for (const AccountRecord& entry : entries) {
    out.write(reinterpret_cast<const char*>(entry.bytes().data()), RecordSize);
  }
}

/// Makes KAVEL.DAT an account of cheques numbered 1..entries and opens it in `program`, as
/// start-up would have left it.
inline void OpenChequeAccount(ProgramState& program, int entries) {
  AccountRecord header;
  header.SetLastUpdated("03/05/87");
  header.SetNextCheckNo(static_cast<int16_t>(entries + 1));
  header.SetEntryCount(static_cast<int16_t>(entries));
  WriteAccountFile("KAVEL.DAT", header, Cheques(entries));
  program.DataFileName = "KAVEL.DAT";
  program.BackupFileName = "KAVEL.BKP";
  program.DataFile.Open("KAVEL.DAT");
  program.RecordCount = static_cast<int16_t>(entries);
  program.TodayDate = "03/05/87";
}

/// A program state on a scripted terminal, today 03/05/87.
struct BenchProgram {
  ScriptedTerminal terminal;
  Console console{terminal};
  FixedClock clock{{1987, 3, 5}};
  ProgramState program{console, clock, SystemFileSystem()};
};

/// A terminal that costs what a real one costs to poll: the real clock, and every poll a
/// poll() of an input that stays empty. The keys of prompts come from a script and are taken
/// only by blocking reads.
class PollingTerminal : public Terminal {
 public:
  PollingTerminal() {
    if (::pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
  }
  ~PollingTerminal() override {
    for (int fd : fds_) {
      if (fd >= 0) ::close(fd);
    }
  }
  PollingTerminal(const PollingTerminal&) = delete;
  PollingTerminal& operator=(const PollingTerminal&) = delete;

  void Type(std::string_view keys) {
    for (char c : keys) keys_.push_back(Key::Char(static_cast<uint8_t>(c)));
  }
  void Show(const ScreenBuffer& screen, int, int) override { shown_ = screen; }
  std::optional<Key> ReadKey(int timeoutMs) override {
    if (timeoutMs >= 0) {
      pollfd input{fds_[0], POLLIN, 0};
      ::poll(&input, 1, timeoutMs);
      return std::nullopt;
    }
    if (keys_.empty()) throw ScriptExhausted();
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void Sleep(int) override {}
  int64_t NowMs() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  const ScreenBuffer& Shown() const { return shown_; }

 private:
  int fds_[2];
  std::deque<Key> keys_;
  ScreenBuffer shown_;
};

/// A program state on a polling terminal, today 03/05/87.
struct PollingProgram {
  PollingTerminal terminal;
  Console console{terminal};
  FixedClock clock{{1987, 3, 5}};
  ProgramState program{console, clock, SystemFileSystem()};
};

}  // namespace kavel::bench
