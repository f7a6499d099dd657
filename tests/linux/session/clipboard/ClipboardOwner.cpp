/*
 * Acts as a separate X client that owns the CLIPBOARD selection and hands out prepared data.
 * take() does the setup on the calling thread and then starts a thread that waits for X events and
 * answers each selection request by writing a property on the requestor's window and notifying it.
 * Data larger than its target's piece size follows the INCR protocol, one piece for each deletion
 * of the property. The members have no lock: take() fills them before the thread starts, and the
 * destructor joins the thread before it releases what the thread uses.
 */
#include "ClipboardOwner.h"

#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace quorelle::test {

// The byte in the pipe wakes poll(), which otherwise waits without limit. The join has to come
// before the closing, since serve() uses both the pipe and the connection. Descriptors still at -1
// were never opened, as when take() failed early. Disconnecting destroys the window, and with it
// the ownership of the clipboard.
ClipboardOwner::~ClipboardOwner() {
    if (thread_.joinable()) {
        const char stop = 0;
        (void)write(stopPipe_[1], &stop, 1);
        thread_.join();
    }
    for (const int descriptor : stopPipe_) {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
}

// Call it once per object: targetAtoms_ is only appended to, and assigning to a thread_ that is
// still running would end the program.
QString ClipboardOwner::take(std::vector<OfferedTarget> targets, bool answersTargets) {
    targets_ = std::move(targets);
    answersTargets_ = answersTargets;
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_) || pipe(stopPipe_) != 0) {
        return QStringLiteral("cannot connect to the display");
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    targetsAtom_ = intern("TARGETS");
    incrementalAtom_ = intern("INCR");
    for (const OfferedTarget& target : targets_) {
        // Kept in the order of targets_, because offered() uses one index for both vectors.
        targetAtoms_.push_back(intern(target.name));
    }
    const xcb_atom_t clipboard = intern("CLIPBOARD");
    xcb_set_selection_owner(connection_, window_, clipboard, XCB_CURRENT_TIME);
    // Setting the owner brings no reply, so the server is asked who owns the clipboard now; the
    // answer also shows that it has processed the request.
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, clipboard),
                                      nullptr),
        &std::free);
    if (!owner || owner->owner != window_) {
        return QStringLiteral("cannot take the clipboard");
    }
    thread_ = std::thread([this] { serve(); });
    return {};
}

void ClipboardOwner::serve() {
    pollfd descriptors[] = {{xcb_get_file_descriptor(connection_), POLLIN, 0},
                            {stopPipe_[0], POLLIN, 0}};
    while (poll(descriptors, 2, -1) >= 0 && descriptors[1].revents == 0) {
        // One wakeup can stand for several events, and those that xcb has already read no longer
        // make the descriptor readable, so the queue is emptied before the next poll().
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            handle(*event);
            std::free(event);
        }
        // A broken connection would stay readable and keep this loop spinning.
        if (xcb_connection_has_error(connection_)) {
            return;
        }
    }
}

void ClipboardOwner::handle(const xcb_generic_event_t& event) {
    // The top bit marks events that a client sent with SendEvent; the mask removes it to leave the
    // type.
    switch (event.response_type & 0x7f) {
        case XCB_SELECTION_REQUEST:
            answer(reinterpret_cast<const xcb_selection_request_event_t&>(event));
            break;
        case XCB_PROPERTY_NOTIFY:
            sendNextPiece(reinterpret_cast<const xcb_property_notify_event_t&>(event));
            break;
        default:
            break;
    }
}

void ClipboardOwner::answer(const xcb_selection_request_event_t& request) {
    xcb_atom_t property = request.property;
    if (request.target == targetsAtom_) {
        if (!answersTargets_) {
            // Without a SelectionNotify the requestor waits until its own time limit.
            return;
        }
        std::vector<xcb_atom_t> list = {targetsAtom_};
        list.insert(list.end(), targetAtoms_.begin(), targetAtoms_.end());
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(list.size()),
                            list.data());
    } else if (const OfferedTarget* target = offered(request.target)) {
        if (!target->data) {
            return;
        }
        if (target->pieceSize > 0 && target->data->size() > target->pieceSize) {
            // The requestor deleting the property asks for each next piece.
            transfer_ = PiecewiseTransfer{request.requestor, property, request.target,
                                          *target->data, target->pieceSize};
            // Selected before the INCR property is written, so that the first deletion cannot be
            // missed.
            const std::uint32_t eventMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(connection_, request.requestor, XCB_CW_EVENT_MASK,
                                         &eventMask);
            const auto size = static_cast<std::uint32_t>(target->data->size());
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                incrementalAtom_, 32, 1, &size);
        } else {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                request.target, 8, static_cast<std::uint32_t>(target->data->size()),
                                target->data->data());
        }
    } else {
        // A notification without a property tells the requestor that the target is refused, which
        // differs from the silence above.
        property = XCB_NONE;
    }
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(connection_);
}

// Writing a piece raises a property event as well, with the state for a new value; the check of
// the state keeps the transfer from running ahead of the requestor.
void ClipboardOwner::sendNextPiece(const xcb_property_notify_event_t& deleted) {
    if (!transfer_ || deleted.window != transfer_->requestor ||
        deleted.atom != transfer_->property || deleted.state != XCB_PROPERTY_DELETE) {
        return;
    }
    // The last piece is empty and ends the transfer.
    const std::string piece = transfer_->rest.substr(0, transfer_->pieceSize);
    transfer_->rest.erase(0, piece.size());
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, transfer_->requestor,
                        transfer_->property, transfer_->type, 8,
                        static_cast<std::uint32_t>(piece.size()), piece.data());
    if (piece.empty()) {
        transfer_.reset();
    }
    xcb_flush(connection_);
}

const OfferedTarget* ClipboardOwner::offered(xcb_atom_t target) const {
    for (std::size_t i = 0; i < targetAtoms_.size(); ++i) {
        if (targetAtoms_[i] == target) {
            return &targets_[i];
        }
    }
    return nullptr;
}

xcb_atom_t ClipboardOwner::intern(const std::string& name) const {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    return reply ? reply->atom : XCB_NONE;
}

}  // namespace quorelle::test
