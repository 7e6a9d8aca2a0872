// holdclipboard: opens the clipboard and keeps it open, the way a program that is busy with it
// does, so a test can see what the program under test makes of a clipboard it cannot have.
//
//   holdclipboard SECONDS     prints "held" once the clipboard is open, then holds it that long
//
// Exit codes: 0 held for the whole time, 1 the clipboard could not be opened, 64 usage.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: holdclipboard SECONDS\n");
        return 64;
    }
    // The clipboard is opened for a window; a message-only one is enough.
    HWND window = CreateWindowA("STATIC", "holdclipboard", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                nullptr, nullptr);
    if (!window || !OpenClipboard(window)) {
        std::fprintf(stderr, "holdclipboard: cannot open the clipboard (error %lu)\n", GetLastError());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::atoi(argv[1])) * 1000);
    CloseClipboard();
    DestroyWindow(window);
    return 0;
}
