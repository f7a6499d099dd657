/*
 * Returns whatever preference the test has stored, unchanged on every read.
 */
#pragma once

#include "quorelle/ports/SymbolicHotKeys.h"

namespace quorelle::test {

class FakeSymbolicHotKeys : public SymbolicHotKeys {
  public:
    PreferenceValue read() override { return preference; }

    PreferenceValue preference;
};

}  // namespace quorelle::test
