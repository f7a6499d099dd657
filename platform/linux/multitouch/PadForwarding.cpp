/*
 * Moves the desktop between a touchpad and a filtered copy of it, as a state machine over four
 * phases. Events gather in the pad's state until a SYN_REPORT turns them into a frame, which goes
 * through the filter and then the writer to the copy. Timers take the same way through elapse().
 * The copy exists outside the direct phase, while writer and filter exist only once the pad is
 * grabbed, so the phase has to be checked before they are used. A failed write to the copy ends
 * forwarding and returns the pad to the desktop.
 */
#include "PadForwarding.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "DeviceDiscovery.h"
#include "FileDescriptor.h"
#include "ReaderRenewal.h"

namespace quorelle::multitouch {

namespace {

bool holdsAnything(const std::optional<CornerTapTuning>& tuning) {
    return tuning && tuning->holdsAnyCorner();
}

// A pad that sends all its fingers anew in each report has no state to copy value by value.
bool canBeCopied(const TouchpadDescription& description) {
    return description.reporting == ContactReporting::slots ||
           description.reporting == ContactReporting::singleTouch;
}

}  // namespace

PadForwarding::PadForwarding(EvdevTouchpad& touchpad, std::string path,
                             TouchpadDescription description, OpenFailureLog& log)
    : touchpad_(touchpad),
      path_(std::move(path)),
      description_(std::move(description)),
      log_(log),
      layout_(std::make_shared<PadLayout>(touchpad.layout())),
      pad_(touchpad.currentState(layout_)) {}

// The same filter again changes nothing, but a filter that could not start is tried again.
void PadForwarding::want(std::optional<CornerTapTuning> tuning, std::int64_t now) {
    // A filter that is on but holds no corner counts as none, so no copy is made for it.
    if (!holdsAnything(tuning)) {
        tuning.reset();
    }
    if (tuning == tuning_ && phase_ != Phase::direct) {
        return;
    }
    tuning_ = tuning;
    switch (phase_) {
        case Phase::direct:
            if (tuning_) {
                startCopy(now);
            }
            return;
        // The pad is not grabbed yet, so dropping the copy is enough. A changed tuning just waits
        // in tuning_ until takePad() reads it.
        case Phase::settling:
            if (!tuning_) {
                copy_.reset();
                phase_ = Phase::direct;
            }
            return;
        case Phase::filtering:
        case Phase::handingBack:
            // The phase is set before the write because a failed write calls end(), which sets it
            // to direct. Set afterwards, it would claim a filter that is gone.
            phase_ = tuning_ ? Phase::filtering : Phase::handingBack;
            write(filter_->retune(tuning_.value_or(CornerTapTuning{}), now));
            handBackIfDone();
            return;
    }
}

void PadForwarding::take(const InputEvent& event, const std::vector<TrackpadContact>& contacts,
                         std::int64_t now) {
    if (event.type == EV_SYN) {
        if (event.code == SYN_REPORT) {
            // The exchange leaves passthrough_ empty for the next report. Other EV_SYN codes end
            // no report and are dropped.
            report({pad_, std::exchange(passthrough_, {}), microseconds(event), false}, contacts,
                   now);
        }
        return;
    }
    if (event.type == EV_ABS || event.type == EV_KEY) {
        pad_.apply(event);
    } else {
        passthrough_.push_back(event);
    }
}

void PadForwarding::takeResync(std::span<const InputEvent> events,
                               const std::vector<TrackpadContact>& contacts, std::int64_t now) {
    for (const InputEvent& event : events) {
        pad_.apply(event);
    }
    // What was collected before the drop belongs to a report that never completed.
    passthrough_.clear();
    report({pad_, {}, events.empty() ? now : microseconds(events.back()), true}, contacts, now);
}

void PadForwarding::elapse(std::int64_t now) {
    switch (phase_) {
        case Phase::direct:
            return;
        case Phase::settling:
            // A copy made at 1,000,000 lets the pad be taken from 1,500,000 on, and then only with
            // no touch and no key down. Grabbing in mid-touch would leave the desktop with a touch
            // whose end it does not see.
            if (now >= copyCreatedAt_ + kCopySettling && pad_.isIdle()) {
                takePad();
            }
            return;
        case Phase::filtering:
            write(filter_->elapse(now));
            return;
        case Phase::handingBack:
            write(filter_->elapse(now));
            handBackIfDone();
            return;
    }
}

std::optional<std::int64_t> PadForwarding::nextWakeUp() const {
    switch (phase_) {
        case Phase::direct:
            return std::nullopt;
        case Phase::settling:
            // A touch on the pad ends with a report, which takes the pad when it is due.
            if (!pad_.isIdle()) {
                // Once the settling time is over, the time below lies in the past, and returning
                // it would wake the thread again and again while a finger rests.
                return std::nullopt;
            }
            return copyCreatedAt_ + kCopySettling;
        case Phase::filtering:
        case Phase::handingBack:
            return filter_->nextWakeUp();
    }
    return std::nullopt;
}

void PadForwarding::end() {
    const bool hadPad = phase_ == Phase::filtering || phase_ == Phase::handingBack;
    if (hadPad) {
        // The order counts: the lift needs the writer and the copy, and the renewal must follow
        // the release, since events written to a grabbed device reach only the program that holds
        // it.
        copy_->write(writer_->eventsFor({writer_->shown().lifted(), {}, 0, false}));
        touchpad_.grab(false);
        renewReaders();
        log_.note("quorelle-multitouch: the desktop reads " + path_ + " itself again");
    }
    filter_.reset();
    writer_.reset();
    copy_.reset();
    phase_ = Phase::direct;
}

// Where the pad cannot be written to, its readers learn each value with its next change.
void PadForwarding::renewReaders() {
    const FileDescriptor pad(::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (!pad.isOpen()) {
        return;
    }
    std::vector<input_event> events;
    for (const InputEvent& event : renewalEvents(pad_)) {
        // The time stays zero, as the kernel stamps written events itself.
        input_event raw{};
        raw.type = event.type;
        raw.code = event.code;
        raw.value = event.value;
        events.push_back(raw);
    }
    [[maybe_unused]] const auto written =
        ::write(pad.get(), events.data(), events.size() * sizeof(input_event));
}

void PadForwarding::report(const PadFrame& frame, const std::vector<TrackpadContact>& contacts,
                           std::int64_t now) {
    switch (phase_) {
        case Phase::direct:
            return;
        case Phase::settling:
            // This frame is not forwarded: the desktop still read it from the pad itself.
            if (now >= copyCreatedAt_ + kCopySettling && frame.state.isIdle()) {
                takePad();
            }
            return;
        case Phase::filtering:
            write(filter_->report(frame, contacts, now));
            return;
        case Phase::handingBack:
            write(filter_->report(frame, contacts, now));
            handBackIfDone();
            return;
    }
}

void PadForwarding::startCopy(std::int64_t now) {
    // Each failure here leaves the phase at direct but keeps tuning_, so the next want() tries
    // again.
    if (!canBeCopied(description_)) {
        log_.reportCornerTapsClick(path_, "its reports are not in slots");
        return;
    }
    int error = 0;
    copy_ = TouchpadCopy::create(touchpad_.device(), libinputFuzzOf(touchpad_.fd()), error);
    if (!copy_) {
        log_.reportCornerTapsClick(path_,
                                   std::string("no copy of it for the desktop (/dev/uinput: ") +
                                       std::strerror(error) + ")");
        return;
    }
    copyCreatedAt_ = now;
    phase_ = Phase::settling;
}

// The copy is told every value of the pad first: it was shown nothing since it was made.
void PadForwarding::takePad() {
    // Until the grab succeeds the desktop reads the pad, so on failure the copy can simply go.
    if (const int error = touchpad_.grab(true); error != 0) {
        log_.reportCornerTapsClick(
            path_, std::string("another program holds it (") + std::strerror(error) + ")");
        copy_.reset();
        phase_ = Phase::direct;
        return;
    }
    // The writer must exist before the phase says filtering, because end() uses it in that phase,
    // also when the very next write fails.
    writer_.emplace(pad_);
    phase_ = Phase::filtering;
    if (!copy_->write(writer_->everyValueOf(pad_))) {
        end();
        return;
    }
    filter_.emplace(description_, pad_, *tuning_);
    log_.note("quorelle-multitouch: the desktop reads " + path_ + " through " + copy_->node() +
              ", which corner gestures do not click");
}

void PadForwarding::handBackIfDone() {
    // The phase is tested first, since an earlier failed write may already have destroyed the
    // filter. A pending wake-up means that the filter still has something to do, so the pad is
    // kept until then.
    if (phase_ == Phase::handingBack && pad_.isIdle() &&
        filter_->state() == CornerTapFilter::State::passing && !filter_->nextWakeUp()) {
        end();
    }
}

void PadForwarding::write(const std::vector<PadFrame>& frames) {
    for (const PadFrame& frame : frames) {
        if (!copy_->write(writer_->eventsFor(frame))) {
            // end() destroys the writer and the copy, so the remaining frames must not be tried.
            end();
            return;
        }
    }
}

}  // namespace quorelle::multitouch
