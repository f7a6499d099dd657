#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UinputKeyPoster.h"
#include "VirtualKeyboard.h"

namespace quorelle::test {

// Virtual keyboards whose creation and writes the test decides. Every keyboard writes into the
// same record, so that a test sees what reached the desktop across recreations.
class ScriptedKeyboards {
  public:
    // What a creation reports; none: creations succeed.
    std::optional<std::string> creationFailure = "Cannot create a virtual keyboard: denied";
    // The errno value that every write returns; 0: writes succeed.
    int writeError = 0;

    int creations = 0;
    int liveKeyboards = 0;
    std::vector<EvdevKeyEvent> written;

    UinputKeyPoster::CreateKeyboard creator() {
        return [this] { return create(); };
    }

  private:
    class Keyboard : public VirtualKeyboard {
      public:
        explicit Keyboard(ScriptedKeyboards& owner) : owner_(owner) { ++owner_.liveKeyboards; }
        ~Keyboard() override { --owner_.liveKeyboards; }
        Keyboard(const Keyboard&) = delete;
        Keyboard& operator=(const Keyboard&) = delete;

        int write(const EvdevKeyEvent& event) override {
            if (owner_.writeError != 0) {
                return owner_.writeError;
            }
            owner_.written.push_back(event);
            return 0;
        }

      private:
        ScriptedKeyboards& owner_;
    };

    VirtualKeyboardCreation create() {
        ++creations;
        if (creationFailure) {
            return {nullptr, *creationFailure};
        }
        return {std::make_unique<Keyboard>(*this), {}};
    }
};

}  // namespace quorelle::test
