#include "quorelle/config/ConfigurationStore.h"

#include <string>
#include <system_error>
#include <utility>

#include "quorelle/config/AtomicFile.h"
#include "quorelle/config/ConfigurationMigration.h"
#include "quorelle/config/FileContents.h"

namespace quorelle {

namespace {

AppConfiguration loadOrDefault(const std::filesystem::path& file) {
    DecodeResult loaded = loadConfigurationFile(file);
    if (auto* configuration = std::get_if<AppConfiguration>(&loaded)) {
        return std::move(*configuration);
    }
    return migrate(AppConfiguration::makeDefault());
}

}  // namespace

DecodeResult loadConfigurationFile(const std::filesystem::path& file) {
    std::string bytes;
    if (auto error = readFileContents(file, bytes)) {
        return DecodeError{"", "cannot read " + file.string() + ": " + error.message()};
    }
    DecodeResult decoded = decodeConfiguration(bytes);
    if (auto* configuration = std::get_if<AppConfiguration>(&decoded)) {
        return migrate(std::move(*configuration));
    }
    return decoded;
}

ConfigurationStore::ConfigurationStore(std::filesystem::path fileURL)
    : fileURL_(std::move(fileURL)), configuration_(loadOrDefault(fileURL_)) {}

void ConfigurationStore::setConfiguration(AppConfiguration configuration) {
    configuration_.set(std::move(configuration));
}

Observable<AppConfiguration>::Subscription ConfigurationStore::observe(
    Observable<AppConfiguration>::Observer observer) {
    return configuration_.subscribe(std::move(observer));
}

// Failures are dropped on purpose: the configuration in memory stays the user's latest choice,
// and the next save writes it.
void ConfigurationStore::save() const {
    std::error_code error;
    std::filesystem::create_directories(fileURL_.parent_path(), error);
    if (error) {
        return;
    }
    writeFileAtomically(fileURL_, encodeConfiguration(configuration()));
}

void ConfigurationStore::setAction(std::optional<AssignedAction> action, TrackpadCorner corner,
                                   TapPattern pattern) {
    AppConfiguration changed = configuration();
    CornerAssignment assignment = changed.assignment(corner);
    assignment.slot(pattern) = std::move(action);
    changed.update(assignment);
    setConfiguration(std::move(changed));
    save();
}

}  // namespace quorelle
