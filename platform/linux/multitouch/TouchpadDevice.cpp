/*
 * Runs one touchpad on a thread of its own. start() opens the node and an eventfd, then starts the
 * reader, which waits on both, feeds the events to a ContactAssembler and passes finished frames
 * to the callback on that same thread. stop() writes to the eventfd, waits for the reader and only
 * then closes both. The callback is the one thing that may change while the reader runs, so it is
 * loaded anew for each frame.
 */
#include "TouchpadDevice.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include "quorelle/monitor/ContactRecordWriter.h"

namespace quorelle::multitouch {

TouchpadDevice::TouchpadDevice(TouchpadNode node, TouchpadDescription description,
                               OpenFailureLog& log)
    : node_(std::move(node)), description_(std::move(description)), log_(log) {}

TouchpadDevice::~TouchpadDevice() {
    // Destroying a std::thread that is still joinable would end the process.
    stop();
}

void TouchpadDevice::setCallback(MTContactFrameCallback callback) {
    callback_.store(callback);
}

void TouchpadDevice::start() {
    // A reader that ended by itself, as after unplugging, is still joinable, so stop() has to come
    // before another start.
    if (reader_.joinable()) {
        return;
    }
    int error = 0;
    touchpad_ = EvdevTouchpad::open(node_.path, error);
    if (!touchpad_) {
        log_.report(node_.path, error);
        return;
    }
    // Both members are set before the thread exists, because the reader uses them without a lock.
    stopRequest_ = FileDescriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (stopRequest_.isOpen() && startReader()) {
        return;
    }
    stopRequest_.reset();
    touchpad_.reset();
}

bool TouchpadDevice::startReader() {
    try {
        reader_ = std::thread(&TouchpadDevice::readUntilStopped, this);
        return true;
    } catch (const std::system_error&) {
        // Out of threads: nothing may be thrown across the framework's C interface, so the
        // device stays stopped instead.
        return false;
    }
}

void TouchpadDevice::stop() {
    if (reader_.joinable()) {
        const std::uint64_t request = 1;
        // The eventfd counter cannot overflow from one write, so this cannot fail.
        [[maybe_unused]] const auto written = ::write(stopRequest_.get(), &request, sizeof request);
        // Joining comes before the resets, or the reader could poll closed descriptors. It also
        // means that stop() must not be called from the callback, where the thread would wait for
        // itself.
        reader_.join();
    }
    stopRequest_.reset();
    touchpad_.reset();
}

void TouchpadDevice::readUntilStopped() {
    ContactAssembler assembler(node_.deviceID, description_);
    // Gives the assembler its starting values; the results are ignored, as no report ends here.
    for (const InputEvent& event : touchpad_->currentStateEvents()) {
        assembler.apply(event);
    }
    std::array<pollfd, 2> watched{{{touchpad_->fd(), POLLIN, 0}, {stopRequest_.get(), POLLIN, 0}}};
    for (;;) {
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // Looked at first, so that a stop wins when the pad has events waiting too.
        if (watched[1].revents != 0) {
            return;
        }
        // An unplugged pad reports POLLHUP or POLLERR and then fails every read; polling it
        // again would spin.
        if (!readAvailableEvents(assembler) || (watched[0].revents & (POLLERR | POLLHUP)) != 0) {
            return;
        }
    }
}

// Reads until the node is drained; false tells the caller to end the thread.
bool TouchpadDevice::readAvailableEvents(ContactAssembler& assembler) {
    InputEvent event;
    for (;;) {
        switch (touchpad_->read(event)) {
            case EvdevTouchpad::ReadResult::event:
                deliver(assembler.apply(event));
                break;
            case EvdevTouchpad::ReadResult::dropped:
                deliver(assembler.resync(touchpad_->readResyncEvents()));
                break;
            case EvdevTouchpad::ReadResult::drained:
                return true;
            case EvdevTouchpad::ReadResult::failed:
                return false;
        }
    }
}

void TouchpadDevice::deliver(const std::optional<ContactFrame>& frame) {
    // Loaded once, so the pointer tested is the pointer called even if setCallback() runs in
    // between.
    const MTContactFrameCallback callback = callback_.load();
    if (!frame || callback == nullptr) {
        return;
    }
    // records_ is used again for every frame, so the pointer handed over holds this frame's
    // contacts only during the call.
    writeContactRecords(frame->contacts, records_);
    callback(frame->deviceID, records_.empty() ? nullptr : records_.data(),
             static_cast<std::int32_t>(frame->contacts.size()), frame->timestamp, frame->frame);
}

}  // namespace quorelle::multitouch
