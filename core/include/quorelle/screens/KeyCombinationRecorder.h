#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorelle/config/KeyCombination.h"

namespace quorelle {

// The action picker's "press the keys" field: it holds one key combination, and while it
// records it makes a new one of the keys a person presses. Keys come as evdev codes, which say
// where a key sits whatever the layout. Recording ends with the first key that is not a
// modifier, which completes the combination; Escape on its own, or stop() (the field losing
// the focus), ends it and leaves the combination as it was. A key that cannot be pressed, a
// combination the system keeps and a bare Super are refused with a reason, and recording goes
// on.
class KeyCombinationRecorder {
  public:
    static constexpr const char* kIdlePrompt = "Click and press the keys";
    static constexpr const char* kRecordingPrompt = "Press the keys\u2026";
    static constexpr const char* kHeldPrompt = "+ \u2026";
    static constexpr const char* kUnknownKeyRefusal = "Quorelle cannot press this key.";
    static constexpr const char* kBareSuperRefusal =
        "Super on its own belongs to the desktop: press it together with another key.";

    explicit KeyCombinationRecorder(std::optional<KeyCombination> combination)
        : combination_(combination) {}

    const std::optional<KeyCombination>& combination() const { return combination_; }
    bool isRecording() const { return isRecording_; }
    // Why the last attempt was refused; empty after any other outcome.
    const std::string& refusal() const { return refusal_; }

    // What the field shows: while recording, the modifiers held so far; otherwise the keys of
    // the combination, if there is one.
    std::vector<std::string_view> shownKeyTitles() const;
    // The text after those keys: a prompt, or nothing beside a combination.
    std::string_view prompt() const;

    void start();
    void stop();
    // Empties the field.
    void clear();
    // Both ignored while not recording.
    void press(unsigned int evdevCode);
    void release(unsigned int evdevCode);

  private:
    void refuse(std::string_view reason) { refusal_ = reason; }

    std::optional<KeyCombination> combination_;
    bool isRecording_ = false;
    KeyModifierSet heldModifiers_;
    // Super went down with nothing else held and nothing has been pressed since.
    bool isSuperAlone_ = false;
    std::string refusal_;
};

}  // namespace quorelle
