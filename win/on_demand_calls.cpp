/*
 * Looks up functions in system libraries by name at first use and keeps each pointer in a
 * function-local static. Creating an object and opening the file dialog both go through ComReady,
 * so callers need no COM set-up of their own.
 */
#include "win/on_demand_calls.h"

#include <objbase.h>

namespace velmor {
namespace {

template <typename Function>
Function LibraryFunction(const wchar_t* library, const char* name) {
  // Only the system directory is searched. The module is never freed, which keeps the returned
  // pointers valid.
  const HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

bool ComReady() {
  // The first call decides and its answer is kept. S_FALSE, meaning COM was already initialised,
  // also counts as success.
  static const bool ready = [] {
    using Initialize = HRESULT(WINAPI*)(LPVOID, DWORD);
    const auto initialize = LibraryFunction<Initialize>(L"ole32.dll", "CoInitializeEx");
    return initialize != nullptr &&
           SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  }();
  return ready;
}

HRESULT CreateComObject(REFCLSID kind, REFIID iid, void** object) {
  using Create = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
  static const auto create = LibraryFunction<Create>(L"ole32.dll", "CoCreateInstance");
  if (!ComReady() || create == nullptr) return E_FAIL;
  return create(kind, nullptr, CLSCTX_INPROC_SERVER, iid, object);
}

BOOL RunOpenFileDialog(OPENFILENAMEW& dialog) {
  using Open = BOOL(WINAPI*)(LPOPENFILENAMEW);
  static const auto open = LibraryFunction<Open>(L"comdlg32.dll", "GetOpenFileNameW");
  // The dialog's shell view wants COM on the thread.
  ComReady();
  return open != nullptr && open(&dialog);
}

}  // namespace velmor
