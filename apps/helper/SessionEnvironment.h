/*
 * Treats an environment variable holding an empty string as not set.
 */
#pragma once

#include <cstdlib>

namespace quorelle::SessionEnvironment {

inline bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace quorelle::SessionEnvironment
