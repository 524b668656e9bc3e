#include "import/read_statement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "import/apply_import.h"
#include "import/csv_reader.h"
#include "import/ofx_reader.h"
#include "import/qif_reader.h"

namespace kavel {

StatementRead ReadStatement(std::string_view bytes) {
  if (bytes.empty()) return StatementError{0, "the file is empty"};
  if (bytes.find('\0') != std::string_view::npos) {
    return StatementError{0, "not a statement file (OFX, QIF or CSV)"};
  }
  StatementRead read = LooksLikeOfx(bytes)   ? ReadOfx(bytes)
                       : LooksLikeQif(bytes) ? ReadQif(bytes)
                                             : ReadCsv(bytes);
  if (const auto* statement = std::get_if<Statement>(&read)) {
    if (std::optional<StatementError> error = AmountBeyondTheRegister(*statement)) return *error;
  }
  return read;
}

StatementFile ReadStatementFile(const std::string& path) {
  const auto refused = [](std::string reason) { return StatementFile{"", std::move(reason)}; };
  const auto failure = [&](int error) { return refused(std::strerror(error)); };
  // Non-blocking, so a FIFO or a device named by mistake cannot hold the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return failure(errno);
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    return failure(error);
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    return refused("not a regular file");
  }
  if (static_cast<unsigned long long>(status.st_size) > kMaxStatementBytes) {
    ::close(fd);
    return refused("too large for a statement");
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return failure(error);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    if (bytes.size() > kMaxStatementBytes) {
      ::close(fd);
      return refused("too large for a statement");
    }
  }
  ::close(fd);
  return StatementFile{std::move(bytes), std::nullopt};
}

}  // namespace kavel
