// The Printing Options dialog: title, fonts, footer, printer and orientation of the printed page.
#include "settings/uPrintingOptions.h"

#include <utility>

#include "core/PrinterNames.h"

namespace vps {

namespace {

// Every label, field and check box below takes its bounds from this one layout, given only the top
// of its row from RowTop, so a row's label and its control line up by construction.
constexpr win::LabelledRows kRows = OptionDialog::rows(112, 128);
// Only the two font-size boxes pass this width to kRows.field; Orientation passes its own 120, and
// every other field takes the width the layout gives by default.
constexpr int kSizeWidth = 64;

// Top of each row, top to bottom.
enum RowTop {
    // The text rows are 28 apart (10, 38, 66, 94, 122). The four footer check boxes sit 20 apart
    // from 150 to 210. The rule at 318 is 20 above the buttons at 338.
    TitleRow = 10,
    TitleFontRow = 38,
    TitleSizeRow = 66,
    ReportFontRow = 94,
    ReportSizeRow = 122,
    PrintTitleRow = 150,
    PrintTimeRow = 170,
    PrintDateRow = 190,
    PrintUserNameRow = 210,
    PrinterRow = 236,
    WindowsDefaultRow = 262,
    OrientationRow = 286,
    RuleRow = 318,
    ButtonRow = 338,
};

// Keeps count and order, duplicates included, so entry i of the list shown is the short form of
// offer.printers[i]. An empty offer gives an empty list.
std::vector<std::string> shortNames(const std::vector<std::string>& printers) {
    std::vector<std::string> names;
    for (const auto& entry : printers) names.push_back(PrinterShortName(entry));
    return names;
}

}  // namespace

// Members are built in their declaration order: labels first, then controls in tab order. Each
// size box is handed its font box, which is declared, and so built, before it. Orientation starts
// on index 0, "Printer Default".
TfmPrintingOptions::TfmPrintingOptions(HWND owner, PrinterOffer offer)
    : OptionDialog("TfmPrintingOptions", "fmPrintingOptions", "Printing Options", 383, owner),
      lbReportTitle(*this, {.name = "lbReportTitle", .bounds = kRows.label(TitleRow), .caption = "Report Title"}),
      lbReportTitleFont(*this, {.name = "lbReportTitleFont", .bounds = kRows.label(TitleFontRow), .caption = "Title Font"}),
      lbReportTitleFontSize(*this, {.name = "lbReportTitleFontSize", .bounds = kRows.label(TitleSizeRow), .caption = "Font Size"}),
      lbReportFont(*this, {.name = "lbReportFont", .bounds = kRows.label(ReportFontRow), .caption = "Report Font"}),
      lbReportFontSize(*this, {.name = "lbReportFontSize", .bounds = kRows.label(ReportSizeRow), .caption = "Report Font Size"}),
      lbDefaultPrinter(*this, {.name = "lbDefaultPrinter", .bounds = kRows.label(PrinterRow), .caption = "Default Printer"}),
      lbOrientation(*this, {.name = "lbOrientation", .bounds = kRows.label(OrientationRow), .caption = "Default Orientation"}),
      Bevel1(*this, {.name = "Bevel1", .bounds = ruleAt(RuleRow)}),
      ReportTitle(*this, {.name = "ReportTitle", .bounds = kRows.field(TitleRow), .helpContext = 2000, .caption = "Print Screen"}),
      PrintTitle(*this, {.name = "PrintTitle", .bounds = kRows.checkBox(PrintTitleRow), .helpContext = 2010, .caption = "Print Title"}, true),
      PrintTime(*this, {.name = "PrintTime", .bounds = kRows.checkBox(PrintTimeRow), .helpContext = 2020, .caption = "Print Time"}, true),
      PrintDate(*this, {.name = "PrintDate", .bounds = kRows.checkBox(PrintDateRow), .helpContext = 2030, .caption = "Print Date"}, true),
      PrintUserName(*this, {.name = "PrintUserName", .bounds = kRows.checkBox(PrintUserNameRow), .helpContext = 2040, .caption = "Print User Name"}, true),
      buOK(*this, {.name = "buOK", .bounds = okButtonAt(ButtonRow), .helpContext = 2050, .caption = "O&K"}, {.isDefault = true}),
      buCancel(*this, {.name = "buCancel", .bounds = cancelButtonAt(ButtonRow), .helpContext = 2060, .caption = "&Cancel"}),
      ReportFont(*this, {.name = "ReportFont", .bounds = kRows.field(ReportFontRow), .helpContext = 2070}),
      ReportFontSize(*this, {.name = "ReportFontSize", .bounds = kRows.field(ReportSizeRow, kSizeWidth), .helpContext = 2080}, ReportFont),
      ReportTitleFont(*this, {.name = "ReportTitleFont", .bounds = kRows.field(TitleFontRow), .helpContext = 2090}),
      ReportTitleFontSize(*this, {.name = "ReportTitleFontSize", .bounds = kRows.field(TitleSizeRow, kSizeWidth), .helpContext = 2100}, ReportTitleFont),
      WindowsDefaultPrinter(*this, {.name = "WindowsDefaultPrinter", .bounds = kRows.checkBox(WindowsDefaultRow), .helpContext = 2110, .caption = "Use windows default printer."}, true),
      DefaultPrinter(*this, {.name = "DefaultPrinter", .bounds = kRows.field(PrinterRow), .helpContext = 2120}, win::ComboStyle::DropDown, {}),
      Orientation(*this, {.name = "Orientation", .bounds = kRows.field(OrientationRow, 120), .helpContext = 2130},
                  win::ComboStyle::DropDownList, {"Printer Default", "Portrait", "Landscape"}, 0),
      printerNames_(shortNames(offer.printers)) {
    setHelpContext(50);
    useButtons(buOK, buCancel);
    // Both font lists offer the same fonts, those the caller got from the printer, so the title
    // and the report can only pick fonts that printer has.
    ReportTitleFont.setFonts(offer.fonts);
    ReportFont.setFonts(offer.fonts);
    // Form::show runs OnShow only while the form is hidden and before it appears, so the stored
    // values are loaded each time the dialog opens, not once at construction.
    OnShow = [this] { FormShow(); };
    buOK.OnClick = [this] { buOKClick(); };
    ReportTitle.OnChange = [this] { ReportTitleChange(); };
    WindowsDefaultPrinter.OnClick = [this] { WindowsDefaultPrinterClick(); };
    // Centring uses the outer size, which the Form constructor has already fitted to the design
    // client size at this DPI.
    centreOnOwner();
}

// Each font before its size: the size box offers the sizes of the font chosen at that moment.
std::vector<StoredProperty> TfmPrintingOptions::storedProperties() {
    // The entries hold references into this dialog, so the list is built anew for each load and
    // save and must not outlive the dialog. An empty property means the one named like the entry's
    // key.
    return {{ReportTitle, settings::ReportTitle},
            {PrintTitle, settings::PrintTitle},
            {PrintTime, settings::PrintTime},
            {PrintDate, settings::PrintDate},
            {PrintUserName, settings::PrintUserName},
            {ReportFont, settings::ReportFont},
            {ReportFontSize, settings::ReportFontSize},
            {ReportTitleFont, settings::ReportTitleFont},
            {ReportTitleFontSize, settings::ReportTitleFontSize},
            {DefaultPrinter, settings::DefaultPrinter},
            {WindowsDefaultPrinter, settings::WindowsDefaultPrinter},
            {Orientation, settings::Orientation}};
}

void TfmPrintingOptions::FormShow() {
    // The printer names are put in the box before LoadProperties, so the stored printer is loaded
    // into a list that already holds them.
    DefaultPrinter.setItems(printerNames_);
    // What stays when nothing is stored.
    ReportFont.setSelectedFont(std::string(settings::ReportFont.designValue));
    ReportTitleFont.setSelectedFont(std::string(settings::ReportTitleFont.designValue));
    LoadProperties(storedProperties());
    // Called by hand after loading, so that the printer row's enabled state follows the loaded
    // check box whatever loading did or did not fire.
    WindowsDefaultPrinterClick();
    // The previews show the loaded title, not the edit's design caption.
    ReportTitleChange();
}

void TfmPrintingOptions::buOKClick() {
    // A write the platform refuses raises from here. setModalResult is then never reached and the
    // dialog stays open with the user's values.
    SaveProperties(storedProperties());
    setModalResult(IDOK);
}

void TfmPrintingOptions::ReportTitleChange() {
    // The fonts are previewed with the title itself.
    const std::string title = ReportTitle.text();
    // Runs on every edit of the title, so both previews follow it keystroke by keystroke.
    ReportTitleFont.setSampleText(title);
    ReportFont.setSampleText(title);
}

void TfmPrintingOptions::WindowsDefaultPrinterClick() {
    // Checked means the system's default printer is used, and the own-printer row is greyed. Its
    // value is still saved with the rest, since storedProperties lists it in every case.
    const bool ownPrinter = !WindowsDefaultPrinter.checked();
    DefaultPrinter.setEnabled(ownPrinter);
    lbDefaultPrinter.setEnabled(ownPrinter);
}

}  // namespace vps
