#pragma once

#include <memory>
#include <string>
#include <vector>

#include "WaylandDisplay.h"

struct zwlr_data_control_device_v1;
struct zwlr_data_control_manager_v1;
struct zwlr_data_control_source_v1;
struct wl_seat;

namespace quorelle::test {

// A Wayland client that takes the clipboard and then never answers the programs that ask for
// its data, as a hung program would.
class TestClipboardOwner {
  public:
    explicit TestClipboardOwner(const std::string& socket);
    TestClipboardOwner(const TestClipboardOwner&) = delete;
    TestClipboardOwner& operator=(const TestClipboardOwner&) = delete;
    ~TestClipboardOwner();

    // Sets the clipboard to a selection of these types; false when the compositor has no data
    // control.
    bool offerWithoutAnswering(const std::vector<std::string>& mimeTypes);

  private:
    std::unique_ptr<WaylandDisplay> display_;
    wl_seat* seat_ = nullptr;
    zwlr_data_control_manager_v1* manager_ = nullptr;
    zwlr_data_control_device_v1* device_ = nullptr;
    zwlr_data_control_source_v1* source_ = nullptr;
};

}  // namespace quorelle::test
