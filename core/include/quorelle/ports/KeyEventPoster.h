#pragma once

#include <cstdint>
#include <optional>

namespace quorelle {

// Modifier flag masks of synthesised key events.
inline constexpr std::uint64_t kShiftFlag = 0x20000;
inline constexpr std::uint64_t kControlFlag = 0x40000;
inline constexpr std::uint64_t kOptionFlag = 0x80000;
inline constexpr std::uint64_t kCommandFlag = 0x100000;

// Virtual key codes of the keys the actions press.
inline constexpr std::uint16_t kCommandKeyCode = 55;
inline constexpr std::uint16_t kTabKeyCode = 48;
inline constexpr std::uint16_t kVKeyCode = 9;
// Help on Apple keyboards, where PC keyboards have Insert.
inline constexpr std::uint16_t kInsertKeyCode = 114;

struct KeyEvent {
    std::uint16_t keyCode;
    bool isDown;
    // Absent: the event keeps whatever flags the system gives it.
    std::optional<std::uint64_t> flags;

    bool operator==(const KeyEvent&) const = default;
};

// States of a media-key event.
inline constexpr std::int32_t kMediaKeyDown = 0xA;
inline constexpr std::int32_t kMediaKeyUp = 0xB;

// A system-defined media-key event (auxiliary control button).
struct MediaKeyEvent {
    std::int32_t keyType;
    std::int32_t state;

    std::int64_t data1() const {
        return (std::int64_t{keyType} << 16) | (std::int64_t{state} << 8);
    }
    std::uint64_t modifierFlags() const { return static_cast<std::uint64_t>(state) << 8; }

    bool operator==(const MediaKeyEvent&) const = default;
};

// One transition of a key named by its evdev code (the kernel's KEY_* value), which says
// where the key sits on the keyboard whatever the layout: value 1 presses it, 0 releases it.
struct EvdevKeyEvent {
    unsigned int code;
    int value;

    bool operator==(const EvdevKeyEvent&) const = default;
};

// Posts synthesised input as if it came from the keyboard. An event that cannot be created
// is skipped silently.
class KeyEventPoster {
  public:
    virtual ~KeyEventPoster() = default;

    virtual void postKey(const KeyEvent& event) = 0;
    virtual void postMediaKey(const MediaKeyEvent& event) = 0;
    virtual void postEvdevKey(const EvdevKeyEvent& event) = 0;
};

}  // namespace quorelle
