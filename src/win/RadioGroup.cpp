/*
 * Shows a list of choices as BS_RADIOBUTTON children of a group box, one column of buttons, with
 * itemIndex_ as the checked one or -1 for none. These buttons do not check themselves. A click
 * reaches the group as WM_COMMAND, and setItemIndex then moves the check and the Tab entry point
 * and runs OnClick. The "ItemIndex" property lets a stored value set the choice, and refuses
 * out-of-range values instead of clamping them.
 */
#include "win/RadioGroup.h"

#include <algorithm>
#include <stdexcept>

#include "win/Error.h"
#include "win/Gdi.h"
#include "win/WideText.h"

namespace win {

RadioGroup::RadioGroup(Window& parent, const ControlDescription& description, const std::vector<std::string>& items,
                       int itemIndex)
    : GroupBox(parent, description) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_RADIOBUTTON;
        // WS_GROUP on the first button starts the group that the dialog manager's arrow keys move
        // through.
        if (i == 0) style |= WS_GROUP;
        HWND button =
            CreateWindowExW(0, L"BUTTON", wide(items[i]).c_str(), style, 0, 0, 0, 0, handle(),
                            reinterpret_cast<HMENU>(i + 1), GetModuleHandleW(nullptr), nullptr);
        if (!button) raiseLastOSError();
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font()), FALSE);
        buttons_.push_back(button);
    }
    layoutChildren();
    // Clamping turns 5 with three items into 2 and -7 into -1. With no items the range is -1 to
    // -1, so nothing is checked.
    itemIndex_ = std::clamp(itemIndex, -1, count() - 1);
    if (itemIndex_ >= 0) SendMessageW(button(itemIndex_), BM_SETCHECK, BST_CHECKED, 0);
    updateTabStop();
}

void RadioGroup::updateTabStop() {
    // Tab enters the group at its checked button, or at the first when none is checked.
    const int entry = std::max(itemIndex_, 0);
    for (int i = 0; i < count(); ++i) {
        const LONG style = GetWindowLongW(button(i), GWL_STYLE);
        SetWindowLongW(button(i), GWL_STYLE, i == entry ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

void RadioGroup::layoutChildren() {
    GroupBox::layoutChildren();
    if (buttons_.empty()) return;
    // One column, the items spread evenly below the caption.
    TEXTMETRICW metrics{};
    {
        WindowDC dc(handle());
        SelectGuard select(dc.get(), font());
        GetTextMetricsW(dc.get(), &metrics);
    }
    // Assuming scaled(n) is n: a client height of 100 with a tmHeight of 16 leaves 79 pixels. With
    // three items each row is 26 pixels high.
    const int room = clientHeight() - metrics.tmHeight - scaled(5);
    const int rowHeight = room / count();
    // Half of the pixels the division leaves over go above the first row. In the example above 79
    // % 3 is 1, half of it is 0, so the rows start at 17, 43 and 69.
    const int topMargin = metrics.tmHeight + scaled(1) + (room % count()) / 2;
    for (int i = 0; i < count(); ++i) {
        MoveWindow(button(i), scaled(8), topMargin + i * rowHeight, clientWidth() - scaled(10), rowHeight, TRUE);
    }
}

void RadioGroup::setItemIndex(int index) {
    index = std::clamp(index, -1, count() - 1);
    // Choosing the index already chosen does nothing, so clicking the checked button again runs
    // OnClick no more than once.
    if (index == itemIndex_) return;
    if (itemIndex_ >= 0) SendMessageW(button(itemIndex_), BM_SETCHECK, BST_UNCHECKED, 0);
    itemIndex_ = index;
    if (index >= 0) SendMessageW(button(index), BM_SETCHECK, BST_CHECKED, 0);
    updateTabStop();
    // OnClick runs only when a choice is made, not when the choice is cleared to -1.
    if (index >= 0 && OnClick) OnClick();
}

std::optional<PropertyAccess> RadioGroup::property(std::string_view name) {
    if (name != "ItemIndex") return std::nullopt;
    return integerProperty([this] { return itemIndex(); },
                           [this](std::int64_t index) {
                               // -1 is accepted here only when noChoiceStored_ is set. Any other
                               // negative value is refused by the next check.
                               if (index < 0 && !noChoiceStored_) {
                                   throw std::out_of_range(componentName() + " needs a choice.");
                               }
                               // A stored index past the last item is refused rather than
                               // clamped, so the store can say it was ignored.
                               if (index < -1 || index >= count()) {
                                   throw std::out_of_range(componentName() + " has no such choice.");
                               }
                               setItemIndex(static_cast<int>(index));
                           });
}

LRESULT RadioGroup::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        // For BN_CLICKED, lParam is the handle of the button that was clicked, so clicks from
        // other children fall through to GroupBox.
        const auto clicked = std::ranges::find(buttons_, reinterpret_cast<HWND>(lParam));
        if (clicked != buttons_.end()) {
            // Focus goes to the clicked button before the check moves, so keyboard focus follows
            // the choice.
            SetFocus(*clicked);
            setItemIndex(static_cast<int>(clicked - buttons_.begin()));
            return 0;
        }
    }
    if (message == WM_ENABLE) {
        // The buttons follow the group's enabled state. The message still reaches GroupBox below.
        for (HWND button : buttons_) EnableWindow(button, static_cast<BOOL>(wParam));
    }
    if (message == WM_SETFONT) {
        for (HWND button : buttons_) SendMessageW(button, WM_SETFONT, wParam, lParam);
    }
    return GroupBox::handleMessage(message, wParam, lParam);
}

}  // namespace win
