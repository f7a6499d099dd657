#pragma once

#include <string>
#include <system_error>

namespace quorelle {

// Why the configuration in memory did not reach the document: the last save failed, and the next
// one tries again.
struct SaveFailure {
    std::error_code error;
    // The same in words that fit after "not saved: ", for the log and the screens.
    std::string reason;

    bool operator==(const SaveFailure&) const = default;
};

}  // namespace quorelle
