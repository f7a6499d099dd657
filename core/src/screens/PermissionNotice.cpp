/*
 * Turns the helper's status into at most one notice for the person. Touchpad trouble comes first,
 * because without a readable touchpad no corner tap arrives and the keyboard does not matter yet.
 * Only then is access to the virtual keyboard looked at, and its notice names the actions that
 * stop working.
 */
#include "quorelle/screens/PermissionNotice.h"

#include "quorelle/screens/ActionKindTemplate.h"

namespace quorelle {

namespace {

// The picker's names of the actions that press keys, as a person finds them there.
std::string actionsThatPressKeys() {
    std::string names;
    for (const ActionKindTemplate& kind : actionKindTemplates()) {
        if (!kind.kind.needsAccessibility()) {
            continue;
        }
        // The separator goes in front of each name but the first: titles A and B give "A, B".
        names += (names.empty() ? "" : ", ") + kind.title();
    }
    return names;
}

// Without /dev/uinput the helper cannot keep the taps of its gestures from the desktop either.
std::string cornerTapsThatClick(const HelperStatus& status) {
    // The text starts with a space because it is appended directly after the full stop of the
    // notice.
    return status.cornerTapFilter == CornerTapFilterState::unavailable
               ? " Corner gestures also click where the pointer is."
               : "";
}

}  // namespace

std::optional<PermissionNotice> touchpadNoticeFor(TouchpadAccess access) {
    switch (access) {
        case TouchpadAccess::notReadable:
            return PermissionNotice{
                "Quorelle is not allowed to read your touchpad, so corner taps do nothing.", true};
        case TouchpadAccess::notFound:
            return PermissionNotice{
                "No touchpad found. Corner taps work as soon as one is connected.", false};
        case TouchpadAccess::readable:
            break;
    }
    return std::nullopt;
}

std::optional<PermissionNotice> permissionNoticeFor(const HelperStatus& status) {
    // Returning here hides a keyboard problem until the touchpad one is solved; the next status
    // then brings it up.
    if (std::optional<PermissionNotice> touchpad = touchpadNoticeFor(status.touchpad)) {
        return touchpad;
    }
    switch (status.virtualKeyboard) {
        case VirtualKeyboardAccess::missing:
            return PermissionNotice{
                "Quorelle cannot press keys because /dev/uinput is missing. "
                "These actions do nothing: " +
                    actionsThatPressKeys() + "." + cornerTapsThatClick(status),
                true};
        case VirtualKeyboardAccess::notWritable:
            return PermissionNotice{
                "Quorelle is not allowed to press keys through /dev/uinput. "
                "These actions do nothing: " +
                    actionsThatPressKeys() + "." + cornerTapsThatClick(status),
                true};
        // With both the touchpad and the keyboard usable, the result is empty and no notice is
        // shown.
        case VirtualKeyboardAccess::ready:
            break;
    }
    return std::nullopt;
}

}  // namespace quorelle
