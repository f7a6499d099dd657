#pragma once

#include <memory>
#include <string>

#include "KeyTable.h"

namespace quorelle {

// A keyboard device that the desktop reads like a real one.
class VirtualKeyboard {
  public:
    virtual ~VirtualKeyboard() = default;

    // Writes one key transition and the report that completes it. Returns 0, or the errno
    // value of the failure.
    virtual int write(const EvdevKeyEvent& event) = 0;
};

// A new virtual keyboard, or why there is none.
struct VirtualKeyboardCreation {
    std::unique_ptr<VirtualKeyboard> keyboard;
    // Empty exactly when the keyboard is present.
    std::string failure;
};

}  // namespace quorelle
