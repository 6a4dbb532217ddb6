// uninstall.exe: Velmor's uninstaller as "Apps & features" and scripts start
// it. The uninstaller itself (NSIS's, carried here as a resource) runs from a
// temporary copy, so it can remove the installation's folder, this file
// included; this program waits for it and ends with its exit code, so whoever
// started the uninstall learns when it is over and whether it succeeded. An
// NSIS uninstaller started directly returns at once, before it has removed
// anything, with 0 whatever happens next.
#include <windows.h>

#include <string>
#include <vector>

#include "packaging/windows/uninstall_resources.h"

namespace {

// The uninstaller's own exit code for a failure (0 done, 1 cancelled, 2 failed).
constexpr DWORD kCouldNotStart = 2;

bool JapaneseInterface() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE; }

const wchar_t* CouldNotStartText() {
  return JapaneseInterface() ? L"Velmor のアンインストーラーを一時フォルダーから起動できませんでした。"
                             : L"Velmor's uninstaller could not be started from the temporary folder.";
}

std::wstring ThisProgram() {
  std::vector<wchar_t> path(32768);
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  return std::wstring(path.data(), length);
}

std::wstring FolderOf(const std::wstring& file) {
  const auto slash = file.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : file.substr(0, slash);
}

// The arguments this program was given, as typed: its command line after the
// program's name, which Windows' own parsing rules end at the first blank
// outside quotes.
std::wstring OwnArguments() {
  const wchar_t* line = GetCommandLineW();
  bool quoted = false;
  for (; *line != L'\0'; ++line) {
    if (*line == L'"') quoted = !quoted;
    if (!quoted && (*line == L' ' || *line == L'\t')) break;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

bool Silent(const std::wstring& arguments) {
  return arguments == L"/S" || arguments.starts_with(L"/S ") || arguments.find(L" /S ") != std::wstring::npos ||
         arguments.ends_with(L" /S");
}

// A folder of our own under %TEMP%, made afresh.
std::wstring MakeWorkFolder() {
  wchar_t temp[MAX_PATH + 1] = {};
  if (GetTempPathW(MAX_PATH + 1, temp) == 0) return {};
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::wstring folder = std::wstring(temp) + L"velmor-uninstall-" + std::to_wstring(GetCurrentProcessId()) +
                                L"-" + std::to_wstring(attempt);
    if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

bool WriteUninstaller(const std::wstring& file) {
  const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(VELMOR_UNINSTALLER_RESOURCE), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (found == nullptr) return false;
  const HGLOBAL loaded = LoadResource(nullptr, found);
  const void* bytes = loaded == nullptr ? nullptr : LockResource(loaded);
  const DWORD size = SizeofResource(nullptr, found);
  if (bytes == nullptr || size == 0) return false;
  const HANDLE out = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool whole = WriteFile(out, bytes, size, &written, nullptr) && written == size;
  return CloseHandle(out) && whole;
}

// Runs `command` and waits for it; its exit code, or nothing when it did not start.
bool RunAndWait(const std::wstring& program, std::wstring command, DWORD& exitCode) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  const bool got = GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hProcess);
  return got;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::wstring arguments = OwnArguments();
  const std::wstring installation = FolderOf(ThisProgram());
  const std::wstring work = MakeWorkFolder();
  const std::wstring copy = work + L"\\uninstall.exe";
  DWORD exitCode = kCouldNotStart;
  bool ran = false;
  if (!work.empty() && WriteUninstaller(copy)) {
    // The folder to remove comes last and unquoted, as NSIS takes it; given,
    // it also keeps the copy from copying itself once more.
    std::wstring command = L"\"" + copy + L"\"";
    if (!arguments.empty()) command += L" " + arguments;
    command += L" _?=" + installation;
    ran = RunAndWait(copy, command, exitCode);
  }
  if (!work.empty()) {
    DeleteFileW(copy.c_str());
    RemoveDirectoryW(work.c_str());
  }
  if (!ran) {
    exitCode = kCouldNotStart;
    if (!Silent(arguments)) {
      MessageBoxW(nullptr, CouldNotStartText(), L"Velmor", MB_OK | MB_ICONERROR);
    }
  }
  return static_cast<int>(exitCode);
}
