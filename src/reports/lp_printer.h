#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/printer.h"

namespace kavel {

/// The system's print command: the listing, turned into UTF-8 with its CR LF line ends kept,
/// is piped to `lp -s` part by part as it is made, the command started directly (no shell)
/// with nothing but those fixed arguments. The command's own output goes nowhere, so it never
/// disturbs the screen. A job's Finish is false when the command does not take the whole
/// listing or fails.
class LpPrinter : public Printer {
 public:
  /// `program` is looked up on PATH when it holds no "/".
  explicit LpPrinter(std::string program = "lp") : program_(std::move(program)) {}

  /// None when the command cannot be started.
  std::unique_ptr<PrintJob> Start() override;

 private:
  std::string program_;
};

}  // namespace kavel
