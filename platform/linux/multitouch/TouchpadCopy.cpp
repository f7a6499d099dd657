/*
 * Builds a uinput device out of a libevdev description of the pad. create() opens /dev/uinput,
 * sets the marked physical path, describes the device in a temporary prototype and has libevdev
 * create it from that. The descriptor stays with the TouchpadCopy, which writes events straight to
 * it as one block. Each failure on the way closes the descriptor and hands back an errno.
 */
#include "TouchpadCopy.h"

#include <fcntl.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "TouchpadCopyMark.h"

namespace quorelle::multitouch {

namespace {

// The event types a uinput device can declare; EV_REP the kernel sets up itself.
constexpr std::array<unsigned int, 6> kCopiedTypes = {EV_KEY, EV_REL, EV_ABS,
                                                      EV_MSC, EV_SW,  EV_LED};

struct EvdevDeleter {
    void operator()(libevdev* device) const { libevdev_free(device); }
};

void enableCode(libevdev* prototype, const libevdev* pad, unsigned int type, unsigned int code,
                const std::map<unsigned int, int>& fuzz) {
    if (type != EV_ABS) {
        libevdev_enable_event_code(prototype, type, code, nullptr);
        return;
    }
    // A copy of the pad's axis data, so a replaced fuzz leaves the pad's own description as it is.
    // The pointer can be followed because prototypeOf asks only for codes the pad has.
    input_absinfo axis = *libevdev_get_abs_info(pad, code);
    if (const auto found = fuzz.find(code); found != fuzz.end()) {
        axis.fuzz = found->second;
    }
    // For EV_ABS, libevdev needs the axis data along with the code; other types take null, as
    // above.
    libevdev_enable_event_code(prototype, type, code, &axis);
}

std::unique_ptr<libevdev, EvdevDeleter> prototypeOf(const libevdev* pad, const std::string& phys,
                                                    const std::map<unsigned int, int>& fuzz) {
    std::unique_ptr<libevdev, EvdevDeleter> prototype(libevdev_new());
    libevdev_set_name(prototype.get(), libevdev_get_name(pad));
    libevdev_set_phys(prototype.get(), phys.c_str());
    libevdev_set_id_bustype(prototype.get(), libevdev_get_id_bustype(pad));
    libevdev_set_id_vendor(prototype.get(), libevdev_get_id_vendor(pad));
    libevdev_set_id_product(prototype.get(), libevdev_get_id_product(pad));
    libevdev_set_id_version(prototype.get(), libevdev_get_id_version(pad));
    for (unsigned int property = 0; property <= INPUT_PROP_MAX; ++property) {
        if (libevdev_has_property(pad, property) != 0) {
            libevdev_enable_property(prototype.get(), property);
        }
    }
    for (const unsigned int type : kCopiedTypes) {
        if (libevdev_has_event_type(pad, type) == 0) {
            continue;
        }
        const int maximum = libevdev_event_type_get_max(type);
        // The maximum is itself a valid code. Comparing as int lets a maximum of -1, libevdev's
        // answer for an unknown type, end the loop at once.
        for (unsigned int code = 0; static_cast<int>(code) <= maximum; ++code) {
            if (libevdev_has_event_code(pad, type, code) != 0) {
                enableCode(prototype.get(), pad, type, code, fuzz);
            }
        }
    }
    return prototype;
}

}  // namespace

std::unique_ptr<TouchpadCopy> TouchpadCopy::create(const libevdev* pad,
                                                   const std::map<unsigned int, int>& fuzz,
                                                   int& error) {
    const int fd = ::open("/dev/uinput", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    const char* padPhys = libevdev_get_phys(pad);
    const std::string phys =
        std::string(padPhys != nullptr ? padPhys : "") + std::string(kTouchpadCopyPhysSuffix);
    // Set on the descriptor itself, before the device exists, whatever libevdev copies.
    if (::ioctl(fd, UI_SET_PHYS, phys.c_str()) < 0) {
        // Saved before close(), which may overwrite errno.
        error = errno;
        ::close(fd);
        return nullptr;
    }
    const auto prototype = prototypeOf(pad, phys, fuzz);
    libevdev_uinput* device = nullptr;
    if (const int status = libevdev_uinput_create_from_device(prototype.get(), fd, &device);
        status < 0) {
        // libevdev returns a negative errno, so -13 becomes 13 (EACCES).
        error = -status;
        ::close(fd);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique. From here on the object owns
    // both the descriptor and the device.
    return std::unique_ptr<TouchpadCopy>(new TouchpadCopy(fd, device));
}

TouchpadCopy::~TouchpadCopy() {
    // libevdev does not close a descriptor it was given, so it is closed here, after the device
    // that uses it is gone.
    libevdev_uinput_destroy(device_);
    ::close(fd_);
}

// The kernel stamps each event with the time of the write.
bool TouchpadCopy::write(const std::vector<InputEvent>& events) {
    batch_.resize(events.size());
    for (std::size_t index = 0; index < events.size(); ++index) {
        // Clears the time fields too, as the batch is reused and still holds the previous events.
        batch_[index] = input_event{};
        batch_[index].type = events[index].type;
        batch_[index].code = events[index].code;
        batch_[index].value = events[index].value;
    }
    const auto size = static_cast<ssize_t>(batch_.size() * sizeof(input_event));
    // A partly written batch counts as failure, just like an error of -1.
    return ::write(fd_, batch_.data(), static_cast<std::size_t>(size)) == size;
}

std::string TouchpadCopy::node() const {
    const char* node = libevdev_uinput_get_devnode(device_);
    return node != nullptr ? node : "";
}

}  // namespace quorelle::multitouch
