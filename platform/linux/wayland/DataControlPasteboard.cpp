#include "DataControlPasteboard.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "ClipboardFormatChoice.h"
#include "ClipboardPasteboard.h"
#include "PollTimeout.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace quorelle {

// Each owns its protocol object, so neither is ever copied.
struct DataControlPasteboard::Offer {
    Offer(DataControlPasteboard* owner_, zwlr_data_control_offer_v1* offer_)
        : owner(owner_), offer(offer_) {}
    Offer(const Offer&) = delete;
    Offer& operator=(const Offer&) = delete;
    ~Offer() { zwlr_data_control_offer_v1_destroy(offer); }

    DataControlPasteboard* owner;
    zwlr_data_control_offer_v1* offer;
    std::vector<std::string> mimeTypes;
};

struct DataControlPasteboard::Source {
    Source(DataControlPasteboard* owner_, zwlr_data_control_source_v1* source_, Formats formats_)
        : owner(owner_), source(source_), formats(std::move(formats_)) {}
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    ~Source() { zwlr_data_control_source_v1_destroy(source); }

    DataControlPasteboard* owner;
    zwlr_data_control_source_v1* source;
    Formats formats;
};

namespace {

constexpr std::string_view kPlainText = "text/plain";
// Under these names Wayland and X11 programs (through XWayland) ask for UTF-8 text.
constexpr std::array<std::string_view, 3> kPlainTextTypes = {"text/plain;charset=utf-8",
                                                             "text/plain", "UTF8_STRING"};

// Reads to the end of the pipe; false when the deadline came first.
bool readAll(int descriptor, WaylandDisplay::Clock::time_point deadline, std::string& data) {
    std::array<char, 65536> buffer{};
    for (;;) {
        pollfd readable{.fd = descriptor, .events = POLLIN, .revents = 0};
        const int ready = poll(&readable, 1, pollTimeout(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        const ssize_t count = read(descriptor, buffer.data(), buffer.size());
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (count <= 0) {
            return true;
        }
        data.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

// A program that asked for our data and then stopped reading gets what fits in time.
void writeAll(int descriptor, const std::string& data, WaylandDisplay::Clock::time_point deadline) {
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t count = write(descriptor, data.data() + written, data.size() - written);
        if (count >= 0) {
            written += static_cast<std::size_t>(count);
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        pollfd writable{.fd = descriptor, .events = POLLOUT, .revents = 0};
        if (errno != EAGAIN || poll(&writable, 1, pollTimeout(deadline)) <= 0) {
            return;
        }
    }
}

std::vector<std::string> offeredTypes(const std::string& format) {
    if (format == kPlainText) {
        return {kPlainTextTypes.begin(), kPlainTextTypes.end()};
    }
    return {format};
}

}  // namespace

std::unique_ptr<DataControlPasteboard> DataControlPasteboard::create(WaylandDisplay& display,
                                                                     Logger& logger) {
    auto* seat = static_cast<wl_seat*>(display.bind(wl_seat_interface, 1));
    if (seat == nullptr) {
        return nullptr;
    }
    auto* manager = static_cast<zwlr_data_control_manager_v1*>(
        display.bind(zwlr_data_control_manager_v1_interface, 1));
    if (manager == nullptr) {
        wl_seat_destroy(seat);
        return nullptr;
    }
    std::unique_ptr<DataControlPasteboard> pasteboard(
        new DataControlPasteboard(display, logger, manager, seat));
    // The compositor answers the new device with the selection there is now.
    display.roundTrip(WaylandDisplay::Clock::now() + WaylandDisplay::kStartTimeLimit);
    return pasteboard;
}

DataControlPasteboard::DataControlPasteboard(WaylandDisplay& display, Logger& logger,
                                             zwlr_data_control_manager_v1* manager, wl_seat* seat)
    : display_(display),
      logger_(logger, "Quorelle", "Clipboard"),
      manager_(manager),
      seat_(seat),
      device_(zwlr_data_control_manager_v1_get_data_device(manager, seat)) {
    static const zwlr_data_control_device_v1_listener listener = {
        .data_offer =
            [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
                static_cast<DataControlPasteboard*>(data)->announceOffer(offer);
            },
        .selection =
            [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
                static_cast<DataControlPasteboard*>(data)->takeSelection(offer);
            },
        .finished = [](void*, zwlr_data_control_device_v1*) {},
        .primary_selection = [](void*, zwlr_data_control_device_v1*,
                                zwlr_data_control_offer_v1*) {},
    };
    zwlr_data_control_device_v1_add_listener(device_, &listener, this);
}

DataControlPasteboard::~DataControlPasteboard() {
    announced_.clear();
    selection_.reset();
    sources_.clear();
    zwlr_data_control_device_v1_destroy(device_);
    zwlr_data_control_manager_v1_destroy(manager_);
    wl_seat_destroy(seat_);
    display_.flush();
}

void DataControlPasteboard::announceOffer(zwlr_data_control_offer_v1* offer) {
    static const zwlr_data_control_offer_v1_listener listener = {
        .offer = [](void* data, zwlr_data_control_offer_v1*, const char* mimeType) {
            static_cast<Offer*>(data)->mimeTypes.emplace_back(mimeType);
        }};
    auto announced = std::make_unique<Offer>(this, offer);
    zwlr_data_control_offer_v1_add_listener(offer, &listener, announced.get());
    announced_.push_back(std::move(announced));
}

void DataControlPasteboard::takeSelection(zwlr_data_control_offer_v1* offer) {
    selection_.reset();
    const auto found = std::ranges::find_if(
        announced_, [offer](const auto& announced) { return announced->offer == offer; });
    if (found != announced_.end()) {
        selection_ = std::move(*found);
        announced_.erase(found);
    }
    // The compositor cancels our source before it announces anybody else's selection, so a
    // selection that comes while one of ours lives is ours, already counted at the write.
    if (sources_.empty()) {
        ++changeCount_;
    }
}

std::vector<PasteboardItem> DataControlPasteboard::items() {
    const auto deadline = WaylandDisplay::Clock::now() + ClipboardPasteboard::kReadTimeLimit;
    // A copy made just now may not have been dispatched yet.
    display_.roundTrip(deadline);
    Formats formats;
    if (!sources_.empty()) {
        // Our own data, served by this very thread, which must not wait for itself.
        formats = sources_.back()->formats;
    } else if (selection_) {
        bool complete = true;
        formats = readSelection(deadline, complete);
        if (!complete) {
            logger_.error(ClipboardPasteboard::ownerTimeoutMessage(QClipboard::Clipboard));
        }
    }
    if (formats.empty()) {
        return {};
    }
    return {PasteboardItem{std::move(formats)}};
}

DataControlPasteboard::Formats DataControlPasteboard::readSelection(
    WaylandDisplay::Clock::time_point deadline, bool& complete) {
    Formats formats;
    for (const ClipboardFormatSource& source : chooseClipboardFormats(selection_->mimeTypes)) {
        std::array<int, 2> pipe{};
        if (pipe2(pipe.data(), O_CLOEXEC) != 0) {
            continue;
        }
        zwlr_data_control_offer_v1_receive(selection_->offer, source.target.c_str(), pipe[1]);
        display_.flush();
        close(pipe[1]);
        std::string data;
        complete = readAll(pipe[0], deadline, data);
        close(pipe[0]);
        if (!complete) {
            break;
        }
        if (!data.empty()) {
            formats.emplace_back(source.format, source.latin1ToUtf8 ? latin1ToUtf8(data) : data);
        }
    }
    return formats;
}

void DataControlPasteboard::clear() {
    // A selection of ours without formats, so that our write is told from somebody else's.
    write({});
}

void DataControlPasteboard::setPlainText(const std::string& text) {
    write({{std::string(kPlainText), text}});
}

std::int64_t DataControlPasteboard::changeCount() {
    return changeCount_;
}

void DataControlPasteboard::writeItems(const std::vector<PasteboardItem>& items) {
    Formats formats;
    for (const PasteboardItem& item : items) {
        for (const auto& representation : item.representations) {
            if (std::ranges::find(formats, representation.first, &Formats::value_type::first) ==
                formats.end()) {
                formats.push_back(representation);
            }
        }
    }
    write(std::move(formats));
}

void DataControlPasteboard::write(Formats formats) {
    static const zwlr_data_control_source_v1_listener listener = {
        .send =
            [](void* data, zwlr_data_control_source_v1*, const char* mimeType, int32_t descriptor) {
                const auto& source = *static_cast<Source*>(data);
                const std::string_view requested(mimeType);
                for (const auto& [format, bytes] : source.formats) {
                    const std::vector<std::string> types = offeredTypes(format);
                    if (std::ranges::find(types, requested) != types.end()) {
                        writeAll(
                            descriptor, bytes,
                            WaylandDisplay::Clock::now() + ClipboardPasteboard::kReadTimeLimit);
                        break;
                    }
                }
                close(descriptor);
            },
        .cancelled =
            [](void* data, zwlr_data_control_source_v1*) {
                auto& source = *static_cast<Source*>(data);
                source.owner->dropSource(source);
            },
    };
    auto source = std::make_unique<Source>(
        this, zwlr_data_control_manager_v1_create_data_source(manager_), std::move(formats));
    zwlr_data_control_source_v1_add_listener(source->source, &listener, source.get());
    for (const auto& representation : source->formats) {
        for (const std::string& type : offeredTypes(representation.first)) {
            zwlr_data_control_source_v1_offer(source->source, type.c_str());
        }
    }
    zwlr_data_control_device_v1_set_selection(device_, source->source);
    sources_.push_back(std::move(source));
    display_.flush();
    ++changeCount_;
}

void DataControlPasteboard::dropSource(Source& source) {
    std::erase_if(sources_, [&source](const auto& known) { return known.get() == &source; });
}

}  // namespace quorelle
