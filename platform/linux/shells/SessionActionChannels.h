#pragma once

#include <optional>
#include <string>

#include "GnomeShellExtension.h"
#include "SessionChannels.h"
#include "quorelle/ports/DesktopChannels.h"

namespace quorelle {

// The actions a session has no way for, by its chosen channels. Where the channel is our GNOME
// Shell extension, the extension is asked each time whether it runs, so that enabling it takes
// effect without a restart.
class SessionActionChannels final : public DesktopChannels {
  public:
    // `extension` must outlive this object; it is only asked when a channel goes through it.
    SessionActionChannels(SessionChannels channels, const GnomeShellExtension& extension)
        : channels_(std::move(channels)), extension_(extension) {}

    std::optional<std::string> missingChannel(ActionKindCase kind) override;

  private:
    std::optional<std::string> extensionMissing() const;

    SessionChannels channels_;
    const GnomeShellExtension& extension_;
};

}  // namespace quorelle
