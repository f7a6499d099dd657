#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "XcbConnection.h"

namespace quorelle {

// What the clipboard held, format by format in the owner's order (see chooseClipboardFormats).
struct ClipboardContents {
    std::vector<std::pair<std::string, std::string>> formats;
    // False when the owner let the time run out before everything was read.
    bool complete = true;
};

// Reads an X selection (CLIPBOARD, the desktop clipboard, or PRIMARY) on a connection of its
// own, never waiting longer than it is told for the program that owns it. A program that hangs
// would otherwise stop the reader's thread for as long as it hangs.
class XcbClipboardReader {
  public:
    using Clock = std::chrono::steady_clock;

    // Null when no X server answers.
    static std::unique_ptr<XcbClipboardReader> connect(
        std::string_view selection, const std::optional<std::string>& displayName = std::nullopt);

    XcbClipboardReader(const XcbClipboardReader&) = delete;
    XcbClipboardReader& operator=(const XcbClipboardReader&) = delete;
    ~XcbClipboardReader();

    // Must not be called while this process owns the selection: its owner would be waiting for
    // the very thread that reads.
    ClipboardContents read(Clock::duration timeLimit);

  private:
    struct Atoms {
        std::uint32_t selection;
        std::uint32_t targets;
        std::uint32_t incremental;
        std::uint32_t property;
    };
    enum class Transfer { received, refused, timedOut };

    XcbClipboardReader(XcbConnection connection, std::uint32_t window, const Atoms& atoms);

    Transfer convert(std::uint32_t target, Clock::time_point deadline, std::string& data);
    Transfer receiveIncrementally(Clock::time_point deadline, std::string& data);
    std::optional<std::string> takeProperty(std::uint32_t& type);
    std::vector<std::uint32_t> atomsOf(const std::string& list) const;
    std::vector<std::string> namesOf(const std::vector<std::uint32_t>& atoms);
    void discardPendingEvents();

    XcbConnection connection_;
    std::uint32_t window_;
    Atoms atoms_;
};

}  // namespace quorelle
