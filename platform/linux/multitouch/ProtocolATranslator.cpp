/*
 * Feeds events into a libmtdev translator and collects what it gives back. The constructor
 * describes the pad to libmtdev by hand from a TouchpadDescription, where libmtdev would otherwise
 * ask the device itself. translate() is then called with every event in the order received, as the
 * translator carries the fingers over from one report to the next.
 */
#include "ProtocolATranslator.h"

#include <linux/input.h>
#include <mtdev-plumbing.h>

#include <optional>

namespace quorelle::multitouch {

namespace {

// An axis the pad lacks is left undeclared.
void declareAxis(mtdev* translator, int code, const std::optional<AxisRange>& axis) {
    if (!axis) {
        return;
    }
    mtdev_set_mt_event(translator, code, 1);
    mtdev_set_abs_minimum(translator, code, axis->minimum);
    mtdev_set_abs_maximum(translator, code, axis->maximum);
    mtdev_set_abs_resolution(translator, code, axis->resolution);
}

}  // namespace

ProtocolATranslator::ProtocolATranslator(const TouchpadDescription& description)
    : translator_(mtdev_new()) {
    // Out of memory leaves no translator, and every report is then dropped.
    if (translator_ != nullptr && mtdev_init(translator_) != 0) {
        mtdev_close_delete(translator_);
        translator_ = nullptr;
    }
    if (translator_ == nullptr) {
        return;
    }
    // The axes have to be declared after mtdev_init(), which clears the whole structure.
    declareAxis(translator_, ABS_MT_POSITION_X, description.positionX);
    declareAxis(translator_, ABS_MT_POSITION_Y, description.positionY);
    declareAxis(translator_, ABS_MT_TOUCH_MAJOR, description.touchMajor);
    declareAxis(translator_, ABS_MT_TOUCH_MINOR, description.touchMinor);
    declareAxis(translator_, ABS_MT_PRESSURE, description.pressure);
    declareAxis(translator_, ABS_MT_ORIENTATION, description.orientation);
    translator_->caps.has_mtdata = 1;
    translator_->caps.slot.minimum = 0;
    // The maximum is inclusive: 10 slots are numbered 0 to 9.
    translator_->caps.slot.maximum = kSlotCount - 1;
}

ProtocolATranslator::~ProtocolATranslator() {
    if (translator_ != nullptr) {
        mtdev_close_delete(translator_);
    }
}

std::vector<InputEvent> ProtocolATranslator::translate(const InputEvent& event) {
    if (translator_ == nullptr) {
        return {};
    }
    // The time stays zero here, since the results take theirs from `event`.
    input_event raw{};
    raw.type = event.type;
    raw.code = event.code;
    raw.value = event.value;
    mtdev_put_event(translator_, &raw);
    std::vector<InputEvent> translated;
    // One event put in can release none or many, so the queue is emptied each time.
    while (mtdev_empty(translator_) == 0) {
        mtdev_get_event(translator_, &raw);
        // The report is complete at the SYN_REPORT that released it, and takes its time.
        translated.push_back({raw.type, raw.code, raw.value, event.time});
    }
    return translated;
}

}  // namespace quorelle::multitouch
