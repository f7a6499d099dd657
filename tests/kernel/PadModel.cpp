#include "PadModel.h"

#include <linux/input.h>

#include <stdexcept>

#include "RealTouchpads.h"

namespace quorelle::kerneltest {

namespace test = multitouch::test;

PadModel padModelNamed(const std::string& name) {
    if (name == "magicTrackpad2") {
        return {test::appleMagicTrackpad2(),
                {"Apple Inc. Magic Trackpad 2", BUS_BLUETOOTH, 0x004c, 0x0265}};
    }
    if (name == "synapticsPs2") {
        // The only model with a fifth identity value; the other two leave that member at its
        // default.
        return {test::synapticsPs2(), {"SynPS/2 Synaptics TouchPad", BUS_I8042, 0x0002, 0x0007, 8}};
    }
    if (name == "elanI2c") {
        return {test::elanWithoutResolution(),
                {"ELAN0501:00 04F3:3060 Touchpad", BUS_I2C, 0x04f3, 0x3060}};
    }
    throw std::invalid_argument("no touchpad named " + name);
}

}  // namespace quorelle::kerneltest
