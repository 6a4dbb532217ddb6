// A ShellHandOffs for window tests: records each address and each copy the
// window asks for, and opens or starts nothing.
#pragma once

#include <QUrl>
#include <filesystem>
#include <vector>

#include "qt/shell_hand_offs.h"

namespace velmor::testing {

class RecordingShell : public ShellHandOffs {
 public:
  void OpenAddress(const QUrl& address) override { addresses.push_back(address); }
  void StartCopy(const std::filesystem::path& file) override { copies.push_back(file); }

  std::vector<QUrl> addresses;
  std::vector<std::filesystem::path> copies;
};

}  // namespace velmor::testing
