#include "ContactAssembler.h"

#include <linux/input.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace quorelle::multitouch {

namespace {

// Every source of size is scaled so that a resting fingertip reads about 1, a firm press
// stays well below the palm size 2.5 and a flat palm reads above it, the scale the palm
// rules are written in.
//
// Touch lengths: a fingertip touches about 8 mm, a palm 20 mm and more.
constexpr double kMillimetresPerSizeUnit = 8;
// Pressure, as a fraction of its range: a fingertip presses about a fifth of it (1.0), a
// firm press up to a half (2.0), a palm more than two thirds (2.5 at 0.65). Pressure
// alone tells a firm finger from a palm poorly, so the palm starts well above the press.
constexpr double kFingertipPressure = 0.2;
constexpr double kPalmPressure = 0.65;
// Finger width, as a fraction of its range: a fingertip is a third of it (5 of 0–15), a
// palm from five sixths.
constexpr double kSizePerWidthFraction = 3;
constexpr double kFingertipSize = 1;
constexpr double kPalmSize = 2.5;
// A contact the device itself calls a palm is at least this large.
constexpr double kPalmToolMinimumSize = 3;

double sizeOfPressure(double fraction) {
    return kFingertipSize + (fraction - kFingertipPressure) * (kPalmSize - kFingertipSize) /
                                (kPalmPressure - kFingertipPressure);
}

// Tracking ids are non-negative 32-bit numbers.
constexpr std::uint32_t kTrackingIDLimit = 1U << 31;

}  // namespace

ContactAssembler::ContactAssembler(std::int32_t deviceID, TouchpadDescription description)
    : deviceID_(deviceID),
      description_(std::move(description)),
      translator_(description_.reporting == ContactReporting::unslotted
                      ? std::make_unique<ProtocolATranslator>(description_)
                      : nullptr),
      slots_(static_cast<std::size_t>(std::max(description_.slotCount, 0))) {}

std::optional<ContactFrame> ContactAssembler::apply(const InputEvent& event) {
    if (!translator_) {
        return applyInSlots(event);
    }
    std::optional<ContactFrame> frame;
    for (const InputEvent& translated : translator_->translate(event)) {
        if (auto completed = applyInSlots(translated)) {
            frame = std::move(completed);
        }
    }
    return frame;
}

std::optional<ContactFrame> ContactAssembler::resync(std::span<const InputEvent> events) {
    if (!translator_) {
        return resyncInSlots(events);
    }
    std::vector<InputEvent> translated;
    for (const InputEvent& event : events) {
        std::ranges::copy(translator_->translate(event), std::back_inserter(translated));
    }
    return resyncInSlots(translated);
}

std::optional<ContactFrame> ContactAssembler::applyInSlots(const InputEvent& event) {
    if (event.type == EV_SYN && event.code == SYN_REPORT) {
        return completeFrame(event.time);
    }
    applyChange(event);
    return std::nullopt;
}

std::optional<ContactFrame> ContactAssembler::resyncInSlots(std::span<const InputEvent> events) {
    if (events.empty()) {
        return std::nullopt;
    }
    for (const InputEvent& event : events) {
        applyChange(event);
    }
    return completeFrame(events.back().time);
}

void ContactAssembler::applyChange(const InputEvent& event) {
    if (event.type == EV_ABS) {
        applyAbsolute(event.code, event.value);
    } else if (event.type == EV_KEY && event.code == BTN_TOUCH && isSingleTouch()) {
        applyTouchButton(event.value != 0);
    }
}

void ContactAssembler::applyAbsolute(std::uint16_t code, int value) {
    if (code == ABS_PRESSURE) {
        padPressure_ = value;
    } else if (code == ABS_TOOL_WIDTH) {
        toolWidth_ = value;
    } else if (isSingleTouch()) {
        applySingleTouchPosition(code, value);
    } else {
        applySlotValue(code, value);
    }
}

void ContactAssembler::applySingleTouchPosition(std::uint16_t code, int value) {
    if (code == ABS_X) {
        slots_.front().x = value;
    } else if (code == ABS_Y) {
        slots_.front().y = value;
    }
}

// The pad numbers no touches, so each press of its one finger gets the next number.
void ContactAssembler::applyTouchButton(bool isDown) {
    Slot& slot = slots_.front();
    if (!isDown) {
        slot.trackingID = -1;
    } else if (slot.trackingID < 0) {
        slot.trackingID = static_cast<int>(touchesBegun_++ % kTrackingIDLimit);
        slot.delivered = false;
    }
}

bool ContactAssembler::isSingleTouch() const {
    return description_.reporting == ContactReporting::singleTouch && !slots_.empty();
}

void ContactAssembler::applySlotValue(std::uint16_t code, int value) {
    if (code == ABS_MT_SLOT) {
        currentSlot_ = value;
        return;
    }
    if (currentSlot_ < 0 || currentSlot_ >= static_cast<int>(slots_.size())) {
        return;
    }
    Slot& slot = slots_[static_cast<std::size_t>(currentSlot_)];
    switch (code) {
        case ABS_MT_TRACKING_ID:
            if (value != slot.trackingID) {
                slot.trackingID = value;
                slot.delivered = false;
            }
            break;
        case ABS_MT_POSITION_X:
            slot.x = value;
            break;
        case ABS_MT_POSITION_Y:
            slot.y = value;
            break;
        case ABS_MT_TOUCH_MAJOR:
            slot.touchMajor = value;
            break;
        case ABS_MT_TOUCH_MINOR:
            slot.touchMinor = value;
            break;
        case ABS_MT_PRESSURE:
            slot.pressure = value;
            break;
        case ABS_MT_ORIENTATION:
            slot.orientation = value;
            break;
        case ABS_MT_TOOL_TYPE:
            slot.toolType = value;
            break;
        default:
            break;
    }
}

std::optional<ContactFrame> ContactAssembler::completeFrame(double time) {
    std::vector<TrackpadContact> contacts;
    for (std::size_t index = 0; index < slots_.size(); ++index) {
        Slot& slot = slots_[index];
        if (slot.trackingID < 0) {
            continue;
        }
        contacts.push_back(contact(slot, static_cast<std::int32_t>(index)));
        slot.delivered = true;
    }
    // The corners of a semi-multitouch pad's box are where no finger may be, often in a corner
    // zone no finger touched: they are reported as touching already, so that none of them
    // can begin a tap. One finger alone is reported as it is.
    if (description_.isSemiMultitouch && contacts.size() > 1) {
        for (TrackpadContact& contact : contacts) {
            contact.state = kContactStateTouching;
        }
    }
    // The frame that shows the last contact gone is the one the recognizer needs to end the
    // touch; after it the pad stays silent, and so do we.
    if (contacts.empty() && !lastFrameHadContacts_) {
        return std::nullopt;
    }
    lastFrameHadContacts_ = !contacts.empty();
    return ContactFrame{deviceID_, ++frameNumber_, time, std::move(contacts)};
}

TrackpadContact ContactAssembler::contact(const Slot& slot, std::int32_t slotIndex) const {
    TrackpadContact contact;
    contact.identifier = slot.trackingID;
    contact.state = slot.delivered ? kContactStateTouching : kContactStateMakeTouch;
    contact.raw1 = slot.toolType;
    contact.raw2 = slotIndex;
    contact.normalizedPosition = description_.normalizedPosition(slot.x, slot.y);
    measureSize(slot, contact);
    contact.angle = description_.orientationRadians(slot.orientation);
    contact.absolutePosition = description_.millimetresFromBottomLeft(slot.x, slot.y);
    contact.raw3 = pressureFraction(slot);
    return contact;
}

void ContactAssembler::measureSize(const Slot& slot, TrackpadContact& contact) const {
    if (description_.touchMajor) {
        contact.majorAxis =
            description_.touchMillimetres(*description_.touchMajor, slot.touchMajor) /
            kMillimetresPerSizeUnit;
        // A device that reports one touch length reports round contacts.
        contact.minorAxis =
            description_.touchMinor
                ? description_.touchMillimetres(*description_.touchMinor, slot.touchMinor) /
                      kMillimetresPerSizeUnit
                : contact.majorAxis;
        contact.size = contact.majorAxis;
    } else if (description_.pressure) {
        contact.size = sizeOfPressure(description_.pressure->fractionOf(slot.pressure));
    } else if (description_.padPressure) {
        // The pad's one pressure belongs to all its contacts: a palm anywhere makes each of
        // them palm-sized, which errs on the side of doing nothing.
        contact.size = sizeOfPressure(description_.padPressure->fractionOf(padPressure_));
    } else if (description_.toolWidth) {
        contact.size = kSizePerWidthFraction * description_.toolWidth->fractionOf(toolWidth_);
    } else {
        contact.size = kFingertipSize;
    }
    if (slot.toolType == MT_TOOL_PALM) {
        contact.size = std::max(contact.size, kPalmToolMinimumSize);
    }
}

double ContactAssembler::pressureFraction(const Slot& slot) const {
    if (description_.pressure) {
        return description_.pressure->fractionOf(slot.pressure);
    }
    if (description_.padPressure) {
        return description_.padPressure->fractionOf(padPressure_);
    }
    return 0;
}

}  // namespace quorelle::multitouch
