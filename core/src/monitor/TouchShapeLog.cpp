/*
 * Writes one log line with the measured shape of each touch that reaches a trackpad corner, for
 * judging the palm limits against real contacts. A set of device and contact identifiers keeps a
 * touch from being logged again on every frame. The set is emptied by a frame without contacts, so
 * an identifier used again later gets a new line.
 */
#include "quorelle/monitor/TouchShapeLog.h"

#include <cstdio>

#include "quorelle/gesture/PalmTest.h"
#include "quorelle/gesture/TrackpadCorner.h"

namespace quorelle {

namespace {

// Contacts in states 1 to 3 count, both ends included, provided isValidContact accepts them too.
bool isTouching(const TrackpadContact& contact) {
    return contact.state >= 1 && contact.state <= 3 && isValidContact(contact);
}

std::string fourDecimals(double value) {
    // Contact values start as floats, and the longest of those needs 46 characters here with sign,
    // decimals and terminator, so 64 hold it.
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

std::string sampleLine(const ContactFrame& frame, const TrackpadContact& contact,
                       TrackpadCorner corner, const RecognizerConfiguration& configuration) {
    // Only reported: a contact that would be rejected as a palm is logged like the others.
    const bool wouldRejectPalm = isPalm(contact, configuration.palmRejectionContactSize,
                                        configuration.palmRejectionMinorAxis);
    return "Touch shape sample corner=" + std::string(rawValue(corner)) +
           " device=" + std::to_string(frame.deviceID) +
           " id=" + std::to_string(contact.identifier) + " state=" + std::to_string(contact.state) +
           " raw1=" + std::to_string(contact.raw1) + " raw2=" + std::to_string(contact.raw2) +
           " x=" + fourDecimals(contact.normalizedPosition.x) +
           " y=" + fourDecimals(contact.normalizedPosition.y) +
           " size=" + fourDecimals(contact.size) + " angle=" + fourDecimals(contact.angle) +
           " major=" + fourDecimals(contact.majorAxis) +
           " minor=" + fourDecimals(contact.minorAxis) +
           " absX=" + fourDecimals(contact.absolutePosition.x) +
           " absY=" + fourDecimals(contact.absolutePosition.y) +
           " raw3=" + fourDecimals(contact.raw3) +
           " contacts=" + std::to_string(frame.contacts.size()) +
           " wouldRejectPalm=" + (wouldRejectPalm ? "true" : "false");
}

}  // namespace

void TouchShapeLog::sample(const ContactFrame& frame, const RecognizerConfiguration& configuration,
                           const CategoryLogger& logger) {
    if (frame.contacts.empty()) {
        loggedTouchIdentifiers_.clear();
        return;
    }
    for (const TrackpadContact& contact : frame.contacts) {
        if (!isTouching(contact)) {
            continue;
        }
        const auto zone = corner(contact.normalizedPosition, configuration.cornerZone);
        if (!zone) {
            continue;
        }
        // Device 3 with contact 7 gives "3-7". The dash keeps 1 and 12 apart from 11 and 2.
        const std::string key =
            std::to_string(frame.deviceID) + "-" + std::to_string(contact.identifier);
        // The key is added only after the corner test, so a touch that starts elsewhere is logged
        // when it first enters a corner.
        if (!loggedTouchIdentifiers_.insert(key).second) {
            continue;
        }
        logger.info(sampleLine(frame, contact, *zone, configuration));
    }
}

}  // namespace quorelle
