#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct xcb_connection_t;

namespace quorelle {

// The root window's _XKB_RULES_NAMES property, where setxkbmap records what it set the keyboard
// up with (rules, model, layouts, variants and options; see XkbRulesNames.h), and where the X
// server writes what it set up a new keyboard with.
class XkbRulesNamesProperty {
  public:
    // The property of screen `screenNumber`'s root window; none when the display has no such
    // screen or the server does not answer.
    static std::optional<XkbRulesNamesProperty> find(xcb_connection_t* connection,
                                                     int screenNumber);

    std::uint32_t atom() const { return atom_; }
    std::uint32_t rootWindow() const { return rootWindow_; }

    // None when the property is not there or not text.
    std::optional<std::string> read(xcb_connection_t* connection) const;
    void write(xcb_connection_t* connection, const std::string& value) const;

  private:
    XkbRulesNamesProperty(std::uint32_t rootWindow, std::uint32_t atom)
        : rootWindow_(rootWindow), atom_(atom) {}

    std::uint32_t rootWindow_;
    std::uint32_t atom_;
};

}  // namespace quorelle
