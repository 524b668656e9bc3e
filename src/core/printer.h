#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavel {

/// One listing on its way to the printer. Dropped before Finish, it is cancelled: the printer
/// gets none of it.
class PrintJob {
 public:
  virtual ~PrintJob() = default;
  /// The next part of the listing (code page 437, CR LF line ends); a part may end anywhere.
  virtual void Write(std::string_view cp437Text) = 0;
  /// Ends the listing. False when the printer did not take all of it.
  virtual bool Finish() = 0;
};

/// Where the listing goes when the user picks the printer.
class Printer {
 public:
  virtual ~Printer() = default;
  /// A new listing, or none when no printer can be reached.
  virtual std::unique_ptr<PrintJob> Start() = 0;
};

/// The printer of the tests: keeps every listing it is given whole, or refuses when not ready.
class RecordingPrinter : public Printer {
 public:
  std::unique_ptr<PrintJob> Start() override {
    if (!ready_) return nullptr;
    return std::make_unique<Job>(printed_);
  }
  void SetReady(bool ready) { ready_ = ready; }
  const std::vector<std::string>& Printed() const { return printed_; }

 private:
  class Job : public PrintJob {
   public:
    explicit Job(std::vector<std::string>& printed) : printed_(printed) {}
    void Write(std::string_view cp437Text) override { text_ += cp437Text; }
    bool Finish() override {
      printed_.push_back(std::move(text_));
      return true;
    }

   private:
    std::vector<std::string>& printed_;
    std::string text_;
  };

  bool ready_ = true;
  std::vector<std::string> printed_;
};

}  // namespace kavel
