#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "quorelle/helper/HelperStatus.h"
#include "quorelle/ports/DeviceAccess.h"
#include "quorelle/ports/Logger.h"

namespace quorelle {

// Keeps "helper-status.json" telling what the helper can do: its monitor's status and whether
// the touchpad and the virtual keyboard are usable. The file is replaced only when its content
// changes. While a device is out of reach the reporter watches for the permission to arrive,
// so that a fix takes effect without restarting the helper; when all is well it watches
// nothing. Main thread only.
class HelperStatusReporter {
  public:
    using AccessChanged = std::function<void(const HelperStatus& before, const HelperStatus& now)>;

    HelperStatusReporter(std::filesystem::path statusFile, long long pid, DeviceAccess& access,
                         Logger& logger);
    HelperStatusReporter(const HelperStatusReporter&) = delete;
    HelperStatusReporter& operator=(const HelperStatusReporter&) = delete;
    ~HelperStatusReporter();

    // Called when a watched device's access changed by itself, not for changes that report()
    // finds.
    void setOnAccessChanged(AccessChanged onAccessChanged) {
        onAccessChanged_ = std::move(onAccessChanged);
    }

    // Probes the devices and records `monitorStatus` with what it found.
    void report(const std::string& monitorStatus);
    // Whether the helper wants the corner tap filter, which works where the virtual keyboard
    // does; recorded at once, with the access last found (access changes come through the
    // watch, which must see each one to report it).
    void reportCornerTapFilterWanted(bool wanted);
    const std::optional<HelperStatus>& lastStatus() const { return written_; }

  private:
    HelperStatus probe(const std::string& monitorStatus) const;
    CornerTapFilterState cornerTapFilterState(VirtualKeyboardAccess keyboard) const;
    void write(const HelperStatus& status);
    void followAccess(const HelperStatus& status);
    void accessMayHaveChanged();

    const std::filesystem::path statusFile_;
    const long long pid_;
    DeviceAccess& access_;
    CategoryLogger logger_;
    AccessChanged onAccessChanged_;
    std::optional<HelperStatus> written_;
    bool isCornerTapFilterWanted_ = false;
    bool isWatching_ = false;
};

}  // namespace quorelle
