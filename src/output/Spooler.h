#pragma once

#include <windows.h>

// The print spooler's calls the printer choice needs, from the system folder's winspool.drv.
// The spooler's DLL is not among those Windows always takes from its own folder: imported, it
// would be looked for beside the program first. Each call fails with ERROR_PROC_NOT_FOUND where
// the system has no spooler.
namespace vps::spooler {

BOOL openPrinter(wchar_t* name, HANDLE* printer);
// The closer of an open printer, for its owner.
BOOL closePrinter(HANDLE printer);
// DocumentProperties without a window: the size of the settings with no `out` and `mode` 0,
// else IDOK when they were written to `out`.
LONG documentProperties(HANDLE printer, wchar_t* device, DEVMODEW* out, DWORD mode);
BOOL defaultPrinter(wchar_t* name, DWORD* length);
BOOL enumPrinters(DWORD flags, DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* count);

}  // namespace vps::spooler
