// What OK does: cut the chosen area out of the frozen screen into a 24-bit copy, hand it to the
// chosen action, and hide the window once the action was carried out.
#include <memory>
#include <stdexcept>
#include <string>

#include "app/uPrintScreen.h"
#include "core/BlackoutBoxes.h"
#include "core/CaptureChoices.h"
#include "core/FileNaming.h"
#include "core/MonitorGeometry.h"
#include "output/CaptureBitmap.h"
#include "output/Clipboard.h"
#include "output/EmailCapture.h"
#include "output/SaveCapture.h"
#include "output/PrintCapture.h"
#include "output/Printer.h"
#include "output/ScreenPin.h"
#include "help/HelpViewer.h"
#include "win/Application.h"
#include "win/MessageDialog.h"
#include "win/UniqueHandle.h"

namespace vps {

using options::ActionChoice;
using options::indexOf;
using options::ScreenAreaChoice;

const AreaRect& TfmKestrelPrintScreen::chosenArea() const {
    switch (ScreenArea.itemIndex()) {
        case indexOf(ScreenAreaChoice::WorkArea): return WorkAreaRect;
        case indexOf(ScreenAreaChoice::Foreground): return ForegroundRect;
        case indexOf(ScreenAreaChoice::Selected): return SelectedRect;
        default: return AllRect;
    }
}

void TfmKestrelPrintScreen::buOKClick() {
    // A second click queued behind the one that carried the action out arrives after the hide,
    // when the snapshot is gone: the capture it was meant for has been handled.
    if (!visible()) return;
    if (ActionBusy) {
        MessageBeep(0);
        return;
    }
    ActionBusy = true;
    // Cleared on every way out of the handler, an error included.
    const win::ScopeExit notBusy([this] { ActionBusy = false; });

    // A selection kept from an activation over another monitor counts only where it overlaps
    // this capture; the crop is in the snapshot's own pixels.
    const AreaRect area = clipToArea(chosenArea(), AllRect);
    // A foreground window lying wholly off the captured screen leaves nothing to capture.
    if (area.isInverted()) {
        const bool foreground = ScreenArea.itemIndex() == indexOf(ScreenAreaChoice::Foreground);
        throw std::runtime_error(std::string(foreground ? "The window that was in front" : "The selected area") +
                                 " lies outside the captured screen, so there is nothing to capture.\r\n"
                                 "Please choose another screen area.");
    }
    // The pin keeps the one copy of the area for as long as it is open.
    if (Action.itemIndex() == indexOf(ActionChoice::PinToScreen)) {
        pinArea(area);
        HideCapture();
        return;
    }
    // The crop goes with the condition, before the hide.
    if (runAction(*cropOf(area))) HideCapture();
}

std::string TfmKestrelPrintScreen::saveBaseName() const {
    if (ScreenArea.itemIndex() != indexOf(ScreenAreaChoice::Foreground)) return std::string(kDefaultBaseName);
    return ProposedBaseName(ForegroundTitle);
}

void TfmKestrelPrintScreen::pinArea(const AreaRect& area) {
    PinServices services{
        // The pin saves as the Save as a File action does, with the choices as they stand then.
        .save = [this, baseName = saveBaseName()](HWND owner, const CaptureBitmap& picture) {
            saveAsFile(owner, picture, baseName);
        },
        .help =
            [](HWND owner, int context, POINT at) {
                showHelp(owner, win::Application::helpFile(), HELP_CONTEXTPOPUP, static_cast<ULONG_PTR>(context), at);
            },
    };
    pins::open(cropOf(area), POINT{area.Left, area.Top}, std::move(services));
}

std::unique_ptr<CaptureBitmap> TfmKestrelPrintScreen::cropOf(const AreaRect& area) const {
    const AreaRect inSnapshot = toSnapshot(area, AllRect);
    auto picture = std::make_unique<CaptureBitmap>(Snapshot, inSnapshot);
    // A JPEG of a crop that holds a box is written so that the box stays black.
    picture->setHoldsBlackedOutBoxes(anyBoxTouches(BlackedOutBoxes, inSnapshot));
    return picture;
}

namespace {

// The file is written by now, so the save is done whatever the clipboard does: a clipboard that
// another program holds is a warning of its own. Raised as an error it kept the window open,
// and the next OK wrote the picture once more under the next number.
void putSavedFileOnClipboard(HWND owner, const std::string& path) {
    try {
        copyFileToClipboard(owner, path);
    } catch (const std::exception& error) {
        win::showMessageDialog(owner, {.text = "The picture was saved as " + path +
                                               ", but it could not be put on the clipboard.\r\n" +
                                               error.what(),
                                       .caption = "Warning",
                                       .kind = win::DialogKind::Warning,
                                       .buttons = {{"OK", IDOK}},
                                       .defaultResult = IDOK,
                                       .cancelResult = IDOK});
    }
}

}  // namespace

bool TfmKestrelPrintScreen::saveAsFile(HWND owner, const CaptureBitmap& picture,
                                       const std::string& baseName) {
    const std::string saved = SaveCapture(owner, SaveDialog, picture, FileFormat.itemIndex(),
                                          JPEGQuality.position(), baseName, /*offerPng=*/true);
    if (saved.empty()) return false;
    if (ReadBool(settings::SavedFileOnClipboard)) putSavedFileOnClipboard(owner, saved);
    return true;
}

bool TfmKestrelPrintScreen::runAction(const CaptureBitmap& capture) {
    switch (Action.itemIndex()) {
        case indexOf(ActionChoice::PrintToDefaultPrinter):
            PrintCapture(capture, PrintTarget::DefaultPrinter);
            return true;
        case indexOf(ActionChoice::PrintToSelectedPrinter):
            if (!ShowPrintDialog(handle())) return false;
            PrintCapture(capture, PrintTarget::SelectedPrinter);
            return true;
        case indexOf(ActionChoice::CopyToClipboard):
            copyToClipboard(handle(), capture);
            return true;
        case indexOf(ActionChoice::SaveAsFile):
            return saveAsFile(handle(), capture, saveBaseName());
        case indexOf(ActionChoice::EmailAsJpeg): {
            const std::string saved =
                SaveMailJpeg(handle(), SaveDialog, capture, EmailJPEGQuality.position(), saveBaseName());
            if (saved.empty()) return false;
            // The mail reports its own failures; the action is done whatever its outcome.
            EmailCapture(handle(), saved);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace vps
