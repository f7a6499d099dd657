#include "quorelle/config/SuppressionMarker.h"

#include "quorelle/config/AtomicFile.h"
#include "quorelle/config/PrivateFolder.h"
#include "quorelle/config/SharedPaths.h"

namespace quorelle::SuppressionMarker {

namespace {

std::filesystem::path markerPath(const std::filesystem::path& sharedFolder) {
    return sharedFolder / SharedPaths::kSuppressionMarkerFileName;
}

}  // namespace

std::error_code set(const std::filesystem::path& sharedFolder) {
    if (const std::error_code error = preparePrivateFolder(sharedFolder)) {
        return error;
    }
    return writeFileAtomically(markerPath(sharedFolder), "");
}

std::error_code clear(const std::filesystem::path& sharedFolder) {
    std::error_code error;
    // Removing a marker that is not there is no error, so clearing twice succeeds.
    std::filesystem::remove(markerPath(sharedFolder), error);
    return error;
}

bool exists(const std::filesystem::path& sharedFolder) {
    std::error_code error;
    // The overload with an error code does not throw on a failed lookup; the answer is then false.
    return std::filesystem::exists(markerPath(sharedFolder), error);
}

}  // namespace quorelle::SuppressionMarker
