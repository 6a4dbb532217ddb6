// Windows libraries the window needs only when the user gets that far: COM
// (for the open dialog and the screen reader's names) and the common dialogs.
// Loaded at first use rather than at start, which they would otherwise slow
// down.
#pragma once

#include <windows.h>
#include <commdlg.h>

namespace velmor {

// COM on this thread (single-threaded apartment), set up once; false when it
// cannot be.
bool ComReady();

// CoCreateInstance, once COM is ready.
HRESULT CreateComObject(REFCLSID kind, REFIID iid, void** object);

// GetOpenFileNameW; FALSE also when the library cannot be loaded.
BOOL RunOpenFileDialog(OPENFILENAMEW& dialog);

}  // namespace velmor
