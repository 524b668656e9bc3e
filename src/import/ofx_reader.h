#pragma once

#include <string_view>

#include "import/statement.h"

namespace kavel {

/// Whether `bytes` are an OFX or QFX file: the SGML form's "OFXHEADER:" header, the XML form's
/// "<?OFX" processing instruction, or an <OFX> element near the start.
bool LooksLikeOfx(std::string_view bytes);

/// Reads an OFX or QFX statement, the SGML form (1.x) and the XML form (2.x), through libofx:
/// per transaction the posted date, the amount, the cheque number (CHECKNUM, else a REFNUM
/// that is a number), the name, memo and FITID; and the ledger balance with its date.
/// libofx runs in a child process with its output sent nowhere, so nothing it prints reaches
/// the terminal and nothing it does to a damaged file can stop the program.
StatementRead ReadOfx(std::string_view bytes);

}  // namespace kavel
