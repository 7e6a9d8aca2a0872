#include "core/BlackoutBoxes.h"

#include <algorithm>

#include "core/MonitorGeometry.h"

namespace vps {

void BlackoutBoxes::reset() {
    *this = BlackoutBoxes{};
}

SelectionResponse BlackoutBoxes::mouseDown(bool leftButton, SelectionPoint at, Size screen) {
    if (!leftButton || drag_.Dragging) return {};
    // A fresh selection each time: with no rectangle of its own it has no grips and no inside,
    // so every press starts a new drag and none confirms anything.
    drag_.reset();
    drag_.mouseDown(true, at, screen);
    return {.redraw = true};
}

SelectionResponse BlackoutBoxes::mouseMove(SelectionPoint at, Size screen) {
    if (!drag_.Dragging) return {};
    return drag_.mouseMove(at, screen);
}

SelectionResponse BlackoutBoxes::mouseUp(bool leftButton) {
    if (!leftButton || !drag_.Dragging) return {};
    const SelectionResponse released = drag_.mouseUp();
    if (!released.refusedClick) {
        finishBox();
        live_ = drag_;
        hasLive_ = true;
    }
    drag_.reset();
    // A click leaves no box, but the pixel it showed while the button was down goes again.
    return {.redraw = true};
}

SelectionResponse BlackoutBoxes::dragLost() {
    if (!drag_.Dragging) return {};
    // Its release will never come, and one seen later would belong to some other press.
    drag_.reset();
    return {.redraw = true};
}

SelectionResponse BlackoutBoxes::keyDown(SelectionKey key, KeyModifiers modifiers,
                                         SelectionPoint pointer, Size screen) {
    if (key == SelectionKey::Other || drag_.Dragging) return {};
    if (!hasLive_) {
        live_.reset();
        const SelectionPoint start{std::clamp(pointer.x, 0, std::max(screen.width - 1, 0)),
                                   std::clamp(pointer.y, 0, std::max(screen.height - 1, 0))};
        live_.StartPoint = start;
        live_.EndPoint = start;
        hasLive_ = true;
    }
    return live_.keyDown(key, modifiers, screen);
}

bool BlackoutBoxes::finishBox() {
    if (!hasLive_) return false;
    finished_.push_back(live_.corners().ordered());
    hasLive_ = false;
    return true;
}

bool BlackoutBoxes::undo() {
    if (drag_.Dragging) return false;
    if (hasLive_) {
        hasLive_ = false;
        return true;
    }
    if (finished_.empty()) return false;
    finished_.pop_back();
    return true;
}

std::vector<AreaRect> BlackoutBoxes::boxes() const {
    std::vector<AreaRect> all = finished_;
    if (hasLive_) all.push_back(live_.corners().ordered());
    if (drag_.Dragging) all.push_back(drag_.corners().ordered());
    return all;
}

std::optional<AreaRect> BlackoutBoxes::live() const {
    if (!hasLive_) return std::nullopt;
    return live_.corners().ordered();
}

bool anyBoxTouches(const std::vector<AreaRect>& boxes, const AreaRect& area) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const AreaRect& box) {
        return !clipToArea(box, area).isInverted();
    });
}

}  // namespace vps
