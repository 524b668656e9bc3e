/*
 * Loads a statement file within a size limit and hands its bytes to the reader that fits their
 * content, not the file's name.
 */
#include "import/read_statement.h"

#include <cstring>

#include "account/whole_file.h"
#include "import/apply_import.h"
#include "import/csv_reader.h"
#include "import/ofx_reader.h"
#include "import/qif_reader.h"

namespace kavel {

// CSV has no signature to test for, so it comes last and takes whatever the other two do not
// recognise. The register's limit on amounts is checked afterwards, once for all three forms.
StatementRead ReadStatement(std::string_view bytes, const OfxReading& ofx) {
  if (bytes.empty()) return StatementError{0, "the file is empty"};
  if (bytes.find('\0') != std::string_view::npos) {
    return StatementError{0, "not a statement file (OFX, QIF or CSV)"};
  }
  StatementRead read = LooksLikeOfx(bytes)   ? ReadOfx(bytes, ofx)
                       : LooksLikeQif(bytes) ? ReadQif(bytes)
                                             : ReadCsv(bytes);
  if (const auto* statement = std::get_if<Statement>(&read)) {
    if (std::optional<StatementError> error = AmountBeyondTheRegister(*statement)) return *error;
  }
  return read;
}

StatementFile ReadStatementFile(FileSystem& files, const std::string& path) {
  WholeFile file = ReadWholeFile(files, path, kMaxStatementBytes);
  switch (file.problem) {
    case WholeFile::Problem::kNone:
      return {std::move(file.bytes), std::nullopt};
    case WholeFile::Problem::kSystem:
      // The text is copied into the result at once, as strerror's buffer may be overwritten by a
      // later call.
      return {"", std::strerror(file.error)};
    case WholeFile::Problem::kNotRegular:
      return {"", "not a regular file"};
    case WholeFile::Problem::kTooLarge:
      break;
  }
  return {"", "too large for a statement"};
}

}  // namespace kavel
