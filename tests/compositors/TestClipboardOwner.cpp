/*
 * Connects to the compositor as a separate client, binds the seat and the data control manager,
 * and on request offers a list of types as the clipboard selection. The selection is flushed out
 * and no events are dispatched afterwards.
 */
#include "TestClipboardOwner.h"

#include <wayland-client.h>

#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace quorelle::test {

TestClipboardOwner::TestClipboardOwner(const std::string& socket)
    : display_(WaylandDisplay::connect(socket)) {
    // Without a connection the seat and the manager stay null, and offerWithoutAnswering then
    // returns false.
    if (display_) {
        seat_ = static_cast<wl_seat*>(display_->bind(wl_seat_interface, 1));
        manager_ = static_cast<zwlr_data_control_manager_v1*>(
            display_->bind(zwlr_data_control_manager_v1_interface, 1));
    }
}

// The body runs before the members are destroyed, so these objects are released while display_
// still holds the connection they belong to.
TestClipboardOwner::~TestClipboardOwner() {
    if (source_ != nullptr) {
        zwlr_data_control_source_v1_destroy(source_);
    }
    if (device_ != nullptr) {
        zwlr_data_control_device_v1_destroy(device_);
    }
    if (manager_ != nullptr) {
        zwlr_data_control_manager_v1_destroy(manager_);
    }
    if (seat_ != nullptr) {
        wl_seat_destroy(seat_);
    }
}

bool TestClipboardOwner::offerWithoutAnswering(const std::vector<std::string>& mimeTypes) {
    if (seat_ == nullptr || manager_ == nullptr) {
        return false;
    }
    device_ = zwlr_data_control_manager_v1_get_data_device(manager_, seat_);
    source_ = zwlr_data_control_manager_v1_create_data_source(manager_);
    for (const std::string& type : mimeTypes) {
        zwlr_data_control_source_v1_offer(source_, type.c_str());
    }
    zwlr_data_control_device_v1_set_selection(device_, source_);
    // Nothing the compositor sends is ever read again: the requests for data go unanswered.
    display_->flush();
    return true;
}

}  // namespace quorelle::test
