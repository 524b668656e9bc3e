#pragma once

#include <string>
#include <vector>

namespace kavel {

/// Where the listing goes when the user picks the printer.
class Printer {
 public:
  virtual ~Printer() = default;
  /// Hands over a whole listing (code page 437, CR LF line ends). False when no printer
  /// could take it.
  virtual bool Print(const std::string& cp437Text) = 0;
};

/// The printer of the tests: keeps every listing it is given, or refuses when not ready.
class RecordingPrinter : public Printer {
 public:
  bool Print(const std::string& cp437Text) override {
    if (!ready_) return false;
    printed_.push_back(cp437Text);
    return true;
  }
  void SetReady(bool ready) { ready_ = ready; }
  const std::vector<std::string>& Printed() const { return printed_; }

 private:
  bool ready_ = true;
  std::vector<std::string> printed_;
};

}  // namespace kavel
