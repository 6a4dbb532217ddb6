// The resource of uninstall.exe that holds the NSIS uninstaller it runs;
// read by its .rc and its code, so plain C.
#pragma once

#define VELMOR_UNINSTALLER_RESOURCE 2
