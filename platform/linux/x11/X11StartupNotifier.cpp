#include "X11StartupNotifier.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "XcbAtoms.h"

namespace quorelle {
namespace {

// Each client message carries 20 bytes of the message text.
constexpr std::size_t kBytesPerMessage = 20;

// Values are quoted; inside the quotes a backslash escapes a quote or a backslash.
std::string quotedValue(std::string_view value) {
    std::string result = "\"";
    for (const char character : value) {
        if (character == '"' || character == '\\') {
            result += '\\';
        }
        result += character;
    }
    return result + '"';
}

std::string hostName() {
    std::array<char, HOST_NAME_MAX + 1> name{};
    if (gethostname(name.data(), name.size() - 1) != 0) {
        return "localhost";
    }
    return name.data();
}

}  // namespace

std::unique_ptr<X11StartupNotifier> X11StartupNotifier::connect(
    MainQueue& queue, const std::optional<std::string>& displayName) {
    auto clock = XcbServerClock::connect(displayName);
    if (!clock) {
        return nullptr;
    }
    const std::array<std::string_view, 2> names = {"_NET_STARTUP_INFO_BEGIN", "_NET_STARTUP_INFO"};
    const auto atoms = internAtoms(clock->connection(), names);
    if (!atoms) {
        return nullptr;
    }
    return std::unique_ptr<X11StartupNotifier>(
        new X11StartupNotifier(queue, std::move(clock), (*atoms)[0], (*atoms)[1]));
}

X11StartupNotifier::X11StartupNotifier(MainQueue& queue, std::unique_ptr<XcbServerClock> clock,
                                       std::uint32_t beginAtom, std::uint32_t continuationAtom)
    : queue_(queue),
      clock_(std::move(clock)),
      beginAtom_(beginAtom),
      continuationAtom_(continuationAtom) {}

std::optional<std::string> X11StartupNotifier::beginStartup(const StartupRequest& request) {
    const std::string identifier = newIdentifier(request);
    std::string message = "new: ID=" + quotedValue(identifier) +
                          " NAME=" + quotedValue(request.name) +
                          " SCREEN=" + quotedValue(std::to_string(clock_->screenNumber()));
    if (!request.binary.empty()) {
        message += " BIN=" + quotedValue(request.binary);
    }
    if (request.windowClass) {
        message += " WMCLASS=" + quotedValue(*request.windowClass);
    }
    if (!request.desktopFile.empty()) {
        message += " APPLICATION_ID=" + quotedValue(request.desktopFile);
    }
    send(message);
    queue_.postAfter(kLongestStartup, [self = std::weak_ptr(self_), identifier] {
        if (const auto notifier = self.lock()) {
            (*notifier)->startupFailed(identifier);
        }
    });
    return identifier;
}

// Also the end of a startup that took too long: the protocol has only the one message.
void X11StartupNotifier::startupFailed(const std::string& identifier) {
    send("remove: ID=" + quotedValue(identifier));
}

// Unique across the machines of a display, the processes on one and the launches of one, as
// the protocol asks; the time at the end is what window managers read.
std::string X11StartupNotifier::newIdentifier(const StartupRequest& request) {
    std::string program = std::filesystem::path(request.binary).filename().string();
    std::replace(program.begin(), program.end(), ' ', '_');
    return "quorelle-" + std::to_string(getpid()) + "-" + hostName() + "-" + program + "-" +
           std::to_string(++sequence_) + "_TIME" + std::to_string(clock_->now());
}

void X11StartupNotifier::send(const std::string& message) {
    xcb_connection_t* const x = clock_->connection();
    // The text with its closing nul, in pieces; the window names the message.
    const std::string text = message + '\0';
    for (std::size_t offset = 0; offset < text.size(); offset += kBytesPerMessage) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = clock_->window();
        event.type = offset == 0 ? beginAtom_ : continuationAtom_;
        std::memcpy(event.data.data8, text.data() + offset,
                    std::min(kBytesPerMessage, text.size() - offset));
        xcb_send_event(x, 0, clock_->root(), XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(x);
}

}  // namespace quorelle
