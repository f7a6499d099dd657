// Prints the key events of an input device found by name, for the tests that run on a real
// kernel: the helper's virtual keyboard is read back from its own event node.
//
//   quorelle-key-listener NAME SECONDS
//
// Waits up to SECONDS for a device called NAME, prints "listener: reading NODE", then one line
// "key CODE VALUE" per key event until SECONDS have passed since the start. Exit status 1
// when no such device appeared.
#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct OpenDevice {
    int fd = -1;
    libevdev* device = nullptr;
    std::string node;
};

std::optional<OpenDevice> openDeviceNamed(const std::string& name) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/input", error)) {
        const std::string node = entry.path().string();
        if (entry.path().filename().string().rfind("event", 0) != 0) {
            continue;
        }
        const int fd = open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        libevdev* device = nullptr;
        if (libevdev_new_from_fd(fd, &device) == 0 && libevdev_get_name(device) == name) {
            return OpenDevice{fd, device, node};
        }
        libevdev_free(device);
        close(fd);
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quorelle-key-listener NAME SECONDS\n";
        return 64;
    }
    const std::string name = argv[1];
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::stod(argv[2])));
    std::optional<OpenDevice> found;
    while (!(found = openDeviceNamed(name))) {
        if (Clock::now() > deadline) {
            std::cout << "listener: no device called " << name << std::endl;
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::cout << "listener: reading " << found->node << std::endl;
    while (Clock::now() < deadline) {
        pollfd readable{found->fd, POLLIN, 0};
        poll(&readable, 1, 50);
        input_event event{};
        int status = 0;
        while ((status = libevdev_next_event(found->device, LIBEVDEV_READ_FLAG_NORMAL, &event)) >=
               0) {
            if (status == LIBEVDEV_READ_STATUS_SUCCESS && event.type == EV_KEY) {
                std::cout << "key " << event.code << " " << event.value << std::endl;
            }
        }
    }
    libevdev_free(found->device);
    close(found->fd);
    return 0;
}
