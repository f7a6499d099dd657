#pragma once

#include <cerrno>
#include <system_error>

namespace quorelle {

// The error of the system call that just failed, before anything else can change errno.
inline std::error_code lastSystemError() {
    return {errno, std::system_category()};
}

}  // namespace quorelle
