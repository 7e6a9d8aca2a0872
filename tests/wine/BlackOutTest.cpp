#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "RunningProgram.h"
#include "TestSupport.h"
#include "capture/uBlackOut.h"
#include "core/CaptureChoices.h"

namespace vps {
namespace {

// What a test does from inside a black-out round, run once by a thread timer as soon as the
// round's window exists; the round's own message loop dispatches it.
std::function<void()> duringTheRound;

// Drags the box every test draws, from (10, 10) to (49, 29); returns the round's surface.
HWND dragTheBox() {
    const HWND image = fmBlackOut->Image.handle();
    SendMessageW(image, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageW(image, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(49, 29));
    SendMessageW(image, WM_LBUTTONUP, 0, MAKELPARAM(49, 29));
    return image;
}

void CALLBACK stepOfTheRound(HWND, UINT, UINT_PTR timer, DWORD) {
    if (!fmBlackOut) return;
    KillTimer(nullptr, timer);
    duringTheRound();
}

class BlackOut : public testing::Test {
public:
    test::FreshSettingsFile settings;

    void SetUp() override {
        test::FreshSettingsFile::write(test::kNoCheatSheet);
        program.emplace();
        main = &program->main();
        main->ShowCapture();
        test::pumpMessagesFor(50);
    }

    static void CALLBACK endARoundLeftRunning(HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        if (!fmBlackOut) return;
        ADD_FAILURE() << "the round was still running";
        fmBlackOut->CancelBlackOut();
    }

    // Options > Black Out... with `step` run inside the round. A round the step did not end is
    // cancelled after a few seconds, so a fault shows as a failure rather than a hang.
    void blackOutWith(std::function<void()> step) {
        duringTheRound = std::move(step);
        SetTimer(nullptr, 0, 20, stepOfTheRound);
        const UINT_PTR watchdog = SetTimer(nullptr, 0, 5000, endARoundLeftRunning);
        program->pressMenu("BlackOut1");
        KillTimer(nullptr, watchdog);
        EXPECT_EQ(fmBlackOut, nullptr);
    }

    std::uint32_t snapshotPixel(int x, int y) const {
        GdiFlush();
        return main->Snapshot.pixels()[y * main->Snapshot.width() + x] & 0xFFFFFF;
    }

    std::optional<test::RunningProgram> program;
    TfmKestrelPrintScreen* main = nullptr;
};

// Dragged from (10, 10) to (49, 29), then Enter: the box is black in the snapshot itself, and
// the pixels around it are as they were.
TEST_F(BlackOut, EnterPaintsTheDraggedBoxBlackIntoTheSnapshot) {
    // A known picture under the box and beside it, whatever the test's screen shows.
    PatBlt(main->Snapshot.dc(), 0, 0, 100, 60, WHITENESS);
    blackOutWith([] {
        const HWND image = dragTheBox();
        // Through the message loop, as a key is: the dialog manager makes Enter the OK.
        PostMessageW(image, WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_EQ(main->BlackedOutBoxes, (std::vector<AreaRect>{{10, 10, 49, 29}}));
    for (const auto& [x, y] : {std::pair{10, 10}, {49, 29}, {30, 20}}) {
        EXPECT_EQ(snapshotPixel(x, y), 0u) << x << ", " << y;
    }
    for (const auto& [x, y] : {std::pair{9, 10}, {50, 29}, {49, 30}, {10, 9}}) {
        EXPECT_EQ(snapshotPixel(x, y), 0xFFFFFFu) << x << ", " << y;
    }
}

// The main window stayed usable under the round: OK acted on the picture without the boxes and
// dropped the round, Capture Again photographed the round's own window, and a selection started
// inside the round cleared the mark that keeps the keys away. Every way in is tried mid-round.
TEST_F(BlackOut, NothingElseStartsOrActsWhileTheRoundRuns) {
    // Copy to Clipboard: an OK that acted would hide the window and end the round at once.
    main->Action.setItemIndex(options::indexOf(options::ActionChoice::CopyToClipboard));
    const HBITMAP snapshotBefore = main->Snapshot.handle();
    blackOutWith([this, snapshotBefore] {
        EXPECT_FALSE(IsWindowEnabled(main->handle())) << "the main window takes no click or key";
        const HWND image = dragTheBox();
        const struct {
            const char* what;
            std::function<void()> tryIt;
        } waysIn[] = {
            {"OK", [this] { main->buOK.click(); }},
            {"the select button", [this] { main->buSelect.click(); }},
            {"Capture Again", [this] { program->pressMenu("DelayedCapture1"); }},
            {"Black Out again", [this] { program->pressMenu("BlackOut1"); }},
            {"Options > Close", [this] { program->pressMenu("Close1"); }},
            {"a Print Screen key", [this] { SendMessageW(main->handle(), WM_HOTKEY, 777, 0); }},
            {"a second start", [this] { SendMessageW(main->handle(), WM_WAKEUP, 0, 0); }},
        };
        for (const auto& way : waysIn) {
            SCOPED_TRACE(way.what);
            way.tryIt();
            EXPECT_EQ(FrozenScreenWindow::running(), fmBlackOut)
                << "the round goes on, known to run";
            EXPECT_TRUE(IsWindowVisible(fmBlackOut->handle()));
            EXPECT_TRUE(IsWindowVisible(main->handle()));
            EXPECT_FALSE(main->Countdown) << "no countdown started";
            EXPECT_EQ(main->Snapshot.handle(), snapshotBefore);
        }
        PostMessageW(image, WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_TRUE(IsWindowEnabled(main->handle())) << "usable again once the round is over";
    EXPECT_EQ(main->BlackedOutBoxes, (std::vector<AreaRect>{{10, 10, 49, 29}}));
}

// A second start of the program took the keyboard from the round: Enter and Escape did nothing
// until the user clicked it.
TEST_F(BlackOut, ASecondStartGivesTheKeyboardBackToTheRound) {
    blackOutWith([this] {
        dragTheBox();
        // Whatever the start brought forward, another window holds the keyboard now.
        const HWND other = CreateWindowExW(0, L"STATIC", L"elsewhere", WS_POPUP | WS_VISIBLE, 0, 0,
                                           50, 50, nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(other);
        SetFocus(other);
        SendMessageW(main->handle(), WM_WAKEUP, 0, 0);
        EXPECT_EQ(GetForegroundWindow(), fmBlackOut->handle());
        EXPECT_EQ(GetFocus(), fmBlackOut->Image.handle());
        DestroyWindow(other);
        // Enter goes where the keyboard is, as the user's key would.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_EQ(main->BlackedOutBoxes, (std::vector<AreaRect>{{10, 10, 49, 29}}));
}

// Any button's release ended the drag where the pointer was, and a drag whose mouse was taken
// away stayed half alive until the next click.
TEST_F(BlackOut, OnlyTheLeftButtonEndsADragAndALostMouseDropsIt) {
    const struct {
        const char* what;
        std::function<void(HWND)> meanwhile;
        std::vector<AreaRect> kept;
    } cases[] = {
        {"the right button pressed and let go mid-drag",
         [](HWND image) {
             SendMessageW(image, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(30, 20));
             SendMessageW(image, WM_RBUTTONUP, MK_LBUTTON, MAKELPARAM(30, 20));
             EXPECT_EQ(GetCapture(), image) << "the drag still holds the mouse";
         },
         {{10, 10, 49, 29}}},
        {"the mouse taken away mid-drag", [](HWND) { ReleaseCapture(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        main->BlackedOutBoxes.clear();
        blackOutWith([&c] {
            const HWND image = fmBlackOut->Image.handle();
            SendMessageW(image, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
            SendMessageW(image, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 20));
            c.meanwhile(image);
            SendMessageW(image, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(49, 29));
            SendMessageW(image, WM_LBUTTONUP, 0, MAKELPARAM(49, 29));
            PostMessageW(image, WM_KEYDOWN, VK_RETURN, 0);
        });
        EXPECT_EQ(main->BlackedOutBoxes, c.kept);
    }
}

// A close of the main window while a round runs (the close box is out of reach, but another
// program's WM_CLOSE is not) hides it and frees the snapshot: the round must end then, with no
// box, rather than go on over a picture that is gone.
TEST_F(BlackOut, AHideDuringTheRoundEndsItWithoutABox) {
    blackOutWith([this] {
        dragTheBox();
        SendMessageW(main->handle(), WM_CLOSE, 0, 0);
    });
    EXPECT_FALSE(IsWindowVisible(main->handle()));
    EXPECT_TRUE(main->Snapshot.empty());
    EXPECT_TRUE(main->BlackedOutBoxes.empty());
}

// Escape drops the round's boxes: the snapshot is untouched.
TEST_F(BlackOut, EscapeLeavesTheSnapshotAsItWas) {
    PatBlt(main->Snapshot.dc(), 0, 0, 100, 60, WHITENESS);
    blackOutWith([] {
        const HWND image = dragTheBox();
        PostMessageW(image, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_TRUE(main->BlackedOutBoxes.empty());
    EXPECT_EQ(snapshotPixel(30, 20), 0xFFFFFFu);
}

}  // namespace
}  // namespace vps
