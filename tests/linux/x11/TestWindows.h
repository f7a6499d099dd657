#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <QString>
#include <string>

namespace quorelle::test {

enum class WindowKind { application, dock, offTaskbar };

struct WindowDescription {
    std::string instanceName;
    std::string className;
    long processIdentifier = 0;
    WindowKind kind = WindowKind::application;
};

// Top-level windows of a pretend client of an X display, described the way applications
// describe theirs to the window manager, and activated the way a pager or taskbar does it.
class TestWindows {
  public:
    TestWindows() = default;
    TestWindows(const TestWindows&) = delete;
    TestWindows& operator=(const TestWindows&) = delete;
    ~TestWindows();

    // Connects and waits until the window manager takes new windows; on failure returns why.
    QString connect(const QString& display);
    // Maps a new window and waits until the window manager lists it as a client; 0 on failure.
    xcb_window_t create(const WindowDescription& description);
    // Returns once the window manager has made the window the active one.
    bool activate(xcb_window_t window);
    // Returns once the window manager has made the window the active one, by anybody's request.
    bool waitUntilActive(xcb_window_t window);
    xcb_window_t activeWindow();

  private:
    xcb_window_t createUnmapped(const WindowDescription& description);
    bool waitForWindowManager();
    bool isManaged(xcb_window_t window);

    QString display_;
    xcb_connection_t* connection_ = nullptr;
    xcb_ewmh_connection_t ewmh_{};
    bool hasAtoms_ = false;
};

}  // namespace quorelle::test
