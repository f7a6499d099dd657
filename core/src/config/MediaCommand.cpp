/*
 * Translates media commands into their raw text and display title, and raw text back into
 * commands, all from one table so that the two directions agree.
 */
#include "quorelle/config/MediaCommand.h"

namespace quorelle {

namespace {

struct MediaCommandTexts {
    std::string_view rawValue;
    std::string_view displayTitle;
};

// Indexed by MediaCommand, in declaration order.
constexpr std::array<MediaCommandTexts, 6> kTexts{{
    {"playPause", "Play/Pause"},
    {"nextTrack", "Next"},
    {"previousTrack", "Previous"},
    {"mute", "Mute"},
    {"volumeUp", "Volume Up"},
    {"volumeDown", "Volume Down"},
}};

const MediaCommandTexts& textsOf(MediaCommand command) {
    // The enum value is the index, so value 2 gives "previousTrack"; a reordered enum needs the
    // table reordered with it.
    return kTexts[static_cast<std::size_t>(command)];
}

}  // namespace

std::string_view rawValue(MediaCommand command) {
    return textsOf(command).rawValue;
}

std::string_view displayTitle(MediaCommand command) {
    return textsOf(command).displayTitle;
}

// The comparison is exact: "mute" is found, "Mute" is not.
std::optional<MediaCommand> mediaCommandFromRawValue(std::string_view raw) {
    for (const auto command : allMediaCommands) {
        if (rawValue(command) == raw) {
            return command;
        }
    }
    return std::nullopt;
}

}  // namespace quorelle
