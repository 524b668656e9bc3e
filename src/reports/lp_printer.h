#pragma once

#include <string>
#include <utility>

#include "core/printer.h"

namespace kavel {

/// The system's print command: the listing, turned into UTF-8 with its CR LF line ends kept,
/// is piped to `lp -s`, started directly (no shell) with nothing but those fixed arguments.
/// The command's own output goes nowhere, so it never disturbs the screen.
class LpPrinter : public Printer {
 public:
  /// `program` is looked up on PATH when it holds no "/".
  explicit LpPrinter(std::string program = "lp") : program_(std::move(program)) {}

  /// False when the command cannot be started, does not take the whole listing, or fails.
  bool Print(const std::string& cp437Text) override;

 private:
  std::string program_;
};

}  // namespace kavel
