#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace kavel::testing {

/// Each test in a fresh temporary directory of its own, which is the current directory while
/// the test runs and is removed after it.
class ScratchDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDirectory_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "kavel-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) FAIL() << "cannot make a temporary directory";
    directory_ = pattern;
    std::filesystem::current_path(directory_);
  }
  void TearDown() override {
    std::filesystem::current_path(previousDirectory_);
    std::filesystem::remove_all(directory_);
  }

  std::filesystem::path directory_;

 private:
  std::filesystem::path previousDirectory_;
};

}  // namespace kavel::testing
