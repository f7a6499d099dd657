#pragma once

#include <xcb/xcb.h>

#include <QString>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quorelle::test {

// A target the owner offers; without data the owner never answers a request for it, the way a
// program that hangs does not. With a piece size the data goes over in pieces of that size, the
// way large data does.
struct OfferedTarget {
    std::string name;
    std::optional<std::string> data;
    std::size_t pieceSize = 0;
};

// Another client of the X display that takes the clipboard and serves it from a thread of its
// own, so that it answers while the test's main thread waits for the data.
class ClipboardOwner {
  public:
    ClipboardOwner() = default;
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;
    ~ClipboardOwner();

    // Takes the clipboard of $DISPLAY; with answersTargets false not even the list of targets
    // is answered. On failure returns why.
    QString take(std::vector<OfferedTarget> targets, bool answersTargets = true);

  private:
    // The data still to go to the requestor's property, piece by piece.
    struct PiecewiseTransfer {
        xcb_window_t requestor = 0;
        xcb_atom_t property = 0;
        xcb_atom_t type = 0;
        std::string rest;
        std::size_t pieceSize = 0;
    };

    void serve();
    void handle(const xcb_generic_event_t& event);
    void answer(const xcb_selection_request_event_t& request);
    void sendNextPiece(const xcb_property_notify_event_t& deleted);
    const OfferedTarget* offered(xcb_atom_t target) const;
    xcb_atom_t intern(const std::string& name) const;

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_atom_t targetsAtom_ = 0;
    xcb_atom_t incrementalAtom_ = 0;
    std::optional<PiecewiseTransfer> transfer_;
    std::vector<OfferedTarget> targets_;
    std::vector<xcb_atom_t> targetAtoms_;
    bool answersTargets_ = true;
    int stopPipe_[2] = {-1, -1};
    std::thread thread_;
};

}  // namespace quorelle::test
