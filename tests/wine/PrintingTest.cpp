// The printing options dialog and the printed page, against the printer that the test machine
// provides (scripts/lib/printer.sh: a PDF printer as the Windows default, and an Arial).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "RunningProgram.h"
#include "TestSupport.h"
#include "output/CaptureBitmap.h"
#include "output/PrintCapture.h"
#include "output/Printer.h"
#include "settings/uIni.h"
#include "settings/uPrintingOptions.h"
#include "win/Gdi.h"
#include "win/WideText.h"

namespace vps {
namespace {

using Entry = std::tuple<std::string, std::string, std::string>;  // section, key, value

// The settings file as (section, key, value) in the order of the file.
std::vector<Entry> storedEntries() {
    std::vector<Entry> entries;
    std::istringstream file(test::FreshSettingsFile::contents());
    std::string line;
    std::string section;
    while (std::getline(file, line)) {
        // The file uses CR LF line ends and getline strips only the LF, so the CR is removed here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line.front() == '[') {
            // The section is the text between '[' and the first ']', e.g. "[Orientation]" gives
            // "Orientation". Without a ']', npos - 1 makes substr take the rest of the line.
            section = line.substr(1, line.find(']') - 1);
        } else if (const auto equals = line.find('='); equals != std::string::npos) {
            // The key is the text before the first '=' and the value is the rest, which may itself
            // contain '='. Lines without '=' are dropped.
            entries.emplace_back(section, line.substr(0, equals), line.substr(equals + 1));
        }
    }
    return entries;
}

void click(win::Window& control) {
    SendMessageA(control.handle(), BM_CLICK, 0, 0);
}

class PrintingOptionsDialog : public testing::Test {
public:
    test::FreshSettingsFile settings;
    // Held by pointer so that open() can build a new dialog each time and a test can destroy one
    // with reset().
    std::unique_ptr<TfmPrintingOptions> dialog;

    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so no test runs without a printer or an
        // Arial font.
        ASSERT_FALSE(PrinterList().empty())
            << "no printer: start one with scripts/lib/printer.sh (vps_printer_start) before Wine";
        const auto fonts = PrinterTrueTypeFonts();
        ASSERT_NE(std::ranges::find(fonts, "Arial"), fonts.end())
            << "the printer offers no Arial: give the prefix one (vps_printer_prefix_fonts)";
    }

    TfmPrintingOptions& open() {
        // The dialog receives the same printer and font lists that the tests compare it against.
        dialog = std::make_unique<TfmPrintingOptions>(nullptr, PrinterOffer{PrinterList(), PrinterTrueTypeFonts()});
        dialog->show();
        return *dialog;
    }
};

TEST_F(PrintingOptionsDialog, WithoutStoredValuesItShowsTheDesignValues) {
    TfmPrintingOptions& d = open();
    EXPECT_EQ(d.text(), "Printing Options");
    EXPECT_EQ(d.clientWidth(), 321);
    EXPECT_EQ(d.clientHeight(), 383);
    EXPECT_EQ(d.helpContext(), 50);
    EXPECT_EQ(d.ReportTitle.text(), "Print Screen");
    EXPECT_EQ(d.ReportTitleFont.selectedFont(), "Arial");
    EXPECT_EQ(d.ReportFont.selectedFont(), "Arial");
    EXPECT_EQ(d.ReportTitleFontSize.fontSize(), 10);
    EXPECT_EQ(d.ReportFontSize.fontSize(), 10);
    for (win::CheckBox* box :
         {&d.PrintTitle, &d.PrintTime, &d.PrintDate, &d.PrintUserName, &d.WindowsDefaultPrinter}) {
        EXPECT_TRUE(box->checked()) << box->name();
    }
    EXPECT_EQ(d.WindowsDefaultPrinter.text(), "Use windows default printer.");
    EXPECT_FALSE(d.DefaultPrinter.enabled());
    EXPECT_FALSE(d.lbDefaultPrinter.enabled());
    EXPECT_EQ(d.DefaultPrinter.text(), "");
    EXPECT_EQ(d.Orientation.itemText(d.Orientation.itemIndex()), "Printer Default");
    // The printers by their short names, in the spooler's order.
    ASSERT_EQ(d.DefaultPrinter.count(), static_cast<int>(PrinterList().size()));
    for (int i = 0; i < d.DefaultPrinter.count(); ++i) {
        EXPECT_EQ(d.DefaultPrinter.itemText(i), PrinterList()[static_cast<std::size_t>(i)]);
    }
    // The font lists offer the printer's TrueType fonts, previewed with the title.
    EXPECT_EQ(d.ReportFont.count(), static_cast<int>(PrinterTrueTypeFonts().size()));
    EXPECT_EQ(d.ReportFont.sampleText(), "Print Screen");
    EXPECT_EQ(d.ReportTitleFont.sampleText(), "Print Screen");
}

TEST_F(PrintingOptionsDialog, TabOrderAndHelpContextsFollowTheDialogsTable) {
    TfmPrintingOptions& d = open();
    std::vector<std::string> tabOrder;
    // Walks the dialog's children in Z order from GW_CHILD through GW_HWNDNEXT and keeps only
    // those with WS_TABSTOP, so labels are left out.
    for (HWND child = GetWindow(d.handle(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP) {
            // Each tab stop is mapped back to its control object to get its name.
            tabOrder.push_back(win::Window::fromHandle(child)->name());
        }
    }
    const std::vector<std::string> expectedOrder = {
        "ReportTitle",     "PrintTitle",          "PrintTime",
        "PrintDate",       "PrintUserName",       "buOK",
        "buCancel",        "ReportFont",          "ReportFontSize",
        "ReportTitleFont", "ReportTitleFontSize", "WindowsDefaultPrinter",
        "DefaultPrinter",  "Orientation"};
    EXPECT_EQ(tabOrder, expectedOrder);
    // Help contexts run from 2000 in steps of 10, in tab order.
    const std::pair<win::Window*, int> contexts[] = {{&d.ReportTitle, 2000},
                                                     {&d.PrintTitle, 2010},
                                                     {&d.PrintTime, 2020},
                                                     {&d.PrintDate, 2030},
                                                     {&d.PrintUserName, 2040},
                                                     {&d.buOK, 2050},
                                                     {&d.buCancel, 2060},
                                                     {&d.ReportFont, 2070},
                                                     {&d.ReportFontSize, 2080},
                                                     {&d.ReportTitleFont, 2090},
                                                     {&d.ReportTitleFontSize, 2100},
                                                     {&d.WindowsDefaultPrinter, 2110},
                                                     {&d.DefaultPrinter, 2120},
                                                     {&d.Orientation, 2130}};
    for (const auto& [control, context] : contexts) {
        EXPECT_EQ(control->helpContext(), context) << control->name();
    }
    const std::pair<win::Window*, const char*> captions[] = {
        {&d.lbReportTitle, "Report Title"},
        {&d.lbReportTitleFont, "Title Font"},
        {&d.lbReportTitleFontSize, "Font Size"},
        {&d.lbReportFont, "Report Font"},
        {&d.lbReportFontSize, "Report Font Size"},
        {&d.lbDefaultPrinter, "Default Printer"},
        {&d.lbOrientation, "Default Orientation"},
        {&d.PrintTitle, "Print Title"},
        {&d.PrintTime, "Print Time"},
        {&d.PrintDate, "Print Date"},
        {&d.PrintUserName, "Print User Name"},
        {&d.buOK, "O&K"},
        {&d.buCancel, "&Cancel"}};
    for (const auto& [control, caption] : captions) EXPECT_EQ(control->text(), caption);
    // Item 0 is "Printer Default", followed by the two fixed orientations.
    ASSERT_EQ(d.Orientation.count(), 3);
    EXPECT_EQ(d.Orientation.itemText(1), "Portrait");
    EXPECT_EQ(d.Orientation.itemText(2), "Landscape");
}

TEST_F(PrintingOptionsDialog, ThePrinterRowIsEnabledExactlyWhileTheWindowsDefaultIsNotUsed) {
    TfmPrintingOptions& d = open();
    // Each click toggles the check box. It starts checked, so the first click unchecks it and
    // enables the printer row, and later clicks alternate.
    for (bool expectedEnabled : {true, false, true}) {
        click(d.WindowsDefaultPrinter);
        EXPECT_EQ(d.WindowsDefaultPrinter.checked(), !expectedEnabled);
        EXPECT_EQ(d.DefaultPrinter.enabled(), expectedEnabled);
        EXPECT_EQ(d.lbDefaultPrinter.enabled(), expectedEnabled);
    }
}

TEST_F(PrintingOptionsDialog, OkWritesTheTwelveKeysInOrderAndCancelNone) {
    {
        TfmPrintingOptions& d = open();
        d.ReportTitle.setText("changed");
        click(d.PrintDate);
        // An edited title and date followed by Cancel must write nothing, even after the dialog is
        // destroyed.
        click(d.buCancel);
        dialog.reset();
        EXPECT_FALSE(test::FreshSettingsFile::exists());
    }
    // OK on the design values writes twelve keys in this order. The printer name is written even
    // when empty.
    open().buOKClick();
    const std::vector<Entry> expected = {
        {"ReportTitle", "Text", "Print Screen"},
        {"PrintTitle", "Checked", "1"},
        {"PrintTime", "Checked", "1"},
        {"PrintDate", "Checked", "1"},
        {"PrintUserName", "Checked", "1"},
        {"ReportFont", "SelectedFont", "Arial"},
        {"ReportFontSize", "FontSize", "10"},
        {"ReportTitleFont", "SelectedFont", "Arial"},
        {"ReportTitleFontSize", "FontSize", "10"},
        {"DefaultPrinter", "Text", ""},
        {"WindowsDefaultPrinter", "Checked", "1"},
        {"Orientation", "ItemIndex", "0"},
    };
    EXPECT_EQ(storedEntries(), expected);
}

TEST_F(PrintingOptionsDialog, StoredValuesComeBackAndGoOutAgainAsShown) {
    // PrintTime holds 5, the report font differs in case from the list, the title font is unknown,
    // and Nowhere is not an installed printer.
    test::FreshSettingsFile::write(
        "[ReportTitle]\r\nText=Quarterly figures\r\n[PrintTitle]\r\nChecked=0\r\n"
        "[PrintTime]\r\nChecked=5\r\n[ReportFont]\r\nSelectedFont=liberation serif\r\n"
        "[ReportFontSize]\r\nFontSize=14\r\n[ReportTitleFont]\r\nSelectedFont=No Such Font\r\n"
        "[ReportTitleFontSize]\r\nFontSize=20\r\n[DefaultPrinter]\r\nText=Nowhere\r\n"
        "[WindowsDefaultPrinter]\r\nChecked=0\r\n[Orientation]\r\nItemIndex=2\r\n");
    TfmPrintingOptions& d = open();
    EXPECT_FALSE(d.PrintTitle.checked());
    // Any nonzero Checked value loads as checked.
    EXPECT_TRUE(d.PrintTime.checked());
    EXPECT_EQ(d.ReportFont.selectedFont(), "Liberation Serif");  // matched without regard to case
    // An unknown font leaves the list with no choice, and its size box empty and disabled.
    EXPECT_EQ(d.ReportTitleFont.selectedFont(), "");
    EXPECT_EQ(d.ReportTitleFontSize.text(), "");  // no font, no size
    EXPECT_FALSE(d.ReportTitleFontSize.enabled());
    // The printer row is enabled because the stored WindowsDefaultPrinter is 0.
    EXPECT_TRUE(d.DefaultPrinter.enabled());
    EXPECT_EQ(d.ReportFont.sampleText(), "Quarterly figures");
    d.buOKClick();
    EXPECT_EQ(ReadString("ReportTitle", "Text"), "Quarterly figures");
    // Values go out as shown: the check box as "1", the font in the list's spelling, and the size
    // of the fontless title as "-1".
    EXPECT_EQ(ReadString("PrintTime", "Checked"), "1");
    EXPECT_EQ(ReadString("ReportFont", "SelectedFont"), "Liberation Serif");
    EXPECT_EQ(ReadString("ReportFontSize", "FontSize"), "14");
    EXPECT_EQ(ReadString("ReportTitleFont", "SelectedFont"), "");
    EXPECT_EQ(ReadString("ReportTitleFontSize", "FontSize"), "-1");
    EXPECT_EQ(ReadString("DefaultPrinter", "Text"), "Nowhere");  // kept as typed
    EXPECT_EQ(ReadString("WindowsDefaultPrinter", "Checked"), "0");
    EXPECT_EQ(ReadString("Orientation", "ItemIndex"), "2");
}

TEST_F(PrintingOptionsDialog, TheSizeBoxFollowsItsFontList) {
    TfmPrintingOptions& d = open();
    auto& font = d.ReportFont;
    auto& size = d.ReportFontSize;
    size.setFontSize(14);
    // A name missing from the list clears the choice. It also empties the size box, which then
    // reports -1 and is disabled.
    font.setSelectedFont("nothing like it");
    EXPECT_EQ(size.text(), "");
    EXPECT_EQ(size.fontSize(), -1);
    EXPECT_FALSE(size.enabled());
    size.setFontSize(12);  // takes no input while no font is chosen
    EXPECT_EQ(size.text(), "");
    // Choosing a font again enables the box, and the emptied size comes back as the design 10.
    font.setSelectedFont("Liberation Mono");
    EXPECT_TRUE(size.enabled());
    EXPECT_EQ(size.fontSize(), 10);
    size.setFontSize(36);
    font.setSelectedFont("Arial");
    EXPECT_EQ(size.fontSize(), 36);  // a new font keeps the size
}

TEST_F(PrintingOptionsDialog, SizesOutsideOneTo999ShowTheDefault) {
    TfmPrintingOptions& d = open();
    auto& size = d.ReportTitleFontSize;
    struct Case {
        long long set;
        const char* shown;
        bool listEntry;
    } cases[] = {{14, "14", true},          {0, "10", true},     {-1, "10", true},
                 {1000, "10", true},        {999, "999", false}, {1, "1", false},
                 {5000000000LL, "10", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // Set through the property as a 64-bit value, so a value beyond 32 bits such as 5000000000
        // is tried too.
        size.property("FontSize")->setOrdinal(c.set);
        EXPECT_EQ(size.text(), c.shown);
        // CB_GETCURSEL gives CB_ERR when the text matches no list entry.
        const auto selected = SendMessageA(size.handle(), CB_GETCURSEL, 0, 0);
        EXPECT_EQ(selected != CB_ERR, c.listEntry);
    }
}

TEST_F(PrintingOptionsDialog, OnlyDigitsCanBeTypedAndAnEmptyBoxIsTenOnceLeft) {
    TfmPrintingOptions& d = open();
    auto& size = d.ReportFontSize;
    // cbSize must be set before the call. hwndItem is the combo box's edit field, where the keys
    // go.
    COMBOBOXINFO info{sizeof info};
    ASSERT_TRUE(GetComboBoxInfo(size.handle(), &info));
    size.setText("");
    // Of "1a-2. x" only the digits pass, leaving "12".
    for (char key : std::string("1a-2. x"))
        SendMessageA(info.hwndItem, WM_CHAR, static_cast<WPARAM>(key), 0);
    EXPECT_EQ(size.text(), "12");
    // Two backspaces empty the box, which reports -1 while it is being edited.
    SendMessageA(info.hwndItem, WM_CHAR, VK_BACK, 0);
    SendMessageA(info.hwndItem, WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(size.fontSize(), -1);  // empty while it is being edited
    // The focus-loss notification, sent as the dialog receives it, turns the empty box into 10.
    SendMessageA(d.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(size.handle()), CBN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(size.handle()));
    EXPECT_EQ(size.fontSize(), 10);
}

TEST_F(PrintingOptionsDialog, TypingATitleChangesTheSampleOfBothFontLists) {
    TfmPrintingOptions& d = open();
    d.ReportTitle.setText("Weekly report");
    EXPECT_EQ(d.ReportTitleFont.sampleText(), "Weekly report");
    EXPECT_EQ(d.ReportFont.sampleText(), "Weekly report");
}

TEST_F(PrintingOptionsDialog, TheMenuOpensAFreshDialogEachTimeAndLeavesNoneBehind) {
    test::RunningProgram program;
    for (int round = 0; round < 2; ++round) {
        bool seen = false;
        // The dialog is modal, so the callback posts the Cancel click for the dialog's own loop to
        // handle.
        test::whenWindowAppears("TfmPrintingOptions", "Printing Options", [&](HWND d) {
            seen = true;
            PostMessageA(test::findChildByCaption(d, "&Cancel"), BM_CLICK, 0, 0);
        });
        program.pressMenu("Printing1");
        EXPECT_TRUE(seen);
        // Once the menu action returns, no printing options window is left, and cancelling wrote
        // no file.
        EXPECT_EQ(FindWindowA("TfmPrintingOptions", nullptr), nullptr);
    }
    EXPECT_FALSE(test::FreshSettingsFile::exists());
}

// ---- the printed page ------------------------------------------------------------------------

// A picture of `columns` x `rows` cells of distinct colours, each cell `cell` pixels square.
std::unique_ptr<CaptureBitmap> checkerboard(int columns, int rows, int cell) {
    auto picture = std::make_unique<CaptureBitmap>(columns * cell, rows * cell);
    for (int y = 0; y < picture->height(); ++y) {
        // Each row is three bytes per pixel, in blue, green, red order.
        std::uint8_t* pixel = picture->row(y);
        for (int x = 0; x < picture->width(); ++x, pixel += 3) {
            // Cells are numbered row by row: with 4 columns, cell (1,2) has index 9.
            const int index = (y / cell) * columns + x / cell;
            // The byte casts wrap modulo 256: index 7 gives a blue of 280 - 256 = 24.
            pixel[0] = static_cast<std::uint8_t>(40 * index);  // blue
            pixel[1] = static_cast<std::uint8_t>(255 - 30 * index);
            pixel[2] = static_cast<std::uint8_t>(index % 2 ? 255 : 0);
        }
    }
    return picture;
}

TEST(PrintedPage, StretchBitmapToCanvasKeepsTheRowsTheRightWayUp) {
    // One pixel per cell: a 4 x 3 picture whose every pixel has its own cell index.
    const auto picture = checkerboard(4, 3, 1);
    // A 24-bit canvas, top-down, of 40 x 30: each source pixel becomes a 10 x 10 block.
    BITMAPINFO info{};
    // The negative height makes the DIB top-down, so row 0 of bits is the top row.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 40, -30, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    win::MemoryDC canvas;
    win::BitmapHandle target(
        CreateDIBSection(canvas.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(target);
    win::SelectGuard selected(canvas.get(), target.get());
    StretchBitmapToCanvas(canvas.get(), {0, 0, 40, 30}, *picture);
    // Flushes batched GDI drawing into bits before they are read.
    GdiFlush();
    // DIB rows are padded to 4 bytes; 40 * 3 = 120 is already a multiple of 4, so the stride is
    // 120.
    const int stride = (40 * 3 + 3) & ~3;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(testing::Message() << "cell " << column << "," << row);
            // Samples the centre of each 10 x 10 block, away from block edges.
            const auto* drawn = static_cast<const std::uint8_t*>(bits) + (row * 10 + 5) * stride +
                                (column * 10 + 5) * 3;
            const auto* source = picture->row(row) + column * 3;
            EXPECT_EQ(drawn[0], source[0]);
            EXPECT_EQ(drawn[1], source[1]);
            EXPECT_EQ(drawn[2], source[2]);
        }
    }
}

// Texts in any script are measured as they are drawn, character by character: measured as
// bytes of the ANSI code page, a Cyrillic title came out twice as wide and stood off centre.
TEST(PrintedPage, CenteredTextXIsHalfTheRestTruncatedTowardZero) {
    win::MemoryDC dc;
    // A negative height asks for a character height of 37.
    win::Font font(CreateFontW(-37, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                               0, 0, L"Arial"));
    win::SelectGuard selected(dc.get(), font.get());
    for (const std::string text :
         {"", "X", "Print Screen", "A much longer line than the page is wide",
          "\u0421\u043d\u0438\u043c\u043e\u043a \u03a9\u03bc\u03ad\u03b3\u03b1 \u8868 \U0001F4F7"}) {
        // The extent is measured on UTF-16 text with the wide API, as the text is drawn.
        const std::wstring units = win::wide(text);
        SIZE size{};
        GetTextExtentPoint32W(dc.get(), units.c_str(), static_cast<int>(units.size()), &size);
        for (int pageWidth : {0, 101, 2479}) {
            SCOPED_TRACE(testing::Message() << "'" << text << "' on " << pageWidth);
            const int x = CenteredTextX(dc.get(), pageWidth, text);
            // Integer division truncates toward zero. A 40-wide text on a page of 101 gives 61 / 2
            // = 30, and a 140-wide text gives -39 / 2 = -19.
            EXPECT_EQ(x, (pageWidth - size.cx) / 2);
            // Either way, the text stands within one unit of the centre.
            EXPECT_LE(std::abs(2 * x + size.cx - pageWidth), 1);
        }
    }
}

TEST(PrintedPage, CurrentUserNameIsTheLogonName) {
    // The expected name is taken from the USERNAME environment variable.
    const char* user = std::getenv("USERNAME");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(CurrentUserName(), user);
}

class PrintCaptureRefusal : public testing::Test {
public:
    test::FreshSettingsFile settings;
    // Four by three cells of 25 pixels each: a 100 x 75 picture.
    std::unique_ptr<CaptureBitmap> picture = checkerboard(4, 3, 25);

    // The error PrintCapture raised, with the cursor it left behind.
    std::pair<std::string, HCURSOR> failure() {
        // The cross is set first, so a cursor that is not put back as the arrow is noticed.
        SetCursor(LoadCursorA(nullptr, IDC_CROSS));
        try {
            PrintCapture(*picture, PrintTarget::DefaultPrinter);
        } catch (const std::exception& error) {
            return {error.what(), GetCursor()};
        }
        // When no error is raised, this marker text makes the message comparison fail visibly.
        return {"(no error)", GetCursor()};
    }
};

TEST_F(PrintCaptureRefusal, APrinterThatIsNotInstalledIsNamedAndTheCursorIsTheArrowAgain) {
    struct Case {
        const char* stored;
        const char* message;
    } cases[] = {{"Nowhere", "Printer not found:  Nowhere"},
                 {"pdf", "Printer not found:  pdf"},  // names match with their case
                 {"", "Printer not found:  "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Turning off the Windows default makes PrintCapture use the stored printer name.
        WriteString("WindowsDefaultPrinter", "Checked", "0");
        WriteString("DefaultPrinter", "Text", c.stored);
        const auto [message, cursor] = failure();
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(cursor, LoadCursorA(nullptr, IDC_ARROW));
    }
}

TEST_F(PrintCaptureRefusal, FontsThatLeaveNoRoomForThePictureAreRefusedBeforeTheDocumentBegins) {
    // The largest allowed title size must be refused before a print job starts.
    WriteString("ReportTitleFontSize", "FontSize", "999");
    const auto [message, cursor] = failure();
    EXPECT_NE(message.find("leave no room for the picture"), std::string::npos) << message;
    EXPECT_EQ(cursor, LoadCursorA(nullptr, IDC_ARROW));
}

// A hand-edited title size far outside the printing options' range once overflowed the page's
// arithmetic. It is reported, the design size takes its place, and the page goes on to be laid
// out: here the footer's largest allowed size then leaves no room, which shows the layout ran.
TEST_F(PrintCaptureRefusal, AFontSizeOutsideTheRangeIsReportedAndTheDesignSizeUsed) {
    // The title size lies far outside the range and is reported. The footer gets the largest
    // allowed size.
    WriteString("ReportTitleFontSize", "FontSize", "999999999");
    WriteString("ReportFontSize", "FontSize", "999");
    test::WarningRecorder warnings;
    const auto [message, cursor] = failure();
    ASSERT_EQ(warnings.texts().size(), 1u);
    // The warning gives the section, key and value, each on its own line.
    EXPECT_NE(warnings.texts()[0].find("Section:  ReportTitleFontSize\r\nKeyName:  FontSize\r\n"
                                       "Value:  999999999\r\n"),
              std::string::npos)
        << warnings.texts()[0];
    EXPECT_NE(message.find("leave no room for the picture"), std::string::npos) << message;
    EXPECT_EQ(cursor, LoadCursorA(nullptr, IDC_ARROW));
}

}  // namespace
}  // namespace vps
