// Bytes the real terminal sends for a repaint of the main screen and for one record's change,
// with TERM=xterm-256color, written to a temporary file instead of a terminal.

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/curses/curses_terminal.h"
#include "core/screen_images.h"

namespace kavel {
namespace {

void Put(ScreenBuffer& screen, int column, int row, std::string_view utf8, uint8_t attr) {
  for (char byte : Cp437(utf8)) {
    if (column > kScreenColumns) break;
    screen.At(column++, row) = Cell{static_cast<uint8_t>(byte), attr};
  }
}

/// The main screen with an account's fields filled in and one entry shown.
ScreenBuffer MainScreen(int recordNo, std::string_view entryLine, std::string_view category) {
  ScreenBuffer screen = MainScreenImage();
  Put(screen, 8, 16, "KAVEL.DAT    ", 0x02);
  Put(screen, 40, 16, "1287", 0x02);
  Put(screen, 72, 16, "03/05/87", 0x02);
  Put(screen, 68, 14, "Date", 0x0F);
  Put(screen, 8, 4, std::to_string(recordNo) + "    ", 0x0F);
  Put(screen, 40, 4, std::string(category) + std::string(11 - category.size(), ' '), 0x0F);
  Put(screen, 72, 4, "YES", 0x0F);
  Put(screen, 2, 7, entryLine, 0x0F);
  return screen;
}

/// A CursesTerminal writing to a temporary file; counts what it writes.
class CountedTerminal {
 public:
  CountedTerminal()
      : output_(std::tmpfile(), &std::fclose),
        input_(std::fopen("/dev/null", "r"), &std::fclose),
        terminal_(std::make_unique<CursesTerminal>(output_.get(), input_.get(), "xterm-256color")) {
  }

  /// Bytes written since the last call; the file is emptied so it stays small.
  int64_t TakeWritten() {
    std::fflush(output_.get());
    int fd = fileno(output_.get());
    struct stat status {};
    fstat(fd, &status);
    if (ftruncate(fd, 0) != 0) return -1;
    lseek(fd, 0, SEEK_SET);
    return status.st_size;
  }

  CursesTerminal& terminal() { return *terminal_; }

 private:
  std::unique_ptr<FILE, int (*)(FILE*)> output_;
  std::unique_ptr<FILE, int (*)(FILE*)> input_;
  std::unique_ptr<CursesTerminal> terminal_;
};

constexpr std::string_view kFirstEntry =
    " 1041   03/05/87     125.50    Hardware store: paint, brushes          ";
constexpr std::string_view kSecondEntry =
    " 1042   03/09/87      42.17    Electric company                        ";

// A blank screen, then the whole main screen: what switching to it from a cleared screen costs.
void BM_MainScreenRepaint(benchmark::State& state) {
  CountedTerminal counted;
  ScreenBuffer blank;
  ScreenBuffer main = MainScreen(57, kFirstEntry, "CHECK");
  int64_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    counted.terminal().Show(blank, 3, 20);
    counted.TakeWritten();
    state.ResumeTiming();
    counted.terminal().Show(main, 3, 20);
    bytes += counted.TakeWritten();
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainScreenRepaint);

// Paging from one entry to the next: rows 4 and 7 change.
void BM_RecordChange(benchmark::State& state) {
  CountedTerminal counted;
  const ScreenBuffer screens[] = {MainScreen(57, kFirstEntry, "CHECK"),
                                  MainScreen(58, kSecondEntry, "WITHDRAWAL")};
  counted.terminal().Show(screens[0], 3, 20);
  counted.TakeWritten();
  int64_t bytes = 0;
  int next = 1;
  for (auto _ : state) {
    counted.terminal().Show(screens[next], 3, 20);
    bytes += counted.TakeWritten();
    next = 1 - next;
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RecordChange);

// Showing the same screen again, as the console does before each key read.
void BM_Unchanged(benchmark::State& state) {
  CountedTerminal counted;
  ScreenBuffer main = MainScreen(57, kFirstEntry, "CHECK");
  counted.terminal().Show(main, 3, 20);
  counted.TakeWritten();
  int64_t bytes = 0;
  for (auto _ : state) {
    counted.terminal().Show(main, 3, 20);
    bytes += counted.TakeWritten();
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Unchanged);

}  // namespace
}  // namespace kavel

BENCHMARK_MAIN();
