/*
 * Wraps a horizontal trackbar control and keeps a copy of its position, held inside the range, in
 * position_. Both paths that change it, setPosition from code and a scroll reported back after the
 * user drags, update that copy and call OnChange only when the value really differs. The integer
 * property "Position" reads and writes the same value.
 */
#include "win/TrackBar.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

namespace win {

// The start is clamped, so a range of 0 to 4 with a stored 7 starts at 4; std::clamp needs minimum
// no greater than maximum.
TrackBar::TrackBar(Window& parent, const ControlDescription& description, const TrackBarRange& range)
    : Control(parent, description), range_(range), position_(std::clamp(range.position, range.minimum, range.maximum)) {
    createStandard(TRACKBAR_CLASSA,
                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | TBS_HORZ | TBS_AUTOTICKS |
                       TBS_FIXEDLENGTH,
                   0, parent.handle(), description.bounds, "", controlId());
    // MAKELPARAM packs each bound into 16 bits.
    SendMessageW(handle(), TBM_SETRANGE, FALSE, MAKELPARAM(range.minimum, range.maximum));
    SendMessageW(handle(), TBM_SETTHUMBLENGTH, static_cast<WPARAM>(range.thumbLength), 0);
    SendMessageW(handle(), TBM_SETPOS, TRUE, position_);
    finishCreation();
}

void TrackBar::setPosition(int position) {
    position = std::clamp(position, range_.minimum, range_.maximum);
    if (position == position_) return;
    position_ = position;
    SendMessageW(handle(), TBM_SETPOS, TRUE, position);
    if (OnChange) OnChange();
}

std::optional<PropertyAccess> TrackBar::property(std::string_view name) {
    if (name != "Position") return std::nullopt;
    return integerProperty([this] { return position(); },
                           [this](std::int64_t value) {
                               // A stored position outside the bar is refused rather than
                               // clamped, so the store can say it was ignored.
                               if (value < minimum() || value > maximum()) {
                                   throw std::out_of_range(componentName() + " has no such position.");
                               }
                               setPosition(static_cast<int>(value));
                           });
}

// Only scroll notices count; the new position is read back from the control, and 0 marks the
// message handled.
std::optional<LRESULT> TrackBar::handleReflected(UINT message, WPARAM, LPARAM) {
    if (message != WM_HSCROLL && message != WM_VSCROLL) return std::nullopt;
    const int now = static_cast<int>(SendMessageW(handle(), TBM_GETPOS, 0, 0));
    if (now != position_) {
        position_ = now;
        if (OnChange) OnChange();
    }
    return 0;
}

}  // namespace win
