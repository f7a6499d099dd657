#pragma once

#include "quorelle/ports/AccessibilityTrust.h"

namespace quorelle::test {

// Trust the test switches; questions, preparations and prompts are counted. `grantOnQuery`
// grants the permission once the next question or preparation has been answered, as a user who
// just allowed it would.
class FakeAccessibilityTrust : public AccessibilityTrust {
  public:
    bool isTrusted() override {
        ++queries;
        return answer();
    }
    bool prepareInputSynthesis() override {
        ++preparations;
        return answer();
    }
    void requestWithPrompt() override { ++prompts; }

    bool trusted = true;
    bool grantOnQuery = false;
    int queries = 0;
    int preparations = 0;
    int prompts = 0;

  private:
    bool answer() {
        const bool answer = trusted;
        if (grantOnQuery) {
            trusted = true;
        }
        return answer;
    }
};

}  // namespace quorelle::test
