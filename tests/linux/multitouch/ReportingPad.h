#pragma once

#include <linux/input.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "ContactAssembler.h"
#include "InputEvent.h"
#include "PadCase.h"
#include "quorelle/gesture/ContactFrame.h"

namespace quorelle::multitouch::test {

// One real pad showing frames of normalised contacts: each frame becomes the report its
// driver would send for those fingers (its axes, its units, its way of telling fingers
// apart), and the helper's assembler turns that report back into the frame the recognizer
// gets. A contact as large as a palm reads as the pad's palm, any other as its fingertip.
class ReportingPad {
  public:
    ReportingPad(std::int32_t deviceID, PadCase pad)
        : pad_(std::move(pad)), assembler_(deviceID, pad_.description) {}

    // The frame the helper makes of `frame` on this pad. An untouched pad stays silent, where
    // `frame` is given back as it is, so that an empty frame still tells the recognizer the time.
    ContactFrame report(const ContactFrame& frame) {
        std::vector<InputEvent> events;
        switch (pad_.description.reporting) {
            case ContactReporting::singleTouch:
                singleTouch(frame, events);
                break;
            case ContactReporting::unslotted:
                unslotted(frame, events);
                break;
            default:
                inSlots(frame, events);
                break;
        }
        padWideSize(frame, events);
        events.push_back({EV_SYN, SYN_REPORT, 0, frame.timestamp});
        std::optional<ContactFrame> assembled;
        for (const InputEvent& event : events) {
            if (auto completed = assembler_.apply(event)) {
                assembled = std::move(completed);
            }
        }
        return assembled ? *assembled : frame;
    }

  private:
    static constexpr double kPalmSize = 2.5;

    static int along(const AxisRange& range, double fraction) {
        return range.minimum +
               static_cast<int>(std::lround(fraction * (range.maximum - range.minimum)));
    }
    // The kernel counts Y from the top.
    int x(const TrackpadContact& contact) const {
        return along(*pad_.description.positionX, contact.normalizedPosition.x);
    }
    int y(const TrackpadContact& contact) const {
        return along(*pad_.description.positionY, 1 - contact.normalizedPosition.y);
    }
    const SizeReading& readingOf(const TrackpadContact& contact) const {
        return contact.size >= kPalmSize ? pad_.palm : pad_.fingertip;
    }

    void inSlots(const ContactFrame& frame, std::vector<InputEvent>& events) {
        std::map<std::int32_t, int> stillDown;
        for (const TrackpadContact& contact : frame.contacts) {
            const auto found = slotOf_.find(contact.identifier);
            if (found != slotOf_.end()) {
                stillDown.insert(*found);
            }
        }
        for (const auto& [identifier, slot] : slotOf_) {
            if (!stillDown.contains(identifier)) {
                abs(events, ABS_MT_SLOT, slot).push_back({EV_ABS, ABS_MT_TRACKING_ID, -1, 0});
            }
        }
        slotOf_ = stillDown;
        for (const TrackpadContact& contact : frame.contacts) {
            if (!slotOf_.contains(contact.identifier)) {
                const int slot = freeSlot();
                slotOf_[contact.identifier] = slot;
                abs(events, ABS_MT_SLOT, slot);
                abs(events, ABS_MT_TRACKING_ID, contact.identifier);
            }
            abs(events, ABS_MT_SLOT, slotOf_[contact.identifier]);
            fingerValues(contact, events);
        }
    }

    int freeSlot() const {
        std::set<int> taken;
        for (const auto& [identifier, slot] : slotOf_) {
            taken.insert(slot);
        }
        int slot = 0;
        while (taken.contains(slot)) {
            ++slot;
        }
        return slot;
    }

    // A single-touch pad shows the first finger; another finger that replaces it is a new
    // press.
    void singleTouch(const ContactFrame& frame, std::vector<InputEvent>& events) {
        const std::optional<std::int32_t> down =
            frame.contacts.empty() ? std::nullopt
                                   : std::optional(frame.contacts.front().identifier);
        if (touching_ && touching_ != down) {
            events.push_back({EV_KEY, BTN_TOUCH, 0, 0});
            touching_.reset();
        }
        if (!down) {
            return;
        }
        abs(events, ABS_X, x(frame.contacts.front()));
        abs(events, ABS_Y, y(frame.contacts.front()));
        if (!touching_) {
            events.push_back({EV_KEY, BTN_TOUCH, 1, 0});
            touching_ = down;
        }
    }

    // Every finger anew in each report, one SYN_MT_REPORT after each. Such a pad tells its
    // fingers apart only by where they are, so a finger that takes the place of one that
    // lifted comes a report after the lift, as it does on the pad itself.
    void unslotted(const ContactFrame& frame, std::vector<InputEvent>& events) {
        std::vector<TrackpadContact> staying;
        bool anyNew = false;
        for (const TrackpadContact& contact : frame.contacts) {
            if (std::ranges::count(shown_, contact.identifier) > 0) {
                staying.push_back(contact);
            } else {
                anyNew = true;
            }
        }
        if (anyNew && staying.size() < shown_.size()) {
            fingersReport(staying, events);
            events.push_back({EV_SYN, SYN_REPORT, 0, frame.timestamp});
        }
        fingersReport(frame.contacts, events);
        shown_.clear();
        for (const TrackpadContact& contact : frame.contacts) {
            shown_.push_back(contact.identifier);
        }
    }

    void fingersReport(const std::vector<TrackpadContact>& contacts,
                       std::vector<InputEvent>& events) const {
        for (const TrackpadContact& contact : contacts) {
            fingerValues(contact, events);
            events.push_back({EV_SYN, SYN_MT_REPORT, 0, 0});
        }
        if (contacts.empty()) {
            events.push_back({EV_SYN, SYN_MT_REPORT, 0, 0});
        }
        events.push_back({EV_KEY, BTN_TOUCH, contacts.empty() ? 0 : 1, 0});
    }

    void fingerValues(const TrackpadContact& contact, std::vector<InputEvent>& events) const {
        abs(events, ABS_MT_POSITION_X, x(contact));
        abs(events, ABS_MT_POSITION_Y, y(contact));
        if (pad_.description.touchMajor) {
            abs(events, ABS_MT_TOUCH_MAJOR, readingOf(contact).touchMajor);
        }
        if (pad_.description.pressure) {
            abs(events, ABS_MT_PRESSURE, readingOf(contact).pressure);
        }
    }

    // The pad's one pressure and width: a palm's while a palm is down.
    void padWideSize(const ContactFrame& frame, std::vector<InputEvent>& events) const {
        SizeReading reading;
        if (!frame.contacts.empty()) {
            const bool palmDown = std::ranges::any_of(
                frame.contacts, [](const auto& contact) { return contact.size >= kPalmSize; });
            reading = palmDown ? pad_.palm : pad_.fingertip;
        }
        if (pad_.description.padPressure) {
            abs(events, ABS_PRESSURE, reading.padPressure);
        }
        if (pad_.description.toolWidth) {
            abs(events, ABS_TOOL_WIDTH, reading.toolWidth);
        }
    }

    static std::vector<InputEvent>& abs(std::vector<InputEvent>& events, std::uint16_t code,
                                        int value) {
        events.push_back({EV_ABS, code, value, 0});
        return events;
    }

    PadCase pad_;
    ContactAssembler assembler_;
    // Which slot each finger of the last frame is in.
    std::map<std::int32_t, int> slotOf_;
    // The fingers of the last frame of a pad without slots.
    std::vector<std::int32_t> shown_;
    // The finger a single-touch pad shows.
    std::optional<std::int32_t> touching_;
};

}  // namespace quorelle::multitouch::test
