#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "WaylandDisplay.h"
#include "quorelle/ports/Logger.h"
#include "quorelle/ports/Pasteboard.h"

struct wl_seat;
struct zwlr_data_control_device_v1;
struct zwlr_data_control_manager_v1;
struct zwlr_data_control_offer_v1;
struct zwlr_data_control_source_v1;

namespace quorelle {

// The Wayland clipboard of a compositor that offers data control (KWin, sway and most
// wlroots compositors), which is what Wayland windows paste from: a program without a window
// can read and set it only this way. Behaves as the X11 clipboard adapter does:
//
// - one item of several formats; writeItems() merges all items, the first data of a format
//   winning; plain text is offered under the text types Wayland and X11 programs ask for;
// - another program's clipboard is read within ClipboardPasteboard::kReadTimeLimit in all; what
//   did not arrive by then is left out and the log says so;
// - the change count moves on with every write of ours at once, and with every selection that
//   somebody else sets as the compositor reports it.
//
// The display must outlive it and dispatch events from the event loop, which serves the
// programs that paste what we offer.
class DataControlPasteboard final : public Pasteboard {
  public:
    // Null when the compositor offers no data control or no seat.
    static std::unique_ptr<DataControlPasteboard> create(WaylandDisplay& display, Logger& logger);
    DataControlPasteboard(const DataControlPasteboard&) = delete;
    DataControlPasteboard& operator=(const DataControlPasteboard&) = delete;
    ~DataControlPasteboard() override;

    std::vector<PasteboardItem> items() override;
    void clear() override;
    void setPlainText(const std::string& text) override;
    std::int64_t changeCount() override;
    void writeItems(const std::vector<PasteboardItem>& items) override;

  private:
    using Formats = std::vector<std::pair<std::string, std::string>>;
    struct Offer;
    struct Source;

    DataControlPasteboard(WaylandDisplay& display, Logger& logger,
                          zwlr_data_control_manager_v1* manager, wl_seat* seat);

    void write(Formats formats);
    Formats readSelection(WaylandDisplay::Clock::time_point deadline, bool& complete);
    void announceOffer(zwlr_data_control_offer_v1* offer);
    void takeSelection(zwlr_data_control_offer_v1* offer);
    void dropSource(Source& source);

    WaylandDisplay& display_;
    CategoryLogger logger_;
    zwlr_data_control_manager_v1* manager_;
    wl_seat* seat_;
    zwlr_data_control_device_v1* device_ = nullptr;
    // Offers announced but not yet made the selection.
    std::vector<std::unique_ptr<Offer>> announced_;
    std::unique_ptr<Offer> selection_;
    // Our sources the compositor has not cancelled yet, the newest last.
    std::vector<std::unique_ptr<Source>> sources_;
    std::int64_t changeCount_ = 0;
};

}  // namespace quorelle
