// Paths between Qt's text and the item core, so names with kana, spaces or
// other non-ASCII characters reach the file system unchanged on every platform.
#pragma once

#include <QString>
#include <filesystem>

namespace velmor {

std::filesystem::path ToPath(const QString& text);
QString FromPath(const std::filesystem::path& path);

}  // namespace velmor
