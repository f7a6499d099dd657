#pragma once

#include "quorelle/ports/PreferenceValue.h"

namespace quorelle {

// The user's system keyboard shortcuts ("AppleSymbolicHotKeys" of the domain
// "com.apple.symbolichotkeys"), read only.
class SymbolicHotKeys {
  public:
    virtual ~SymbolicHotKeys() = default;

    // The preference as stored; absent when it cannot be read.
    virtual PreferenceValue read() = 0;
};

}  // namespace quorelle
