// Arbitrary bytes as an account file, opened by the real start-up on the scripted terminal and
// read by every reading command: the record display and paging, G, F3's and F4's sums, the
// paged view and the graph. No crash, no sanitizer report, the file never changed, and the
// terminal is never given a byte that it would draw as a control character.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "account/account_record.h"
#include "account/runtime_error.h"
#include "app/program.h"
#include "console/cp437.h"
#include "console/scripted_terminal.h"
#include "console/terminal.h"
#include "core/clock.h"

namespace {

constexpr size_t kPasswordLengthOffset = 25;

// Checks every screen as it is handed over, as the real terminal would draw it.
class CheckingTerminal : public kavel::ScriptedTerminal {
 public:
  void Show(const kavel::ScreenBuffer& screen, int cursorColumn, int cursorRow) override {
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        if (kavel::Cp437ToUnicode(screen.At(column, row).ch) < 32) std::abort();
      }
    }
    if (cursorColumn < 1 || cursorColumn > 80 || cursorRow < 1 || cursorRow > 25) std::abort();
    ScriptedTerminal::Show(screen, cursorColumn, cursorRow);
  }
};

void Keys(CheckingTerminal& terminal) {
  using kavel::Key;
  namespace scan = kavel::scan;
  terminal.Type(" ");  // ends the title wait
  terminal.PressExtended(scan::kEnd);
  terminal.PressExtended(scan::kPgUp);
  terminal.PressExtended(scan::kPgDn);
  terminal.Type("G2\r+-");
  terminal.PressExtended(scan::kF3);
  terminal.PressExtended(scan::kF4);
  terminal.PressExtended(scan::kF10);
  terminal.Type("1\r   ");  // the view from entry 1, through its pauses
  terminal.PressExtended(scan::kF10);
  terminal.Type("0\r87\r ");  // the graph of 1987
  terminal.PressExtended(scan::kHome);
  terminal.Type("X");
}

std::vector<uint8_t> ReadAll(const char* name) {
  std::vector<uint8_t> bytes;
  const int fd = ::open(name, O_RDONLY);
  if (fd < 0) std::abort();
  uint8_t buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every run works in a directory of its own.
  char pattern[] = "/tmp/kavel-account-fuzz-XXXXXX";
  if (!::mkdtemp(pattern) || ::chdir(pattern) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses between the bytes as they are and the bytes under a header that
  // counts their whole slots, so the reading commands see many entries and not only the
  // stop for a count that does not fit.
  const bool counted = data[0] % 2 == 1;
  std::vector<uint8_t> file(data + 1, data + size);
  if (counted && file.size() >= 2) {
    const size_t entries = file.size() / kavel::RecordSize - (file.size() >= kavel::RecordSize);
    file[0] = static_cast<uint8_t>(entries);
    file[1] = static_cast<uint8_t>(entries >> 8);
  }
  // A protected account would take the keys as password attempts: the password prompt has
  // tests of its own, so the stored password is emptied here.
  if (file.size() > kPasswordLengthOffset) file[kPasswordLengthOffset] = 0;
  const int fd = ::open("KAVEL.DAT", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || (!file.empty() &&
                 ::write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size()))) {
    std::abort();
  }
  ::close(fd);

  CheckingTerminal terminal;
  Keys(terminal);
  kavel::FixedClock clock(kavel::CalendarDate{1987, 3, 5});
  try {
    kavel::RunProgram(terminal, clock, {});
  } catch (const kavel::RuntimeError&) {
    // A damaged file stops the program: what it must do.
  } catch (const kavel::ScriptExhausted&) {
    // A command was still asking; nothing more to read.
  }
  if (ReadAll("KAVEL.DAT") != file) std::abort();
  return 0;
}
