#pragma once

#include <windows.h>

namespace win {

// A function of a system DLL, or null where this Windows does not have it. The DLL is loaded when
// the process has not loaded it yet (shcore, dwmapi) and stays loaded for the whole run; callers
// keep the answer in a static, so it is looked up once.
template <typename Function>
Function systemFunction(const wchar_t* dll, const char* name) {
    HMODULE module = GetModuleHandleW(dll);
    if (!module) module = LoadLibraryW(dll);
    if (!module) return nullptr;
    // Through void*, which GCC takes without warning about the cast from FARPROC.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace win
