// A DLL that tells when it is loaded. Planted beside the program under the name of a system DLL,
// as a download into the same folder would be, it must never be: on loading, it appends its own
// path to the file that VPS_PLANTED_LOG names.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    wchar_t log[MAX_PATH] = {};
    const DWORD logLength = GetEnvironmentVariableW(L"VPS_PLANTED_LOG", log, MAX_PATH);
    if (logLength == 0 || logLength >= MAX_PATH) return TRUE;
    const HANDLE file = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return TRUE;
    char line[MAX_PATH + 2] = {};
    DWORD length = GetModuleFileNameA(self, line, MAX_PATH);
    line[length++] = '\r';
    line[length++] = '\n';
    DWORD written = 0;
    WriteFile(file, line, length, &written, nullptr);
    CloseHandle(file);
    return TRUE;
}
