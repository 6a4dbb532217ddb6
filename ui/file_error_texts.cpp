// The item core's failure texts, as the window shows them, listed here so the
// translation tools find them; the window looks each one up by its English text
// in the "FileError" context and shows any other text as it is.
#include <QtGlobal>

namespace {

[[maybe_unused]] constexpr const char* kFileErrorTexts[] = {
    QT_TRANSLATE_NOOP("FileError", "File not found."),
    QT_TRANSLATE_NOOP("FileError", "File access denied."),
    QT_TRANSLATE_NOOP("FileError", "Disk full."),
    QT_TRANSLATE_NOOP("FileError", "Read beyond end of file."),
    QT_TRANSLATE_NOOP("FileError", "The file is in use by another program."),
    QT_TRANSLATE_NOOP("FileError", "The path is a folder, not a file."),
    QT_TRANSLATE_NOOP("FileError", "The path is not a regular file."),
    QT_TRANSLATE_NOOP("FileError", "Not enough memory to load the file."),
};

}  // namespace
