#include "MapiTestSupport.h"

#include <cstdio>
#include <fstream>

namespace vps::test {

namespace {

// These are in the order of StandInMapi::Call, because answer() indexes this array by the enum's
// value.
const char* const kResultVariables[] = {"VPS_STANDIN_MAPI_LOGON", "VPS_STANDIN_MAPI_RESOLVE",
                                        "VPS_STANDIN_MAPI_SEND", "VPS_STANDIN_MAPI_LOGOFF"};

// GetTempPathA returns the folder with a trailing backslash, so callers append names directly.
std::string temporaryPath() {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return folder;
}

std::string windowText(HWND window) {
    // One extra character leaves room for the terminator GetWindowTextA writes; the string is then
    // cut to the count actually copied.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

std::string hexText(ULONG_PTR value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

// The process id keeps separate test processes from sharing one log. Deleting any old file gives
// each instance an empty log, and clearing every result variable makes each call succeed by
// default.
StandInMapi::StandInMapi()
    : logPath_(temporaryPath() + "vps-standin-mapi-" + std::to_string(GetCurrentProcessId()) +
               ".log") {
    DeleteFileA(logPath_.c_str());
    SetEnvironmentVariableA("VPS_STANDIN_MAPI_LOG", logPath_.c_str());
    for (const char* variable : kResultVariables) SetEnvironmentVariableA(variable, nullptr);
}

StandInMapi::~StandInMapi() {
    SetEnvironmentVariableA("VPS_STANDIN_MAPI_LOG", nullptr);
    for (const char* variable : kResultVariables) SetEnvironmentVariableA(variable, nullptr);
    DeleteFileA(logPath_.c_str());
}

void StandInMapi::answer(Call call, ULONG result) {
    SetEnvironmentVariableA(kResultVariables[static_cast<int>(call)],
                            std::to_string(result).c_str());
}

std::vector<std::string> StandInMapi::log() const {
    std::vector<std::string> lines;
    std::ifstream file(logPath_, std::ios::binary);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// Indented detail lines are skipped, and each call line is cut to its name plus its result. For
// example, "MAPIFreeBuffer (the resolved record) -> 0" becomes "MAPIFreeBuffer -> 0". rfind takes
// the last arrow, after any quoted arguments.
std::vector<std::string> StandInMapi::calls() const {
    std::vector<std::string> calls;
    for (const std::string& line : log()) {
        if (line.empty() || line[0] == ' ') continue;
        std::string call = line.substr(0, line.find(' '));
        if (call == "MAPISendMail") {
            const auto flags = line.find(" flags=");
            // This keeps " flags=..." up to the next space, for example " flags=0x9".
            call += line.substr(flags, line.find(' ', flags + 1) - flags);
        }
        call += line.substr(line.rfind(" -> "));
        calls.push_back(call);
    }
    return calls;
}

namespace {
// A SetTimer callback receives no object, so check() finds its MessageBoxes through this pointer.
MessageBoxes* activeBoxes = nullptr;
}

MessageBoxes::MessageBoxes(std::string button)
    : button_(std::move(button)), timer_(SetTimer(nullptr, 0, 30, check)) {
    activeBoxes = this;
}

MessageBoxes::~MessageBoxes() {
    KillTimer(nullptr, timer_);
    activeBoxes = nullptr;
}

void CALLBACK MessageBoxes::check(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = FindWindowA("TMessageForm", nullptr);
    // The vpsAnswered property marks a box as handled. Later ticks can arrive before the posted
    // click closes the box, and without the mark they would record it twice.
    if (!activeBoxes || !box || !IsWindowVisible(box) || GetPropA(box, "vpsAnswered")) return;
    SetPropA(box, "vpsAnswered", box);
    // The first static is the icon; the text is the next one.
    HWND message =
        FindWindowExA(box, FindWindowExA(box, nullptr, "STATIC", nullptr), "STATIC", nullptr);
    activeBoxes->shown_.push_back({windowText(box), windowText(message)});
    // This looks for a button whose text is the wanted caption. If there is none, the box is
    // closed instead. Posting instead of sending lets the callback return before the box goes
    // away.
    HWND button = FindWindowExA(box, nullptr, "BUTTON", activeBoxes->button_.c_str());
    PostMessageA(button ? button : box, button ? BM_CLICK : WM_CLOSE, 0, 0);
}

TemporaryFolder::TemporaryFolder() {
    // The serial keeps two folders in one process, such as one per loop case, from ever sharing a
    // path.
    static int serial = 0;
    path_ = temporaryPath() + "vps-mapi-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++serial);
    CreateDirectoryA(path_.c_str(), nullptr);
}

// Removes the folder's direct entries, which are files and empty subfolders, and then the folder
// itself.
TemporaryFolder::~TemporaryFolder() {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path_ + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            const std::string full = path_ + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveDirectoryA(full.c_str());
            } else {
                DeleteFileA(full.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(path_.c_str());
}

std::string TemporaryFolder::createFile(const std::string& name) const {
    const std::string full = path_ + "\\" + name;
    // Writing a few bytes makes the file exist and not be empty; an existing file of that name is
    // overwritten.
    std::ofstream(full, std::ios::binary) << "\xFF\xD8 not really a picture";
    return full;
}

OwnerWindow::OwnerWindow()
    : handle_(CreateWindowExA(0, "STATIC", "Mail owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr)) {}

OwnerWindow::~OwnerWindow() {
    DestroyWindow(handle_);
}

std::string OwnerWindow::logged() const {
    return hexText(reinterpret_cast<ULONG_PTR>(handle_));
}

CurrentDirectory::CurrentDirectory(const std::string& path) {
    char previous[MAX_PATH] = {};
    // The old directory is saved before it is changed, so the destructor can return to it.
    GetCurrentDirectoryA(MAX_PATH, previous);
    previous_ = previous;
    SetCurrentDirectoryA(path.c_str());
}

CurrentDirectory::~CurrentDirectory() {
    SetCurrentDirectoryA(previous_.c_str());
}

namespace logged {

namespace {
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}
}  // namespace

// The fixed parts, ui=0x0, the flags and reserved=0, are what the expected logs require
// SendMapiMail to pass; only the profile, the password and the result vary.
std::string logon(const std::string& profile, const std::string& password, ULONG result) {
    return "MAPILogon ui=0x0 profile=" + quoted(profile) + " password=" + quoted(password) +
           " flags=0x2 reserved=0 -> " + std::to_string(result);
}

std::string resolveName(const std::string& name, ULONG result) {
    return std::string("MAPIResolveName session=") + StandInMapi::kSession +
           " ui=0x0 name=" + quoted(name) + " flags=0x1 reserved=0 -> " + std::to_string(result);
}

std::string sendMail(const std::string& ui, const char* flags, ULONG result) {
    return std::string("MAPISendMail session=") + StandInMapi::kSession + " ui=" + ui +
           " flags=" + flags + " reserved=0 -> " + std::to_string(result);
}

// The leading space marks the line as a detail of the MAPISendMail entry, and calls() skips such
// lines.
std::string message(const std::string& subject, const std::string& recipients,
                    const std::string& files) {
    return " message reserved=0 subject=" + quoted(subject) +
           " type=null date=null conversation=null flags=0x0 originator=null recipients=" +
           recipients + " files=" + files;
}

std::string note(const std::string& text) {
    return " note " + quoted(text);
}

std::string file(const std::string& path, const std::string& name) {
    return " file reserved=0 flags=0x0 position=0xFFFFFFFF path=" + quoted(path) +
           " name=" + quoted(name) + " type=null";
}

std::string freeResolvedRecord() {
    return "MAPIFreeBuffer (the resolved record) -> 0";
}

std::string logoff() {
    return std::string("MAPILogoff session=") + StandInMapi::kSession +
           " ui=0x0 flags=0x0 reserved=0 -> 0";
}

}  // namespace logged

}  // namespace vps::test
