/*
 * Runs one reading thread per started device. start() opens the node and creates the stop eventfd
 * before the thread that polls them; stop() signals, joins and only then releases both. In the
 * thread, events go through the ContactAssembler, then to PadForwarding, and finished frames to
 * the callback. Other threads reach it through the atomic callback, the mutex-guarded filter and
 * two eventfds that wake its poll.
 */
#include "TouchpadDevice.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include "quorelle/monitor/ContactRecordWriter.h"

namespace quorelle::multitouch {

namespace {

// Given to the forwarding when an event completes no frame, since it has to see those events as
// well.
const std::vector<TrackpadContact> kNoContacts;

std::int64_t monotonicMicroseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // 2 s and 5,000,000 ns give 2,005,000 microseconds.
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1'000;
}

// How long poll may sleep before the forwarding is due; none for as long as it takes.
std::optional<timespec> sleepUntil(std::optional<std::int64_t> wakeUp) {
    if (!wakeUp) {
        return std::nullopt;
    }
    // A time already past becomes 0, so poll returns at once; ppoll rejects a negative timeout.
    // With 1,500,000 microseconds left, the result is 1 s and 500,000,000 ns.
    const std::int64_t left = std::max<std::int64_t>(*wakeUp - monotonicMicroseconds(), 0);
    return timespec{static_cast<time_t>(left / 1'000'000),
                    static_cast<long>(left % 1'000'000) * 1000};
}

// One read resets the counter to zero, however many writes it adds up. The descriptor is
// non-blocking, so an untouched counter does not hold up the caller.
void drain(int eventDescriptor) {
    std::uint64_t count = 0;
    [[maybe_unused]] const auto drained = ::read(eventDescriptor, &count, sizeof count);
}

}  // namespace

TouchpadDevice::TouchpadDevice(TouchpadNode node, TouchpadDescription description,
                               OpenFailureLog& log)
    : node_(std::move(node)),
      description_(std::move(description)),
      log_(log),
      tuningChanged_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

TouchpadDevice::~TouchpadDevice() {
    // Destroying a std::thread that is still joinable would terminate the process.
    stop();
}

void TouchpadDevice::setCallback(MTContactFrameCallback callback) {
    callback_.store(callback);
}

void TouchpadDevice::setCornerTapTuning(std::optional<CornerTapTuning> tuning) {
    {
        const std::lock_guard lock(tuningMutex_);
        wantedTuning_ = tuning;
    }
    // Signalled after the filter is stored, so the woken thread finds the new one.
    const std::uint64_t change = 1;
    [[maybe_unused]] const auto written = ::write(tuningChanged_.get(), &change, sizeof change);
}

std::optional<CornerTapTuning> TouchpadDevice::takeWantedTuning() {
    // Drained before the filter is read: a change arriving in between leaves the eventfd readable
    // and causes another pass. The other way round, its signal could be swallowed and the old
    // filter kept.
    drain(tuningChanged_.get());
    const std::lock_guard lock(tuningMutex_);
    return wantedTuning_;
}

void TouchpadDevice::start() {
    // A thread that ended by itself, say after the pad was unplugged, stays joinable, so start()
    // takes effect again only after stop().
    if (reader_.joinable()) {
        return;
    }
    int error = 0;
    touchpad_ = EvdevTouchpad::open(node_.path, error);
    if (!touchpad_) {
        log_.report(node_.path, error);
        return;
    }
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
        reader_.join();
    }
    // Only after the join, because the thread uses both until it returns.
    stopRequest_.reset();
    touchpad_.reset();
}

void TouchpadDevice::readUntilStopped() {
    ContactAssembler assembler(node_.deviceID, description_);
    // Fingers already on the pad send no fresh events for what does not change, so the assembler
    // starts from the current state. No frame is delivered for it.
    for (const InputEvent& event : touchpad_->currentStateEvents()) {
        assembler.apply(event);
    }
    PadForwarding forwarding(*touchpad_, node_.path, description_, log_);
    // Picks up a filter set before the thread started.
    forwarding.want(takeWantedTuning(), monotonicMicroseconds());
    std::array<pollfd, 3> watched{{{touchpad_->fd(), POLLIN, 0},
                                   {stopRequest_.get(), POLLIN, 0},
                                   {tuningChanged_.get(), POLLIN, 0}}};
    for (;;) {
        const auto sleep = sleepUntil(forwarding.nextWakeUp());
        if (::ppoll(watched.data(), watched.size(), sleep ? &*sleep : nullptr, nullptr) < 0) {
            if (errno == EINTR) {
                // A signal interrupted the sleep; the next pass works out the remaining time anew.
                continue;
            }
            return;
        }
        if (watched[1].revents != 0) {
            return;
        }
        if (watched[2].revents != 0) {
            forwarding.want(takeWantedTuning(), monotonicMicroseconds());
        }
        // An unplugged pad reports POLLHUP or POLLERR and then fails every read; polling it
        // again would spin.
        if (watched[0].revents != 0 && (!readAvailableEvents(assembler, forwarding) ||
                                        (watched[0].revents & (POLLERR | POLLHUP)) != 0)) {
            return;
        }
        // Runs on each pass, whether poll timed out or an event woke it, so a busy pad cannot put
        // off what is due.
        forwarding.elapse(monotonicMicroseconds());
    }
}

// The desktop's copy gets each report before the frame callback runs, which may take its time.
bool TouchpadDevice::readAvailableEvents(ContactAssembler& assembler, PadForwarding& forwarding) {
    InputEvent event;
    for (;;) {
        switch (touchpad_->read(event)) {
            case EvdevTouchpad::ReadResult::event: {
                const std::optional<ContactFrame> frame = assembler.apply(event);
                // Only a report has anything to write, and so a use for the time.
                const bool isReport = event.type == EV_SYN && event.code == SYN_REPORT;
                forwarding.take(event, frame ? frame->contacts : kNoContacts,
                                isReport ? monotonicMicroseconds() : 0);
                deliver(frame);
                break;
            }
            case EvdevTouchpad::ReadResult::dropped: {
                // Events were lost, so the state is read afresh and replaces what the assembler
                // had gathered.
                const std::vector<InputEvent> events = touchpad_->readResyncEvents();
                const std::optional<ContactFrame> frame = assembler.resync(events);
                forwarding.takeResync(events, frame ? frame->contacts : kNoContacts,
                                      monotonicMicroseconds());
                deliver(frame);
                break;
            }
            case EvdevTouchpad::ReadResult::drained:
                return true;
            case EvdevTouchpad::ReadResult::failed:
                return false;
        }
    }
}

void TouchpadDevice::deliver(const std::optional<ContactFrame>& frame) {
    // Loaded once, so the pointer checked is the pointer called even if setCallback runs
    // meanwhile.
    const MTContactFrameCallback callback = callback_.load();
    if (!frame || callback == nullptr) {
        return;
    }
    writeContactRecords(frame->contacts, records_);
    // The records live in a buffer reused for the next frame, so the pointer holds only during the
    // call. A frame without contacts passes null and a count of 0.
    callback(frame->deviceID, records_.empty() ? nullptr : records_.data(),
             static_cast<std::int32_t>(frame->contacts.size()), frame->timestamp, frame->frame);
}

}  // namespace quorelle::multitouch
