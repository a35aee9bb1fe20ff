#pragma once

#include "Platform/Controllers/UIWindow.h"
#include "Platform/Foundation/UIDevice.h"

namespace fendral {

/// What all windows share.
class UIApplication {
public:
    static UIApplication& shared();

    /// Oldest first.
    const std::vector<UIWindow*>& windows() const { return windows_; }

    /// Portrait until a host sets another. A change is a size transition in every window.
    UIInterfaceOrientation interfaceOrientation() const { return orientation_; }
    void setInterfaceOrientation(UIInterfaceOrientation orientation);

private:
    friend class UIWindow;

    UIApplication() = default;

    std::vector<UIWindow*> windows_;
    UIInterfaceOrientation orientation_ = UIInterfaceOrientation::portrait;
};

/// Hears of the life of a program that `UIApplicationMain` runs.
class UIApplicationDelegate {
public:
    virtual ~UIApplicationDelegate() = default;

    /// Answering false ends the program with a failure.
    virtual bool applicationDidFinishLaunching(UIApplication&) { return true; }
    virtual void applicationDidBecomeActive(UIApplication&) {}
    virtual void applicationWillResignActive(UIApplication&) {}
    virtual void applicationDidEnterBackground(UIApplication&) {}
    virtual void applicationWillEnterForeground(UIApplication&) {}
    virtual void applicationWillTerminate(UIApplication&) {}

    /// The program's window, from launch on.
    std::shared_ptr<UIWindow> window;
};

/// What a program tells the platform about itself.
struct UIApplicationInfo {
    /// The window's title.
    std::string name{};
    /// The size of the window's contents, where the screen has room for them and the frame. A window that does not
    /// fit starts maximized.
    CGSize windowSize{900, 760};
    CGSize minimumWindowSize{320, 320};
    std::function<std::shared_ptr<UIViewController>()> makeInitialViewController{};
};

/// Runs a program that has no Qt code of its own until its window is closed, and returns its exit status. When no
/// platform can start, it names those that it tried, and why each failed, and fails.
int UIApplicationMain(int argc, char** argv, UIApplicationDelegate& delegate, const UIApplicationInfo& info);

} // namespace fendral
