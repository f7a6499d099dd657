// Feeds bytes to the configuration loader as they would come from disk: decoded, then
// migrated, as every start of the application and the helper does.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "FuzzCheck.h"
#include "quorelle/config/ConfigurationCodec.h"
#include "quorelle/config/ConfigurationMigration.h"

using quorelle::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    quorelle::DecodeResult decoded = quorelle::decodeConfiguration(bytes);
    if (const auto* error = std::get_if<quorelle::DecodeError>(&decoded)) {
        require(!error->message.empty(), "a rejected document says why");
        return 0;
    }
    const quorelle::AppConfiguration loaded =
        quorelle::migrate(std::get<quorelle::AppConfiguration>(std::move(decoded)));
    require(quorelle::migrate(loaded) == loaded,
            "migrating a loaded configuration changes nothing");

    // The application saves what it loaded; the next start must read back the same thing, or
    // the save loses the user's assignments.
    const std::string saved = quorelle::encodeConfiguration(loaded);
    const quorelle::DecodeResult reloaded = quorelle::decodeConfiguration(saved);
    const auto* again = std::get_if<quorelle::AppConfiguration>(&reloaded);
    require(again != nullptr, "a saved configuration decodes");
    require(*again == loaded, "a saved configuration decodes to what was saved");
    require(quorelle::encodeConfiguration(*again) == saved, "saving is stable");
    return 0;
}
