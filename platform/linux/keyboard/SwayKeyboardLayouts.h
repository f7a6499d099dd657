#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "quorelle/ports/InputSources.h"

namespace quorelle {

// The keyboard layouts of sway, through its IPC socket ($SWAYSOCK): the layout names and the
// active one of the first keyboard that has layouts, and switching every keyboard at once
// (`input type:keyboard xkb_switch_layout N`). A layout is identified by its name as sway shows
// it ("English (US)").
//
// Each exchange with sway is given up after kTimeLimit: the actions run on the main thread. An
// exchange that fails reads as no layouts, no current layout, or a switch that did not happen.
class SwayKeyboardLayouts final : public InputSources {
  public:
    static constexpr std::chrono::milliseconds kTimeLimit{1000};

    explicit SwayKeyboardLayouts(std::filesystem::path socket) : socket_(std::move(socket)) {}

    std::vector<std::string> selectableSourceIdentifiers() override;
    std::optional<std::string> currentSourceIdentifier() override;
    void select(const std::string& identifier) override;

  private:
    struct Layouts {
        std::vector<std::string> names;
        std::optional<std::size_t> active;
    };

    Layouts readLayouts() const;
    // The reply's payload; none when sway did not answer in time.
    std::optional<std::string> exchange(std::uint32_t type, const std::string& payload) const;

    std::filesystem::path socket_;
};

}  // namespace quorelle
