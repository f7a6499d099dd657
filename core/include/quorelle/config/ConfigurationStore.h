#pragma once

#include <filesystem>
#include <optional>
#include <variant>

#include "quorelle/config/AppConfiguration.h"
#include "quorelle/config/ConfigurationCodec.h"
#include "quorelle/support/Observable.h"

namespace quorelle {

// Reads and decodes a document file and migrates it, or says why it could not.
DecodeResult loadConfigurationFile(const std::filesystem::path& file);

// The one configuration the application edits and the helper loads. Loading never fails
// (a missing or bad document gives the default); saving replaces the file atomically and
// drops its errors.
class ConfigurationStore {
  public:
    explicit ConfigurationStore(std::filesystem::path fileURL);

    const std::filesystem::path& fileURL() const { return fileURL_; }

    const AppConfiguration& configuration() const { return configuration_.get(); }
    // Replaces the configuration and notifies observers; does not save.
    void setConfiguration(AppConfiguration configuration);
    [[nodiscard]] Observable<AppConfiguration>::Subscription observe(
        Observable<AppConfiguration>::Observer observer);

    void save() const;
    void setAction(std::optional<AssignedAction> action, TrackpadCorner corner, TapPattern pattern);

  private:
    std::filesystem::path fileURL_;
    Observable<AppConfiguration> configuration_;
};

}  // namespace quorelle
