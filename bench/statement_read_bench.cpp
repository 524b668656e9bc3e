// Reading statements: the OFX tag reader's time on 1, 2, 4 and 8 MB of each kind of content
// (it must grow in proportion to the size, whatever the file holds), and the peak memory of
// each reader on a 64 MB file, the largest a statement may be (it must stay within a few
// times the file's size, CSV of blank lines and of commas included).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <variant>

#include "import/csv_reader.h"
#include "import/ofx_reader.h"
#include "import/ofx_tag_reader.h"
#include "import/qif_reader.h"

namespace {

constexpr size_t kMegabyte = 1 << 20;

const std::string kOfxStart =
    "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>"
    "<BANKACCTFROM><BANKID>1<ACCTID>2</BANKACCTFROM><BANKTRANLIST>\n";
const std::string kOfxEnd = "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";

// `unit` repeated to `size` bytes, between `start` and `end`.
std::string Repeated(const std::string& start, const std::string& unit, const std::string& end,
                     size_t size) {
  std::string text = start;
  text.reserve(size + start.size() + end.size() + unit.size());
  while (text.size() < size) text += unit;
  return text + end;
}

const std::string kTransaction =
    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261203<TRNAMT>-12.34<FITID>F12345<NAME>Corner shop"
    "<MEMO>Card purchase</STMTTRN>\n";

// Each kind is read to its end: its transactions are long enough that 8 MB holds fewer than
// an account can take.
std::string OfxOf(int kind, size_t size) {
  const std::string text(300, 'x');
  switch (kind) {
    case 0:  // a valid statement
      return Repeated(kOfxStart, kTransaction + "<!--" + text + "-->\n", kOfxEnd, size);
    case 1:  // transactions never closed: each closing tag looked for in vain
      return Repeated(kOfxStart, "<STMTTRN><DTPOSTED>20261203<TRNAMT>1<NAME>" + text + "\n",
                      kOfxEnd, size);
    case 2:  // openings of tags that never end
      return Repeated(kOfxStart, "<STMTTRN<NAME", kOfxEnd, size);
    case 3:  // aggregates opened and closed without end, in one transaction
      return Repeated(kOfxStart + "<STMTTRN>", "<PAYEE><NAME>a</PAYEE></BAL></CURRENCY>", kOfxEnd,
                      size);
    default: {  // bytes of tag syntax in no order
      std::string noise = kOfxStart + "<STMTTRN>";
      uint32_t seed = 1;
      while (noise.size() < size) {
        seed = seed * 1103515245 + 12345;
        noise += "<</>>AB \n&"[(seed >> 16) % 10];
      }
      return noise + kOfxEnd;
    }
  }
}

void BM_OfxTagReader(benchmark::State& state) {
  const std::string file = OfxOf(static_cast<int>(state.range(0)), state.range(1) * kMegabyte);
  for (auto _ : state) benchmark::DoNotOptimize(kavel::ReadOfxTags(file));
  state.SetComplexityN(static_cast<int64_t>(file.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_OfxTagReader)
    ->ArgNames({"kind", "MB"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 2, 4, 8}})
    ->Unit(benchmark::kMillisecond);

// The peak memory of one read of `file` by `reader`, in a process of its own so that nothing
// else counts: the process's largest resident size, the file itself included.
template <typename Read>
double PeakMegabytes(const std::string& file, Read reader) {
  const pid_t child = ::fork();
  if (child == 0) {
    benchmark::DoNotOptimize(reader(file));
    ::_exit(0);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::string StatementOf(int kind) {
  const size_t size = 64 * kMegabyte - 4096;
  switch (kind) {
    case 0:  // CSV of blank lines
      return Repeated("Date,Amount\n", "\n", "", size);
    case 1:  // CSV of commas
      return Repeated("Date,Amount\n", ",", "", size);
    case 2:  // CSV of short rows
      return Repeated("Date,Amount,Memo\n", "12/03/26,-1.25,Shop\n", "", size);
    case 3:  // QIF of blank lines
      return Repeated("!Type:Bank\n", "\n", "", size);
    case 4:  // QIF of short transactions
      return Repeated("!Type:Bank\n", "D12/03/26\nT-1.25\nPShop\n^\n", "", size);
    case 5:  // OFX of transactions
      return Repeated(kOfxStart, kTransaction, kOfxEnd, size);
    case 6:  // OFX of line ends
      return Repeated(kOfxStart, "\n", kOfxEnd, size);
    default:  // CSV of one quote never closed: a single field to the end
      return Repeated("Date,Amount\n\"", "x", "", size);
  }
}

void BM_ReaderPeakMemory64MB(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const std::string file = StatementOf(kind);
  kavel::OfxReading tagsOnly;  // libofx's own memory is its child's
  tagsOnly.libofx = [](std::string_view, int) { ::_exit(0); };
  double peak = 0;
  for (auto _ : state) {
    peak = kind <= 2 || kind == 7 ? PeakMegabytes(file, kavel::ReadCsv)
           : kind <= 4            ? PeakMegabytes(file, kavel::ReadQif)
                                  : PeakMegabytes(file, [&](std::string_view bytes) {
                           return kavel::ReadOfx(bytes, tagsOnly);
                         });
  }
  state.counters["peak_MB"] = peak;
  state.counters["file_MB"] = static_cast<double>(file.size()) / kMegabyte;
}
BENCHMARK(BM_ReaderPeakMemory64MB)
    ->ArgName("kind")
    ->DenseRange(0, 7)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
