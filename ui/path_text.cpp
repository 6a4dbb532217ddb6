#include "ui/path_text.h"

namespace velmor {

std::filesystem::path ToPath(const QString& text) { return std::filesystem::path(text.toStdU16String()); }

QString FromPath(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

}  // namespace velmor
