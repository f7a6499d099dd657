#include "SwayKeyboardLayouts.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "PollTimeout.h"

namespace quorelle {
namespace {

constexpr std::string_view kMagic = "i3-ipc";
constexpr std::uint32_t kRunCommand = 0;
constexpr std::uint32_t kGetInputs = 100;
constexpr std::size_t kHeaderSize = kMagic.size() + 2 * sizeof(std::uint32_t);

using Clock = std::chrono::steady_clock;

bool transfer(int descriptor, char* data, std::size_t size, bool sending,
              Clock::time_point deadline) {
    std::size_t done = 0;
    while (done < size) {
        pollfd ready{.fd = descriptor,
                     .events = static_cast<short>(sending ? POLLOUT : POLLIN),
                     .revents = 0};
        if (poll(&ready, 1, pollTimeout(deadline)) <= 0) {
            return false;
        }
        const ssize_t count = sending ? send(descriptor, data + done, size - done, MSG_NOSIGNAL)
                                      : recv(descriptor, data + done, size - done, 0);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

std::string message(std::uint32_t type, const std::string& payload) {
    std::string bytes(kMagic);
    const auto length = static_cast<std::uint32_t>(payload.size());
    bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
    bytes.append(reinterpret_cast<const char*>(&type), sizeof type);
    return bytes + payload;
}

}  // namespace

std::optional<std::string> SwayKeyboardLayouts::exchange(std::uint32_t type,
                                                         const std::string& payload) const {
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0) {
        return std::nullopt;
    }
    const auto deadline = Clock::now() + kTimeLimit;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socket_.string();
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    std::optional<std::string> reply;
    std::string request = message(type, payload);
    std::array<char, kHeaderSize> header{};
    // A local socket connects at once or not at all.
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        transfer(descriptor, request.data(), request.size(), true, deadline) &&
        transfer(descriptor, header.data(), header.size(), false, deadline) &&
        std::string_view(header.data(), kMagic.size()) == kMagic) {
        std::uint32_t length = 0;
        std::memcpy(&length, header.data() + kMagic.size(), sizeof length);
        std::string body(length, '\0');
        if (transfer(descriptor, body.data(), body.size(), false, deadline)) {
            reply = std::move(body);
        }
    }
    close(descriptor);
    return reply;
}

SwayKeyboardLayouts::Layouts SwayKeyboardLayouts::readLayouts() const {
    const std::optional<std::string> reply = exchange(kGetInputs, "");
    if (!reply) {
        return {};
    }
    const nlohmann::json inputs = nlohmann::json::parse(*reply, nullptr, false);
    if (!inputs.is_array()) {
        return {};
    }
    for (const nlohmann::json& input : inputs) {
        const auto names = input.find("xkb_layout_names");
        if (input.value("type", "") != "keyboard" || names == input.end() || !names->is_array() ||
            names->empty()) {
            continue;
        }
        Layouts layouts;
        for (const nlohmann::json& name : *names) {
            layouts.names.push_back(name.is_string() ? name.get<std::string>() : "");
        }
        const auto active = input.find("xkb_active_layout_index");
        if (active != input.end() && active->is_number_unsigned() &&
            active->get<std::size_t>() < layouts.names.size()) {
            layouts.active = active->get<std::size_t>();
        }
        return layouts;
    }
    return {};
}

std::vector<std::string> SwayKeyboardLayouts::selectableSourceIdentifiers() {
    return readLayouts().names;
}

std::optional<std::string> SwayKeyboardLayouts::currentSourceIdentifier() {
    const Layouts layouts = readLayouts();
    if (!layouts.active) {
        return std::nullopt;
    }
    return layouts.names[*layouts.active];
}

void SwayKeyboardLayouts::select(const std::string& identifier) {
    const Layouts layouts = readLayouts();
    const auto found = std::ranges::find(layouts.names, identifier);
    if (found == layouts.names.end()) {
        return;
    }
    exchange(kRunCommand, "input type:keyboard xkb_switch_layout " +
                              std::to_string(found - layouts.names.begin()));
}

}  // namespace quorelle
