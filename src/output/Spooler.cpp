// The print spooler's calls, looked up in the system folder's winspool.drv.
#include "output/Spooler.h"

#include <winspool.h>

#include "win/SystemFunction.h"

namespace vps::spooler {

namespace {

// The lookup runs once per wrapper, because each caller keeps the result in a function-local
// static, so a function missing on the first call stays missing for the process.
template <typename Function>
Function spoolerFunction(const char* name) {
    return win::systemFunction<Function>(L"winspool.drv", name);
}

template <typename Result>
Result missing(Result failure) {
    // Callers read GetLastError after a failure just as they would after the real call, so the
    // error must name the missing function rather than whatever error was left before.
    SetLastError(ERROR_PROC_NOT_FOUND);
    return failure;
}

}  // namespace

BOOL openPrinter(wchar_t* name, HANDLE* printer) {
    static const auto call = spoolerFunction<decltype(&OpenPrinterW)>("OpenPrinterW");
    return call ? call(name, printer, nullptr) : missing(FALSE);
}

BOOL closePrinter(HANDLE printer) {
    static const auto call = spoolerFunction<decltype(&ClosePrinter)>("ClosePrinter");
    return call ? call(printer) : missing(FALSE);
}

LONG documentProperties(HANDLE printer, wchar_t* device, DEVMODEW* out, DWORD mode) {
    static const auto call = spoolerFunction<decltype(&DocumentPropertiesW)>("DocumentPropertiesW");
    // The -1L makes the template return LONG, the wrapper's type; DocumentPropertiesW also reports
    // failure with a negative result.
    return call ? call(nullptr, printer, device, out, nullptr, mode) : missing(-1L);
}

BOOL defaultPrinter(wchar_t* name, DWORD* length) {
    static const auto call = spoolerFunction<decltype(&GetDefaultPrinterW)>("GetDefaultPrinterW");
    return call ? call(name, length) : missing(FALSE);
}

BOOL enumPrinters(DWORD flags, DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* count) {
    static const auto call = spoolerFunction<decltype(&EnumPrintersW)>("EnumPrintersW");
    return call ? call(flags, nullptr, level, buffer, size, needed, count) : missing(FALSE);
}

}  // namespace vps::spooler
