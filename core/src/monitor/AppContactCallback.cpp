#include "quorelle/monitor/AppContactCallback.h"

#include <atomic>
#include <utility>

#include "quorelle/monitor/ContactRecord.h"

namespace quorelle {

namespace {

// Read on the framework's threads, so atomic; written on the main thread before devices start.
std::atomic<MainQueue*> contactQueue{nullptr};

// Main thread only: read by the posted blocks, written by the monitor.
ContactSink& contactSink() {
    static ContactSink sink;
    return sink;
}

}  // namespace

void setAppContactQueue(MainQueue* queue) {
    contactQueue.store(queue);
}

void setAppContactSink(ContactSink sink) {
    contactSink() = std::move(sink);
}

std::int32_t appContactCallback(std::int32_t device, const void* contacts, std::int32_t count,
                                double timestamp, std::int32_t frame) {
    MainQueue* queue = contactQueue.load();
    if (queue == nullptr) {
        return 0;
    }
    // The records belong to the framework only for the duration of this call.
    ContactFrame contactFrame{device, frame, timestamp, decodeContactRecords(contacts, count)};
    queue->post([contactFrame = std::move(contactFrame)] {
        // Copied because the sink may replace itself (a stop inside a gesture handler).
        if (const ContactSink sink = contactSink()) {
            sink(contactFrame);
        }
    });
    return 0;
}

}  // namespace quorelle
