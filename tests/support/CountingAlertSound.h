/*
 * Stands in for the alert sound by counting plays silently.
 */
#pragma once

#include "quorelle/ports/AlertSound.h"

namespace quorelle::test {

class CountingAlertSound : public AlertSound {
  public:
    void play() override { ++plays; }

    int plays = 0;
};

}  // namespace quorelle::test
