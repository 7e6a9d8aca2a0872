#include <gtest/gtest.h>

#include <thread>

#include "app/ResidentClaim.h"
#include "win/UniqueHandle.h"

namespace vps {
namespace {

// The session's claim, held by another thread as another copy of the program would hold it.
win::Handle openClaim() {
    return win::Handle(CreateMutexA(nullptr, FALSE, residentClaimName().c_str()));
}

// The claim held by another thread, as a copy that has not made its window yet holds it, until
// this goes.
class ClaimHeldElsewhere {
public:
    ClaimHeldElsewhere()
        : holder_([this] {
              const win::Handle claim = openClaim();
              WaitForSingleObject(claim.get(), INFINITE);
              SetEvent(taken_.get());
              WaitForSingleObject(done_.get(), INFINITE);
              ReleaseMutex(claim.get());
          }) {}
    ~ClaimHeldElsewhere() {
        SetEvent(done_.get());
        holder_.join();
    }
    ClaimHeldElsewhere(const ClaimHeldElsewhere&) = delete;
    ClaimHeldElsewhere& operator=(const ClaimHeldElsewhere&) = delete;
    bool taken() const { return WaitForSingleObject(taken_.get(), 10000) == WAIT_OBJECT_0; }

private:
    win::Handle taken_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    win::Handle done_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    std::thread holder_;
};

TEST(ResidentClaim, AClaimLeftByAStartThatDiedPassesToTheNextStart) {
    // Open here, so the mutex outlives the thread that dies holding it.
    win::Handle kept = openClaim();
    ASSERT_TRUE(kept);
    std::thread([] {
        const win::Handle claim = openClaim();
        ASSERT_EQ(WaitForSingleObject(claim.get(), 0), WAIT_OBJECT_0);
    }).join();

    const ResidentClaim claim = ResidentClaim::decide();
    EXPECT_TRUE(claim.granted());
    // Granted means kept and held: another start, once this test's own handle is gone, finds
    // it taken.
    kept.reset();
    std::thread([] {
        const win::Handle other = openClaim();
        EXPECT_EQ(WaitForSingleObject(other.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    }).join();
}

TEST(ResidentClaim, AStartGivesWayWhenTheHolderMakesNoWindowInTime) {
    bool granted = true;
    DWORD waited = 0;
    {
        const ClaimHeldElsewhere holder;
        ASSERT_TRUE(holder.taken());
        const DWORD start = GetTickCount();
        granted = ResidentClaim::decide().granted();
        waited = GetTickCount() - start;
    }
    EXPECT_FALSE(granted);
    // A few seconds for the holder's window, and no more.
    EXPECT_GE(waited, 4000u);
    EXPECT_LT(waited, 10000u);
}

// A hidden top-level window of the development environment's class, as its main window is
// while it runs.
class DevelopmentEnvironmentWindow {
public:
    DevelopmentEnvironmentWindow() {
        WNDCLASSA description{};
        description.lpfnWndProc = DefWindowProcA;
        description.hInstance = GetModuleHandleA(nullptr);
        description.lpszClassName = kClass;
        RegisterClassA(&description);
        window_ = CreateWindowExA(0, kClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr),
                                  nullptr);
    }
    ~DevelopmentEnvironmentWindow() {
        DestroyWindow(window_);
        UnregisterClassA(kClass, GetModuleHandleA(nullptr));
    }
    DevelopmentEnvironmentWindow(const DevelopmentEnvironmentWindow&) = delete;
    DevelopmentEnvironmentWindow& operator=(const DevelopmentEnvironmentWindow&) = delete;
    HWND handle() const { return window_; }

private:
    static constexpr const char* kClass = "TAppBuilder";
    HWND window_ = nullptr;
};

// The help promises that a copy being built can run beside the one in use: while the development
// environment's window exists, a start whose claim another copy holds stays all the same, where
// it would otherwise give way (AStartGivesWayWhenTheHolderMakesNoWindowInTime).
TEST(ResidentClaim, WhileADevelopmentEnvironmentsWindowExistsEveryStartStays) {
    const DevelopmentEnvironmentWindow environment;
    ASSERT_NE(environment.handle(), nullptr);
    const ClaimHeldElsewhere holder;
    ASSERT_TRUE(holder.taken());
    EXPECT_TRUE(ResidentClaim::decide().granted());
}

}  // namespace
}  // namespace vps
