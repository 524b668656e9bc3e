/*
 * Derives the account and backup names that ProgramState holds; the length cut comes after the
 * extension is added, so a long name loses part of its extension.
 */
#include "core/file_names.h"

#include "console/ascii_case.h"
#include "console/cp437.h"

namespace kavel {

std::string AccountFileName(std::string_view name, std::string_view extension) {
  std::string fileName = UpperAscii(name) + std::string(extension);
  if (fileName.size() > kMaxFileNameLength) fileName.resize(kMaxFileNameLength);
  return fileName;
}

std::string BackupNameFor(const std::string& dataFileName) {
  // Without a "." find gives npos and the whole name is kept. "LONGNAME1.DAT" makes
  // "LONGNAME1.BKP", 13 characters, which is cut to "LONGNAME1.BK".
  std::string name = dataFileName.substr(0, dataFileName.find('.')) + ".BKP";
  if (name.size() > kMaxFileNameLength) name.resize(kMaxFileNameLength);
  return name;
}

std::string FileSystemName(std::string_view name) { return Cp437ToUtf8(name); }

bool StaysInCurrentDirectory(std::string_view name) {
  return name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

void SetFileNames(ProgramState& state) {
  if (state.DataFileName.empty()) {
    state.DataFileName = kDefaultDataFileName;
    state.BackupFileName = kDefaultBackupFileName;
  } else {
    state.BackupFileName = BackupNameFor(state.DataFileName);
  }
  state.ModifyMode = false;
}

}  // namespace kavel
