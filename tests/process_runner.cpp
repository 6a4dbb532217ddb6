#include "tests/process_runner.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>

#include <cwchar>
#include <cwctype>
#include <stdexcept>
#include <thread>

#include "kana/utf8.h"
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;
#endif

namespace velmor::testing {

#ifdef _WIN32

namespace {

// Throws on text that cannot be converted. RunProcess converts everything before it creates the
// child, so the throw leaves no process behind.
std::wstring Wide(const std::string& utf8) {
  const auto text = Utf16FromUtf8(utf8, Surrogates::Keep);
  if (!text) throw std::invalid_argument("not UTF-8: " + utf8);
  return std::wstring(text->begin(), text->end());
}

// Quoted so that the C runtime's argument splitting gives `arg` back. A * or
// ? goes bare, as PowerShell passes it, so a C runtime that expanded
// wildcards would show in the tests.
std::wstring Quoted(const std::wstring& arg) {
  // An empty argument must be quoted, or it would vanish from the command line.
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are special only in front of a quote, so the count waits for the next character.
    // One backslash and a quote become three backslashes and the quote; before another character
    // the run is copied as it is.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  // A run at the end now stands before the closing quote. Doubling it keeps that quote a
  // terminator: one trailing backslash becomes two.
  quoted.append(2 * backslashes, L'\\');
  quoted.push_back(L'"');
  return quoted;
}

std::wstring UpperName(const std::wstring& entry) {
  // The search starts at 1 because Windows keeps per-drive directories in entries such as
  // =C:=C:\dir, whose name itself begins with an equals sign. Upper case then lets Path match
  // PATH.
  std::wstring name = entry.substr(0, entry.find(L'=', 1));
  for (auto& c : name) c = static_cast<wchar_t>(towupper(c));
  return name;
}

// The inherited environment with the overrides in place, as the block
// CreateProcessW takes.
std::wstring EnvironmentBlock(const std::vector<std::string>& overrides) {
  std::vector<std::wstring> entries;
  std::vector<std::wstring> replaced;
  for (const auto& entry : overrides) replaced.push_back(UpperName(Wide(entry)));
  wchar_t* inherited = GetEnvironmentStringsW();
  // The block is a run of NUL-terminated strings closed by an empty one, so each step skips the
  // text and its NUL.
  for (const wchar_t* at = inherited; *at != L'\0'; at += wcslen(at) + 1) {
    const std::wstring entry(at);
    bool keep = true;
    for (const auto& name : replaced) keep = keep && UpperName(entry) != name;
    if (keep) entries.push_back(entry);
  }
  FreeEnvironmentStringsW(inherited);
  for (const auto& entry : overrides) entries.push_back(Wide(entry));
  std::wstring block;
  for (const auto& entry : entries) block += entry + L'\0';
  block += L'\0';
  return block;
}

// Runs on its own thread and appends to a string that RunProcess must not touch until the join.
void ReadAll(HANDLE pipe, std::string* into) {
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) into->append(buffer, got);
}

struct Handle {
  HANDLE h = nullptr;
  ~Handle() { Close(); }
  void Close() {
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, the other calls as null. Resetting to
    // null afterwards lets the destructor follow an early Close without closing twice.
    if (h != nullptr && h != INVALID_HANDLE_VALUE) CloseHandle(h);
    h = nullptr;
  }
};

}  // namespace

ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& envOverrides, std::chrono::seconds limit) {
  ProcessResult result;
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  Handle outRead, outWrite, errRead, errWrite, input;
  if (!CreatePipe(&outRead.h, &outWrite.h, &inherit, 0) || !CreatePipe(&errRead.h, &errWrite.h, &inherit, 0)) {
    result.problem = "cannot make pipes";
    return result;
  }
  // Both ends of a pipe are created inheritable; the child should get only the write ends.
  SetHandleInformation(outRead.h, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead.h, HANDLE_FLAG_INHERIT, 0);
  input.h = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                        nullptr);

  std::wstring commandLine = Quoted(program.wstring());
  for (const auto& arg : args) commandLine += L" " + Quoted(Wide(arg));
  std::wstring environment = EnvironmentBlock(envOverrides);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.h;
  startup.hStdOutput = outWrite.h;
  startup.hStdError = errWrite.h;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                      CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(), nullptr, &startup,
                      &process)) {
    result.problem = "cannot start it: error " + std::to_string(GetLastError());
    return result;
  }
  Handle processHandle{process.hProcess};
  CloseHandle(process.hThread);
  // Only the child holds the write ends now, so the reads end with it.
  outWrite.Close();
  errWrite.Close();
  input.Close();

  // With a reader for each pipe, a child that fills one of them cannot block while the parent
  // waits on the other.
  std::thread errReader(ReadAll, errRead.h, &result.err);
  std::thread outReader(ReadAll, outRead.h, &result.out);
  const auto waited = WaitForSingleObject(process.hProcess, static_cast<DWORD>(limit.count() * 1000));
  if (waited != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    // TerminateProcess returns before the process is gone, so this waits for its real end.
    WaitForSingleObject(process.hProcess, INFINITE);
    result.problem = "it did not finish in time";
  }
  outReader.join();
  errReader.join();
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  if (waited == WAIT_OBJECT_0) {
    // An unhandled exception leaves its status as the exit code, such as 0xC0000005 for an access
    // violation. That counts as a crash, and finished stays false.
    if (code >= 0xC0000000u) {
      char text[64];
      std::snprintf(text, sizeof text, "it ended with exception 0x%08lx", static_cast<unsigned long>(code));
      result.problem = text;
    } else {
      result.finished = true;
      result.exitCode = static_cast<int>(code);
    }
  }
  return result;
}

#else

namespace {

std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

void CloseBoth(int fds[2]) {
  if (fds[0] >= 0) ::close(fds[0]);
  if (fds[1] >= 0) ::close(fds[1]);
}

}  // namespace

ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& envOverrides, std::chrono::seconds limit) {
  ProcessResult result;
  // Everything the child needs is built before fork: after it, only calls
  // that are safe in a copy of a threaded process.
  std::vector<std::string> environment;
  for (char** at = environ; *at != nullptr; ++at) {
    const std::string entry(*at);
    bool keep = true;
    for (const auto& override : envOverrides) keep = keep && NameOf(override) != NameOf(entry);
    if (keep) environment.push_back(entry);
  }
  environment.insert(environment.end(), envOverrides.begin(), envOverrides.end());
  std::vector<char*> envp;
  // These pointers refer into the strings, so environment must not change from here until the
  // fork.
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string programText = program.string();
  std::vector<std::string> argStorage(args);
  std::vector<char*> argv{programText.data()};
  for (auto& arg : argStorage) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int outPipe[2] = {-1, -1};
  int errPipe[2] = {-1, -1};
  // Close-on-exec drops the original descriptors in the new program, while the dup2 copies on 1
  // and 2 lack the flag and stay open.
  if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
    CloseBoth(outPipe);
    CloseBoth(errPipe);
    result.problem = "cannot make pipes";
    return result;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDONLY);
    if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(outPipe[1], 1) < 0 || ::dup2(errPipe[1], 2) < 0) ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  if (pid < 0) {
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    result.problem = std::string("cannot start it: ") + std::strerror(errno);
    return result;
  }

  const auto deadline = std::chrono::steady_clock::now() + limit;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  bool late = false;
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      late = true;
      break;
    }
    if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      // A closed stream has fd -1, which poll ignores. Any event leads to a read, so a hang-up
      // without data arrives as a read of 0 and closes the stream.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (auto& fd : fds) {
    if (fd.fd >= 0) ::close(fd.fd);
  }
  // The kill must come before waitpid, which would otherwise block for as long as the child runs.
  // Output read before the limit stays in the result.
  if (late) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (late) {
    result.problem = "it did not finish in time";
  } else if (WIFEXITED(status)) {
    result.finished = true;
    result.exitCode = WEXITSTATUS(status);
  } else {
    result.problem = "it was ended by signal " + std::to_string(WTERMSIG(status));
  }
  return result;
}

#endif

}  // namespace velmor::testing
