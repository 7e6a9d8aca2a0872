#pragma once

#include <windows.h>

#include <string>

// Where the program finds the DLLs and programs of Windows: in the system's own folders only.
// Windows looks for a DLL named without a folder in the program's folder first, and a program
// unpacked into Downloads shares that folder with whatever else was downloaded there; a DLL of
// a system name planted beside it would run inside this program.
namespace win {

// Takes the program's folder and the current folder out of the search for every DLL loaded
// from now on, its dependencies included: only the system folder is searched. Called first thing
// at start, before anything loads a DLL by name.
void searchDllsInSystemFolderOnly();

// The full path of `name` in the system folder (System32; SysWOW64 for a 32-bit program on
// 64-bit Windows, which is the one its DLLs must come from).
std::wstring systemFolderPath(const wchar_t* name);

// The full path of `name` in the Windows folder, where the shell's explorer.exe lives.
std::wstring windowsFolderPath(const wchar_t* name);

// The system folder's DLL `name`, loaded by its full path; null when it cannot be loaded.
HMODULE loadSystemLibrary(const wchar_t* name);

}  // namespace win
