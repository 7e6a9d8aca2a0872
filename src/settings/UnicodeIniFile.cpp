// Keeps the settings file in UTF-16LE with its byte-order mark, converting a file of an earlier
// version or of an editor once.
#include "settings/UnicodeIniFile.h"

#include <windows.h>

#include "win/UniqueHandle.h"

namespace vps::ini {

namespace {

constexpr std::string_view kUtf16Mark = "\xFF\xFE";

enum class ReadResult { Read, Missing, Failed };

ReadResult readWholeFile(const std::wstring& path, std::string& bytes) {
    const win::FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadResult::Missing
                                                                               : ReadResult::Failed;
    }
    LARGE_INTEGER size{};
    // A settings file is small; one beyond what a DWORD reads at once is none of ours.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > 0x7FFFFFFF) return ReadResult::Failed;
    bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() &&
        !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
        return ReadResult::Failed;
    }
    bytes.resize(read);
    return ReadResult::Read;
}

// A file this call made but could not fill is deleted again; one it could not make is left alone.
bool writeNewFile(const std::wstring& path, std::string_view bytes, DWORD disposition) {
    win::FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    if (WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size() && FlushFileBuffers(file.get())) {
        return true;
    }
    file.reset();
    DeleteFileW(path.c_str());
    return false;
}

bool convert(const std::wstring& path, std::string_view bytes) {
    const auto text = decodeSettingsFile(bytes, decodeAnsi);
    if (!text) return false;
    const std::wstring converting = conversionFileFor(path);
    if (!writeNewFile(converting, encodeUtf16LeWithMark(*text), CREATE_ALWAYS)) return false;
    // The old file's read-only mark, if any, refuses the replacement: such a file was never
    // writable, and stays as it is.
    if (!MoveFileExW(converting.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(converting.c_str());
        return false;
    }
    return true;
}

// The forms the profile functions read as if they were ANSI, and so misread.
bool misreadByTheProfileFunctions(FileEncoding encoding) {
    return encoding == FileEncoding::Utf16Be || encoding == FileEncoding::Utf8WithMark ||
           encoding == FileEncoding::Utf8;
}

}  // namespace

// The one place the program decodes the ANSI code page.
std::u16string decodeAnsi(std::string_view bytes) {
    if (bytes.empty()) return {};
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                                           nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                        length);
    return {text.begin(), text.end()};
}

std::optional<FileEncoding> encodingOfFile(const std::wstring& path) {
    std::string bytes;
    if (readWholeFile(path, bytes) != ReadResult::Read) return std::nullopt;
    return recogniseEncoding(bytes);
}

std::wstring conversionFileFor(const std::wstring& path) { return path + L".converting"; }

void prepareForReading(const std::wstring& path) {
    // Every setting read asks this, many at each activation: the file is read again only when
    // its size or time of writing changed since it was last found in a form read right.
    static std::wstring seenPath;
    static WIN32_FILE_ATTRIBUTE_DATA seen{};
    WIN32_FILE_ATTRIBUTE_DATA now{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &now)) return;
    if (path == seenPath && CompareFileTime(&now.ftLastWriteTime, &seen.ftLastWriteTime) == 0 &&
        now.nFileSizeLow == seen.nFileSizeLow && now.nFileSizeHigh == seen.nFileSizeHigh) {
        return;
    }
    std::string bytes;
    if (readWholeFile(path, bytes) != ReadResult::Read) return;
    if (misreadByTheProfileFunctions(recogniseEncoding(bytes))) {
        // Converted, the file has a new time of writing: the next read looks once more.
        convert(path, bytes);
        return;
    }
    seenPath = path;
    seen = now;
}

bool prepareUnicodeFile(const std::wstring& path) {
    std::string bytes;
    switch (readWholeFile(path, bytes)) {
        case ReadResult::Read:
            break;
        case ReadResult::Missing:
            // Created with CREATE_NEW: a file someone else made meanwhile is not overwritten.
            return writeNewFile(path, kUtf16Mark, CREATE_NEW) || GetLastError() == ERROR_FILE_EXISTS;
        case ReadResult::Failed:
            // Let the write itself say whether the file can be written.
            return true;
    }
    switch (recogniseEncoding(bytes)) {
        case FileEncoding::Utf16Le:
            return true;
        case FileEncoding::Unknown:
            return false;
        case FileEncoding::Ansi:
            convert(path, bytes);
            return true;
        case FileEncoding::Utf16Be:
        case FileEncoding::Utf8WithMark:
        case FileEncoding::Utf8:
            break;
    }
    return convert(path, bytes);
}

}  // namespace vps::ini
