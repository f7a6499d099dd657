// What the corner tap filter adds to every frame of a touchpad on its way to the desktop: the
// filter's decision and the events that bring the pad's copy to the frame, without the write
// to uinput (measured end to end by measure-corner-tap-filter.sh). A touchpad sends about 125
// frames a second.
#include <benchmark/benchmark.h>

#include "CloneWriter.h"
#include "linux/multitouch/FilteredPad.h"

namespace quorelle::multitouch {
namespace {

using test::kMillisecond;

// Frames of fingers moving in the middle of the pad: nothing is held, everything goes out.
void BM_ForwardMovingFingers(benchmark::State& state) {
    const auto fingers = static_cast<int>(state.range(0));
    const TouchpadDescription description = test::appleMagicTrackpad2();
    const auto layout = std::make_shared<PadLayout>(test::layoutOf(description));
    PadState pad(layout);
    for (int finger = 0; finger < fingers; ++finger) {
        pad.setSlotValue(finger, ABS_MT_TRACKING_ID, finger + 1);
    }
    CornerTapFilter filter(description, PadState(layout),
                           test::standardTuning({{{true, true}, {true, false}, {}, {}}}));
    CloneWriter writer{PadState(layout)};
    std::vector<TrackpadContact> contacts(static_cast<std::size_t>(fingers));
    std::int64_t time = 1'000'000;
    int x = 0;
    for (auto _ : state) {
        time += 8 * kMillisecond;
        x = (x + 1) % 100;
        for (int finger = 0; finger < fingers; ++finger) {
            pad.setSlotValue(finger, ABS_MT_POSITION_X, x + 200 * finger);
            TrackpadContact& contact = contacts[static_cast<std::size_t>(finger)];
            contact.identifier = finger + 1;
            contact.state = 4;
            contact.raw2 = finger;
            contact.normalizedPosition = {0.5, 0.5};
        }
        for (const PadFrame& frame : filter.report({pad, {}, time, false}, contacts, time)) {
            benchmark::DoNotOptimize(writer.eventsFor(frame));
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ForwardMovingFingers)->Arg(1)->Arg(2)->Arg(3);

}  // namespace
}  // namespace quorelle::multitouch
