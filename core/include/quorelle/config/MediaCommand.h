#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quorelle {

enum class MediaCommand { playPause, nextTrack, previousTrack, mute, volumeUp, volumeDown };

inline constexpr std::array<MediaCommand, 6> allMediaCommands{
    MediaCommand::playPause, MediaCommand::nextTrack, MediaCommand::previousTrack,
    MediaCommand::mute,      MediaCommand::volumeUp,  MediaCommand::volumeDown};

std::string_view rawValue(MediaCommand command);
// The label shown for the command: "Play/Pause", "Next", ...
std::string_view displayTitle(MediaCommand command);
// Matches the six raw strings exactly.
std::optional<MediaCommand> mediaCommandFromRawValue(std::string_view raw);

}  // namespace quorelle
