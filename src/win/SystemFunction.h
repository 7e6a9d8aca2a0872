#pragma once

#include <windows.h>

#include "win/SystemLibrary.h"

namespace win {

// A function of a system DLL, or null where this Windows does not have it. The DLL is loaded from
// the system folder by its full path (where the process has it already, that only counts it
// again; a module of the same name loaded from elsewhere is never taken for it) and stays loaded
// for the whole run; callers keep the answer in a static, so it is looked up once.
template <typename Function>
Function systemFunction(const wchar_t* dll, const char* name) {
    const HMODULE module = loadSystemLibrary(dll);
    if (!module) return nullptr;
    // Through void*, which GCC takes without warning about the cast from FARPROC.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace win
