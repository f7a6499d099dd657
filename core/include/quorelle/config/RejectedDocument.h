#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "quorelle/ports/Clock.h"

namespace quorelle {

// A configuration document that was there but could not be used: the defaults stand in for it,
// and the next save would replace it, so it is kept under another name first.
struct RejectedDocument {
    // Why it was refused, in words for the log: what could not be read or decoded.
    std::string reason;
    // The name it was kept under, once it was; until then nothing is saved over it.
    std::optional<std::filesystem::path> keptAs;

    bool operator==(const RejectedDocument&) const = default;
};

// The name a refused `document` is kept under at `time`: "configuration.json" becomes
// "configuration.rejected-20261215T013000Z.json", in UTC. A later `attempt` (from 2) adds
// "-<attempt>" after the time for when that name is taken.
std::filesystem::path rejectedDocumentName(const std::filesystem::path& document,
                                           Clock::TimePoint time, int attempt = 1);

// Gives the entry at `document` a second name beside it (rejectedDocumentName at `time`),
// never replacing an existing file. The entry itself is linked, not copied, so the kept
// document is complete at once, holds exactly what was there, and also covers what cannot be
// read as a file; where the file system has no hard links (FAT), the entry is renamed to that
// name instead, just as completely. `keptAs` is that name, or stays empty when nothing is at
// `document` any more.
std::error_code keepRejectedDocument(const std::filesystem::path& document, Clock::TimePoint time,
                                     std::optional<std::filesystem::path>& keptAs);

}  // namespace quorelle
