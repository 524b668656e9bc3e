// A monkey at the keyboard: random keys, weighted toward command keys, single-key answers,
// numbers and Enter, on the scripted terminal over a small account. At every wait for a key the
// account file and the program state must be sound; X restarts the program on the same file.
// KAVEL_MONKEY_KEYS and KAVEL_MONKEY_SEED set the count and the seed; both are printed.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "account/runtime_error.h"
#include "app/command_loop.h"
#include "app/program.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/terminal.h"
#include "core/clock.h"
#include "core/printer.h"
#include "core/program_state.h"
#include "core/sort_type.h"
#include "support/account_fixture.h"

namespace kavel::testing {
namespace {

namespace fs = std::filesystem;

constexpr long kDefaultKeys = 100000;
constexpr unsigned kDefaultSeed = 15;

long EnvironmentNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text ? std::atol(text) : fallback;
}

struct MonkeyDone {};

/// Types random keys for as long as its budget lasts; before each key it lets `check` look
/// at the program. Polls see no key, so sorts and searches run to their end.
class MonkeyTerminal : public Terminal {
 public:
  MonkeyTerminal(unsigned seed, long keys) : random_(seed), keysLeft_(keys) {}

  long Typed() const { return typed_; }

  std::function<void()> check;

  void Show(const ScreenBuffer& screen, int cursorColumn, int cursorRow) override {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        ASSERT_GE(Cp437ToUnicode(screen.At(column, row).ch), U' ') << column << "," << row;
      }
    }
    ASSERT_TRUE(cursorColumn >= 1 && cursorColumn <= kScreenColumns + 1 && cursorRow >= 1 &&
                cursorRow <= kScreenRows + 1)
        << cursorColumn << "," << cursorRow;
    atCommandPrompt_ = cursorColumn == 3 && cursorRow == 20;
  }

  /// The program waits at the loop's own key prompt (a command's prompts leave the cursor
  /// behind their text).
  bool AtCommandPrompt() const { return atCommandPrompt_; }

  std::optional<Key> ReadKey(int timeoutMs) override {
    if (timeoutMs >= 0) {
      nowMs_ += timeoutMs;
      return std::nullopt;
    }
    if (check) check();
    if (keysLeft_-- <= 0) throw MonkeyDone();
    const Key key = NextKey();
    ++typed_;
    recent_.push_back(key);
    if (recent_.size() > 60) recent_.pop_front();
    return key;
  }
  void Sleep(int milliseconds) override { nowMs_ += milliseconds; }
  int64_t NowMs() override { return nowMs_; }

  /// The last keys typed, for a failure message.
  std::string Recent() const {
    std::string text;
    for (const Key& key : recent_) {
      if (key.ch == 0) {
        text += "<" + std::to_string(key.scan) + ">";
      } else if (key.ch < 32 || key.ch > 126) {
        text += "\\" + std::to_string(key.ch);
      } else {
        text += static_cast<char>(key.ch);
      }
    }
    return text;
  }

 private:
  Key NextKey() {
    static constexpr std::string_view kCommands = "ABCDGHIMRUV+-";
    static constexpr uint8_t kExtendedCommands[] = {
        scan::kF1,   scan::kF2,  scan::kF3,   scan::kF4,  scan::kF5,   scan::kF6,
        scan::kF7,   scan::kF8,  scan::kF9,   scan::kF10, scan::kAltP, scan::kAltS,
        scan::kHome, scan::kEnd, scan::kPgUp, scan::kPgDn};
    static constexpr std::string_view kAnswers = "YNQSFCDWyn0123456789.-/ ";
    static constexpr uint8_t kOtherExtended[] = {scan::kUp,    scan::kDown, scan::kLeft,
                                                 scan::kRight, scan::kIns,  scan::kDel};
    const int roll = Pick(1000);
    if (roll < 220) return Key::Char(kCommands[Pick(kCommands.size())]);
    if (roll < 400) return Key::Extended(kExtendedCommands[Pick(std::size(kExtendedCommands))]);
    if (roll < 640) return Key::Char(key_code::kEnter);
    if (roll < 880) return Key::Char(kAnswers[Pick(kAnswers.size())]);
    if (roll < 940) return Key::Char(static_cast<uint8_t>(32 + Pick(95)));
    if (roll < 960) return Key::Char(key_code::kEscape);
    if (roll < 975) return Key::Char(key_code::kBackspace);
    if (roll < 990) return Key::Extended(kOtherExtended[Pick(std::size(kOtherExtended))]);
    if (roll < 995) return Key::Char(static_cast<uint8_t>(128 + Pick(128)));
    return Key::Char('X');
  }
  int Pick(size_t n) { return static_cast<int>(random_() % n); }

  std::mt19937 random_;
  long keysLeft_;
  long typed_ = 0;
  bool atCommandPrompt_ = false;
  int64_t nowMs_ = 0;
  std::deque<Key> recent_;
};

// The open account file's invariants at every wait for a key, read again whenever the file
// changed; the state's at the loop's own key prompt. Inside a command the state may be half
// switched: F7 reads another account's header before it asks for that account's password.
class SoundnessCheck {
 public:
  void operator()(const ProgramState& state, bool atCommandPrompt) {
    const std::string& name = state.DataFile.Name();
    ASSERT_FALSE(name.empty());
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0) << name;
    const auto version =
        std::make_tuple(name, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    if (version != checked_) {
      checked_ = version;
      ASSERT_EQ(st.st_size % RecordSize, 0) << name << " holds a partial slot";
      const std::vector<AccountRecord> slots = ReadAccountFile(name);
      ASSERT_FALSE(slots.empty()) << name << " has no header";
      const AccountRecord& header = slots[0];
      entryCount_ = header.EntryCount();
      ASSERT_EQ(entryCount_ + 1, static_cast<int>(slots.size())) << name;
      ASSERT_FALSE(SortTypeNameOf(header.SortType()).empty()) << "a sort code outside 0-6";
    }
    if (!atCommandPrompt) return;
    ASSERT_EQ(state.RecordCount, entryCount_) << name;
    if (state.RecordCount > 0) {
      ASSERT_GE(state.CurrentRecord, 1);
      ASSERT_LE(state.CurrentRecord, state.RecordCount);
    } else {
      ASSERT_TRUE(state.CurrentRecord == 0 || state.CurrentRecord == 1) << state.CurrentRecord;
    }
  }

 private:
  std::tuple<std::string, ino_t, off_t, time_t, long> checked_;
  int entryCount_ = 0;
};

class MonkeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    // Memory-backed when the system has it: the monkey's many syncs then cost nothing.
    const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    std::string pattern = (base / "kavel-monkey-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    fs::current_path(directory_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(directory_);
  }
  fs::path directory_, previous_;
};

TEST_F(MonkeyTest, RandomKeysLeaveTheAccountSound) {
  const long keys = EnvironmentNumber("KAVEL_MONKEY_KEYS", kDefaultKeys);
  const auto seed = static_cast<unsigned>(EnvironmentNumber("KAVEL_MONKEY_SEED", kDefaultSeed));
  std::printf("monkey: %ld keys, seed %u\n", keys, seed);
  WriteAccountFile("KAVEL.DAT",
                   {Cheque(101, "03/01/87", 30, "Rent"), Deposit("03/02/87", 100, "Pay", true),
                    Withdrawal("03/03/87", 9.5), Cheque(102, "02/27/87", 12.25, "Food"),
                    Cheque(104, "12/31/86", 7)},
                   {.nextCheckNo = 105});

  MonkeyTerminal terminal(seed, keys);
  FixedClock clock(CalendarDate{1987, 3, 5});
  RecordingPrinter printer;
  SoundnessCheck soundness;
  int runs = 0;
  try {
    for (;; ++runs) {
      Console console(terminal);
      ProgramState state(console, clock, SystemFileSystem());
      state.printer = &printer;
      terminal.check = [&] {
        if (state.DataFile.IsOpen()) soundness(state, terminal.AtCommandPrompt());
        if (::testing::Test::HasFatalFailure()) throw MonkeyDone();
      };
      // Start-up without the title wait and the password, which the monkey cannot know.
      state.console.SetTextMode80x25();
      OpenAccountAtStartUp(state);
      CommandLoop(state);
      terminal.check = nullptr;
      printer.SetReady(runs % 2 == 0);
    }
  } catch (const MonkeyDone&) {
  } catch (const RuntimeError& error) {
    ADD_FAILURE() << "Runtime error " << error.code() << ": " << error.what();
  }
  std::printf("monkey: %d restarts after X\n", runs);
  if (::testing::Test::HasFailure()) {
    ADD_FAILURE() << "seed " << seed << ", after " << terminal.Typed()
                  << " keys; the last ones: " << terminal.Recent();
  }
}

}  // namespace
}  // namespace kavel::testing
