// Paths between Qt's text and the item core, so names with kana, spaces or
// other non-ASCII characters reach the file system unchanged on every platform.
// On POSIX a name is bytes, which need not be UTF-8: no conversion here throws,
// and a name that reaches the window as bytes (the command line, a file URL)
// stays those bytes.
#pragma once

#include <QString>
#include <QUrl>
#include <filesystem>

namespace velmor {

// A name typed or chosen as text, in Qt's own file-name encoding.
std::filesystem::path ToPath(const QString& text);
// A name to show; bytes that are no character show as the replacement
// character, but the path itself is never made from this text again.
QString FromPath(const std::filesystem::path& path);

// The file a local file URL names (a drop, a file dialog's choice), with the
// bytes its percent escapes give even where they are not UTF-8. Empty for
// any other URL.
std::filesystem::path PathOfUrl(const QUrl& url);

}  // namespace velmor
