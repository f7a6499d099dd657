/*
 * Copies the core keyboard's keymap into the keyboards of one name, over an X connection of its
 * own. connect() asks for events first, then reads the present state and mirrors once. From then
 * on the socket notifier drives takeEvents(), which has readChanges() fold the queued events into
 * flags and follow() act on them. follow() refreshes devices_ first, because both the decision
 * about the rules property and the choice of devices to mirror into rest on which ids are new.
 * given_ and sessionRulesNames_ carry the last known state from one round to the next.
 */
#include "XkbKeymapMirror.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>
// The XKB protocol header names a structure member "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "XcbEventWait.h"

namespace quorelle {
namespace {

constexpr std::uint32_t kDeviceAppeared =
    XCB_INPUT_HIERARCHY_MASK_SLAVE_ADDED | XCB_INPUT_HIERARCHY_MASK_DEVICE_ENABLED;

bool usesInputExtension2(xcb_connection_t* connection) {
    const auto version = ownReply(xcb_input_xi_query_version_reply(
        connection, xcb_input_xi_query_version(connection, 2, 0), nullptr));
    return version && version->major_version >= 2;
}

void followRootProperties(xcb_connection_t* connection, xcb_window_t root) {
    const std::uint32_t eventMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &eventMask);
}

// The request takes a header followed directly by its mask words, which this struct lays out: the
// header is two 16-bit fields, so the 32-bit mask sits at offset 4 without padding, and the 1 says
// that one mask word follows.
void followHierarchy(xcb_connection_t* connection, xcb_window_t root) {
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } hierarchy{{XCB_INPUT_DEVICE_ALL, 1}, XCB_INPUT_XI_EVENT_MASK_HIERARCHY};
    xcb_input_xi_select_events(connection, root, 1, &hierarchy.head);
}

// The core keyboard takes on another keyboard's keymap with a new-keyboard event, and a changed
// keymap (setxkbmap, xmodmap) comes with one too, or with a map event.
void followCoreKeyboard(xcb_connection_t* connection) {
    constexpr std::uint16_t kEvents =
        XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    constexpr std::uint16_t kMapParts = 0xff;
    // Selections come as pairs of masks: the first names the bits to alter, the second gives their
    // new values. The new-keyboard pair travels in this struct, the map pair in the request
    // itself.
    xcb_xkb_select_events_details_t details{};
    details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    xcb_xkb_select_events_aux(connection, XCB_XKB_ID_USE_CORE_KBD, kEvents, 0, 0, kMapParts,
                              kMapParts, &details);
}

// Generic events share one event type, so the extension's major opcode and the event number within
// that extension must match too. The cast is valid only once the type has been checked.
bool isHierarchyChange(const xcb_generic_event_t& event, std::uint8_t inputOpcode) {
    if (eventType(event) != XCB_GE_GENERIC) {
        return false;
    }
    const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
    return generic.extension == inputOpcode && generic.event_type == XCB_INPUT_HIERARCHY;
}

bool aDeviceAppeared(const xcb_generic_event_t& event) {
    const auto& hierarchy = reinterpret_cast<const xcb_input_hierarchy_event_t&>(event);
    return (hierarchy.flags & kDeviceAppeared) != 0;
}

bool isChangeOf(const xcb_generic_event_t& event, const XkbRulesNamesProperty& property) {
    if (eventType(event) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    return change.window == property.rootWindow() && change.atom == property.atom();
}

}  // namespace

std::unique_ptr<XkbKeymapMirror> XkbKeymapMirror::connect(
    std::string deviceName, Logger& logger, const std::optional<std::string>& displayName) {
    int screenNumber = 0;
    XcbConnection connection = connectToDisplay(displayName, screenNumber);
    if (!connection || !usesKeyboardExtension(connection.get()) ||
        !usesInputExtension2(connection.get())) {
        return nullptr;
    }
    auto rulesNames = XkbRulesNamesProperty::find(connection.get(), screenNumber);
    if (!rulesNames) {
        return nullptr;
    }
    const std::uint8_t inputOpcode =
        xcb_get_extension_data(connection.get(), &xcb_input_id)->major_opcode;
    // The keyboard extension sends its events under a single event code, so this one number covers
    // both the new-keyboard and the map events.
    const std::uint8_t keyboardEventBase =
        xcb_get_extension_data(connection.get(), &xcb_xkb_id)->first_event;
    // Asked for before the devices and the property are looked at, so that no change can slip
    // in between unnoticed.
    followRootProperties(connection.get(), rulesNames->rootWindow());
    followHierarchy(connection.get(), rulesNames->rootWindow());
    followCoreKeyboard(connection.get());
    std::unique_ptr<XkbKeymapMirror> mirror(new XkbKeymapMirror(std::move(connection), inputOpcode,
                                                                keyboardEventBase, *rulesNames,
                                                                std::move(deviceName), logger));
    mirror->sessionRulesNames_ = mirror->rulesNames_.read(mirror->connection_.get());
    mirror->findDevices();
    for (const std::uint16_t device : mirror->devices_) {
        mirror->mirrorInto(device);
    }
    return mirror;
}

// notifier_ is the last member: it is built when connection_ can already give its descriptor, and
// destroyed before connection_ closes it. The mirror can be neither copied nor moved, so the
// `this` held by the slot stays valid as long as the notifier lives.
XkbKeymapMirror::XkbKeymapMirror(XcbConnection connection, std::uint8_t inputOpcode,
                                 std::uint8_t keyboardEventBase, XkbRulesNamesProperty rulesNames,
                                 std::string deviceName, Logger& logger)
    : connection_(std::move(connection)),
      inputOpcode_(inputOpcode),
      keyboardEventBase_(keyboardEventBase),
      rulesNames_(rulesNames),
      deviceName_(std::move(deviceName)),
      logger_(logger, "Quorelle", "Keys"),
      notifier_(std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_.get()),
                                                  QSocketNotifier::Read)) {
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { takeEvents(); });
}

XkbKeymapMirror::~XkbKeymapMirror() = default;

// Replies and events share the socket: the replies read while mirroring queue the events that
// came before them inside xcb, so events are taken until none is left.
void XkbKeymapMirror::takeEvents() {
    for (Changes changes = readChanges(); changes.any(); changes = readChanges()) {
        follow(changes);
    }
    // A closed socket stays readable; left enabled, the notifier would spin the main loop.
    if (xcb_connection_has_error(connection_.get()) && notifier_->isEnabled()) {
        notifier_->setEnabled(false);
        qWarning("Lost the connection to the X server: the virtual keyboard's keymap is not kept");
    }
}

XkbKeymapMirror::Changes XkbKeymapMirror::readChanges() {
    Changes changes;
    while (XcbEvent event{xcb_poll_for_event(connection_.get()), &std::free}) {
        if (isHierarchyChange(*event, inputOpcode_)) {
            // A later event in the same read, such as a removal, must not clear what an earlier
            // one set.
            changes.devicesAppeared = changes.devicesAppeared || aDeviceAppeared(*event);
        } else if (eventType(*event) == keyboardEventBase_) {
            changes.coreKeymapChanged = true;
        } else if (isChangeOf(*event, rulesNames_)) {
            changes.rulesNamesChanged = true;
        }
    }
    return changes;
}

void XkbKeymapMirror::follow(const Changes& changes) {
    // A copy, since findDevices() replaces devices_. With {12} known and {12, 15} found, 15 is new
    // and gets the keymap in any case, while 12 gets a look only if the core keymap changed too.
    const std::set<std::uint16_t> known = devices_;
    if (changes.devicesAppeared) {
        findDevices();
    }
    const bool aDeviceAppeared = std::ranges::any_of(
        devices_, [&known](std::uint16_t device) { return !known.contains(device); });
    if (changes.rulesNamesChanged) {
        followRulesNames(aDeviceAppeared);
    }
    for (const std::uint16_t device : devices_) {
        if (changes.coreKeymapChanged || !known.contains(device)) {
            mirrorInto(device);
        }
    }
}

// The server writes the property while it sets a new keyboard up, so its change and the new
// keyboard come to this connection together.
void XkbKeymapMirror::followRulesNames(bool aDeviceAppeared) {
    const std::optional<std::string> current = rulesNames_.read(connection_.get());
    // Without a new keyboard the change is the session's own and becomes the value to keep, even
    // when the property is now gone. The same happens when there is no earlier value to put back.
    if (!aDeviceAppeared || !sessionRulesNames_) {
        sessionRulesNames_ = current;
    } else if (current != sessionRulesNames_) {
        // This write comes back as a property change of its own. The value then read equals the
        // one recorded, so that round writes nothing and the exchange ends.
        rulesNames_.write(connection_.get(), *sessionRulesNames_);
        // The write only queues a request and no reply is awaited here, so it has to be pushed
        // out.
        xcb_flush(connection_.get());
    }
}

void XkbKeymapMirror::findDevices() {
    const auto reply = ownReply(xcb_input_xi_query_device_reply(
        connection_.get(), xcb_input_xi_query_device(connection_.get(), XCB_INPUT_DEVICE_ALL),
        nullptr));
    // Without an answer the devices and what they were given stay as they were.
    if (!reply) {
        return;
    }
    std::set<std::uint16_t> found;
    for (auto info = xcb_input_xi_query_device_infos_iterator(reply.get()); info.rem > 0;
         xcb_input_xi_device_info_next(&info)) {
        // The name in the reply has no terminating NUL, so its length must come along.
        const std::string_view name(xcb_input_xi_device_info_name(info.data),
                                    xcb_input_xi_device_info_name_length(info.data));
        if (info.data->type == XCB_INPUT_DEVICE_TYPE_SLAVE_KEYBOARD && name == deviceName_) {
            found.insert(info.data->deviceid);
        }
    }
    // Ids missing from this lookup lose their entry, since the server can hand a freed id to
    // another device. This has to happen before `found` is moved away.
    std::erase_if(given_, [&found](const auto& entry) { return !found.contains(entry.first); });
    devices_ = std::move(found);
}

void XkbKeymapMirror::mirrorInto(std::uint16_t device) {
    std::optional<XkbKeymap> core = XkbKeymap::read(connection_.get(), XCB_XKB_ID_USE_CORE_KBD);
    const std::optional<XkbKeymap> own = XkbKeymap::read(connection_.get(), device);
    // Equal keymaps need no write. This also ends the round after a successful write, whose own
    // events may lead back here.
    if (!core || !own || core->sameKeysAndNames(*own)) {
        return;
    }
    // The device still differs from the core keyboard. If this same keymap was the last one given,
    // it is not sent again. Only the last one is remembered: after A, then B, a return to A is
    // sent once more.
    const auto given = given_.find(device);
    if (given != given_.end() && given->second.sameKeysAndNames(*core)) {
        return;
    }
    const std::optional<std::string> failure = core->writeTo(connection_.get(), device);
    // Recorded whether or not the server took it, and only after the write, because the move
    // empties `core`. XkbKeymap has no default constructor, so operator[] could not be used.
    given_.insert_or_assign(device, std::move(*core));
    // Only a change of outcome is logged: three refusals in a row give one error, and the next
    // success gives one message. The flag is shared by the devices.
    if (failure && !isFailing_) {
        logger_.error("The virtual keyboard did not get the session's keyboard layouts: " +
                      *failure);
    } else if (!failure && isFailing_) {
        logger_.info("The virtual keyboard has the session's keyboard layouts again");
    }
    isFailing_ = failure.has_value();
}

}  // namespace quorelle
