#include "qt/path_text.h"

#include <QByteArray>
#include <QFile>

namespace velmor {

#ifdef _WIN32

std::filesystem::path ToPath(const QString& text) { return std::filesystem::path(text.toStdWString()); }

QString FromPath(const std::filesystem::path& path) { return QString::fromStdWString(path.native()); }

std::filesystem::path PathOfUrl(const QUrl& url) {
  return url.isLocalFile() ? ToPath(url.toLocalFile()) : std::filesystem::path();
}

#else

std::filesystem::path ToPath(const QString& text) { return std::filesystem::path(QFile::encodeName(text).toStdString()); }

QString FromPath(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::filesystem::path PathOfUrl(const QUrl& url) {
  if (!url.isLocalFile()) return {};
  // Qt's own decoding would turn bytes that are not UTF-8 into U+FFFD; the
  // fully encoded form keeps them as escapes.
  if (!url.host().isEmpty()) return ToPath(url.toLocalFile());  // //server/share
  return std::filesystem::path(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
}

#endif

}  // namespace velmor
