#include "XcbClipboardReader.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "ClipboardFormatChoice.h"
#include "XcbAtoms.h"
#include "XcbEventWait.h"
#include "XcbReply.h"

namespace quorelle {
namespace {

// Asks for the whole property at once; the reply carries as much as the property holds.
constexpr std::uint32_t kWholePropertyWords = UINT32_MAX / 4;
// Where the owner puts what it converts, on the reader's window.
constexpr std::string_view kPropertyName = "QUORELLE_CLIPBOARD";

}  // namespace

std::unique_ptr<XcbClipboardReader> XcbClipboardReader::connect(
    std::string_view selection, const std::optional<std::string>& displayName) {
    int screenNumber = 0;
    XcbConnection connection = connectToDisplay(displayName, screenNumber);
    if (!connection) {
        return nullptr;
    }
    xcb_connection_t* const x = connection.get();
    const auto root = rootWindow(x, screenNumber);
    if (!root) {
        return nullptr;
    }
    const std::array<std::string_view, 4> names = {selection, "TARGETS", "INCR", kPropertyName};
    const auto atoms = internAtoms(x, names);
    if (!atoms) {
        return nullptr;
    }
    // Property changes on the window carry the pieces of an incremental transfer.
    const xcb_window_t window = createPropertyWindow(x, *root);
    return std::unique_ptr<XcbClipboardReader>(new XcbClipboardReader(
        std::move(connection), window, {(*atoms)[0], (*atoms)[1], (*atoms)[2], (*atoms)[3]}));
}

XcbClipboardReader::XcbClipboardReader(XcbConnection connection, std::uint32_t window,
                                       const Atoms& atoms)
    : connection_(std::move(connection)), window_(window), atoms_(atoms) {}

XcbClipboardReader::~XcbClipboardReader() = default;

ClipboardContents XcbClipboardReader::read(Clock::duration timeLimit) {
    const Clock::time_point deadline = Clock::now() + timeLimit;
    // Answers that came too late for an earlier read must not pass for answers to this one.
    discardPendingEvents();
    std::string targetList;
    switch (convert(atoms_.targets, deadline, targetList)) {
        case Transfer::timedOut:
            return {{}, false};
        // Also the outcome when the clipboard has no owner: the contents are empty but count as
        // complete.
        case Transfer::refused:
            return {};
        case Transfer::received:
            break;
    }
    const std::vector<xcb_atom_t> targets = atomsOf(targetList);
    const std::vector<std::string> targetNames = namesOf(targets);
    // Relies on namesOf keeping each name at the index of its atom. Expects a name out of
    // targetNames; of equal names the first one wins.
    const auto atomNamed = [&](const std::string& name) {
        return targets[static_cast<std::size_t>(
            std::distance(targetNames.begin(), std::ranges::find(targetNames, name)))];
    };
    ClipboardContents contents;
    for (const ClipboardFormatSource& source : chooseClipboardFormats(targetNames)) {
        std::string data;
        const Transfer transfer = convert(atomNamed(source.target), deadline, data);
        // The deadline is shared, so once it has passed the remaining formats are not tried. Those
        // already read are kept.
        if (transfer == Transfer::timedOut) {
            contents.complete = false;
            break;
        }
        // A format the owner cannot produce now, or that is empty, has nothing to keep.
        if (transfer == Transfer::received && !data.empty()) {
            contents.formats.emplace_back(source.format,
                                          source.latin1ToUtf8 ? latin1ToUtf8(data) : data);
        }
    }
    return contents;
}

XcbClipboardReader::Transfer XcbClipboardReader::convert(std::uint32_t target,
                                                         Clock::time_point deadline,
                                                         std::string& data) {
    xcb_connection_t* const x = connection_.get();
    xcb_delete_property(x, window_, atoms_.property);
    xcb_convert_selection(x, window_, atoms_.selection, target, atoms_.property, XCB_CURRENT_TIME);
    xcb_flush(x);
    const XcbEvent answer = waitForEvent(
        x,
        [&](const xcb_generic_event_t& event) {
            if (eventType(event) != XCB_SELECTION_NOTIFY) {
                return false;
            }
            const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
            return notify.requestor == window_ && notify.selection == atoms_.selection &&
                   notify.target == target;
        },
        deadline);
    if (!answer) {
        return Transfer::timedOut;
    }
    if (reinterpret_cast<const xcb_selection_notify_event_t*>(answer.get())->property == XCB_NONE) {
        return Transfer::refused;
    }
    std::uint32_t type = XCB_NONE;
    std::optional<std::string> value = takeProperty(type);
    if (!value) {
        return Transfer::refused;
    }
    // Taking the property away has asked the owner for the first piece.
    if (type == atoms_.incremental) {
        return receiveIncrementally(deadline, data);
    }
    data = std::move(*value);
    return Transfer::received;
}

XcbClipboardReader::Transfer XcbClipboardReader::receiveIncrementally(Clock::time_point deadline,
                                                                      std::string& data) {
    data.clear();
    while (true) {
        const XcbEvent piece = waitForEvent(
            connection_.get(),
            [&](const xcb_generic_event_t& event) {
                if (eventType(event) != XCB_PROPERTY_NOTIFY) {
                    return false;
                }
                const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                return notify.window == window_ && notify.atom == atoms_.property &&
                       notify.state == XCB_PROPERTY_NEW_VALUE;
            },
            deadline);
        if (!piece) {
            return Transfer::timedOut;
        }
        std::uint32_t type = XCB_NONE;
        const std::optional<std::string> value = takeProperty(type);
        if (!value) {
            return Transfer::refused;
        }
        // An empty piece ends the transfer.
        if (value->empty()) {
            return Transfer::received;
        }
        data += *value;
    }
}

// Reads and deletes the property the owner wrote; none when it was not written.
std::optional<std::string> XcbClipboardReader::takeProperty(std::uint32_t& type) {
    xcb_connection_t* const x = connection_.get();
    // The 1 makes the server delete the property in the same request once it is read to the end.
    // The owner of an incremental transfer waits for that deletion before it writes the next
    // piece.
    const auto reply = ownReply(
        xcb_get_property_reply(x,
                               xcb_get_property(x, 1, window_, atoms_.property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, kWholePropertyWords),
                               nullptr));
    // Type none means that the property does not exist. One that exists with zero length passes
    // and gives an empty string, which receiveIncrementally needs as its end mark.
    if (!reply || reply->type == XCB_NONE) {
        return std::nullopt;
    }
    type = reply->type;
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

std::vector<std::uint32_t> XcbClipboardReader::atomsOf(const std::string& list) const {
    // Only whole atoms count: a list of 10 bytes gives 2 atoms and its last 2 bytes are ignored.
    std::vector<std::uint32_t> atoms(list.size() / sizeof(std::uint32_t));
    std::memcpy(atoms.data(), list.data(), atoms.size() * sizeof(std::uint32_t));
    std::erase(atoms, XCB_NONE);
    return atoms;
}

std::vector<std::string> XcbClipboardReader::namesOf(const std::vector<std::uint32_t>& atoms) {
    xcb_connection_t* const x = connection_.get();
    std::vector<xcb_get_atom_name_cookie_t> cookies;
    for (const std::uint32_t atom : atoms) {
        cookies.push_back(xcb_get_atom_name(x, atom));
    }
    std::vector<std::string> names;
    for (const xcb_get_atom_name_cookie_t cookie : cookies) {
        const auto reply = ownReply(xcb_get_atom_name_reply(x, cookie, nullptr));
        // A failed lookup still adds an empty name, so that names and atoms stay aligned for the
        // lookup in read.
        names.push_back(reply ? std::string(xcb_get_atom_name_name(reply.get()),
                                            static_cast<std::size_t>(
                                                xcb_get_atom_name_name_length(reply.get())))
                              : std::string());
    }
    return names;
}

void XcbClipboardReader::discardPendingEvents() {
    while (XcbEvent event{xcb_poll_for_event(connection_.get()), &std::free}) {
    }
}

}  // namespace quorelle
