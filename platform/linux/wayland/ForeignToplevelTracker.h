#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WaylandDisplay.h"
#include "WindowIdentity.h"
#include "WindowListTracker.h"

struct wl_seat;
struct zwlr_foreign_toplevel_handle_v1;
struct zwlr_foreign_toplevel_manager_v1;

namespace quorelle {

// Follows the applications of a wlroots compositor (sway, Hyprland, labwc, ...) through its
// foreign-toplevel protocol, which lists every toplevel window, X11 ones through XWayland
// included, with its app id (for X11 windows the WM_CLASS) and whether it is activated. Each
// app id is named through the resolver, as WM_CLASS is on X11.
//
// The windows follow the rules of ApplicationWindows, in the order the compositor announced
// them; child windows (dialogs) do not make an application regular.
//
// The display must outlive the tracker and dispatch events from the event loop.
class ForeignToplevelTracker final : public WindowListTracker {
  public:
    // Null when the compositor offers no foreign-toplevel manager or no seat to activate on.
    static std::unique_ptr<ForeignToplevelTracker> create(WaylandDisplay& display,
                                                          WindowResolver resolver);
    ForeignToplevelTracker(const ForeignToplevelTracker&) = delete;
    ForeignToplevelTracker& operator=(const ForeignToplevelTracker&) = delete;
    ~ForeignToplevelTracker() override;

    bool activate(const std::string& desktopId) override;

  private:
    struct Toplevel;

    ForeignToplevelTracker(WaylandDisplay& display, WindowResolver resolver,
                           zwlr_foreign_toplevel_manager_v1* manager, wl_seat* seat);

    static void announceToplevel(void* data, zwlr_foreign_toplevel_manager_v1* manager,
                                 zwlr_foreign_toplevel_handle_v1* handle);
    static void finish(void* data, zwlr_foreign_toplevel_manager_v1* manager);
    void applyChanges(Toplevel& toplevel);
    void forget(Toplevel& toplevel);

    WaylandDisplay& display_;
    WindowResolver resolver_;
    zwlr_foreign_toplevel_manager_v1* manager_;
    wl_seat* seat_;
    std::vector<std::unique_ptr<Toplevel>> toplevels_;
};

}  // namespace quorelle
