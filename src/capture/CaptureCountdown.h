#pragma once
// The countdown of a delayed capture: a small topmost window beside the pointer that counts the
// seconds down, then gets out of the picture and tells its owner to capture.

#include <cstdint>
#include <functional>

#include "win/Form.h"

namespace vps {

// Lives only while it counts: made when the delay is chosen, destroyed once it has told its
// owner how it ended, so a hidden program keeps no timer and no window for it.
class CaptureCountdown : public win::Form {
public:
    enum class Outcome : WPARAM { Cancelled = 0, Capture = 1 };

    // How the countdown ended is posted to `owner` as `message` with the Outcome as its WPARAM;
    // the owner may destroy the countdown when it handles it.
    CaptureCountdown(HWND owner, UINT message, int seconds);
    ~CaptureCountdown() override;

    // Shows the window near the pointer without taking the focus from the program under it,
    // and starts counting. Escape cancels from anywhere while it counts.
    void start();
    // Ends the count at once (Print Screen during the countdown): capture now.
    void captureNow();
    // Ends the count without a capture (Escape, the close box).
    void cancel();

    // Keeps the window out of every screen capture where Windows can (Windows 10 2004 and later);
    // replaceable so a test can tell it was asked. The window is hidden before the snapshot in
    // any case, so where this does nothing the picture still never holds it.
    static inline std::function<void(HWND)> excludeFromCapture;
    // The DPI of the monitor that holds a screen point; replaceable so a test on a screen of one
    // scaling can play a monitor of another.
    static inline std::function<int(POINT)> dpiAtPoint;

    // The font of the counted number, at the DPI of the monitor the window shows on.
    HFONT numberFont() const { return numberFont_.get(); }

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool handleKey(const win::KeyEvent& key) override;
    void dpiChanged(int oldDpi) override;

private:
    enum class State { Idle, Counting, Settling, Done };

    void look();
    void beginCapture();
    void end(Outcome outcome);
    void paint();
    void makeNumberFont();
    void placeNearPointer();
    void takeEscape();
    void releaseEscape();

    HWND owner_;
    UINT message_;
    int seconds_;
    State state_ = State::Idle;
    std::uint64_t startTick_ = 0;
    int secondsLeft_ = 0;
    bool escapeTaken_ = false;
    win::Font numberFont_;
};

}  // namespace vps
