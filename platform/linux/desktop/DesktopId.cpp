/*
 * Turns a desktop-file id into an application identifier and back, "firefox.desktop" to "firefox"
 * and the reverse; an id without the suffix passes through unchanged.
 */
#include "DesktopId.h"

namespace quorelle {

namespace {

constexpr std::string_view desktopSuffix = ".desktop";

}  // namespace

std::string applicationIdentifier(std::string_view desktopId) {
    if (desktopId.ends_with(desktopSuffix)) {
        desktopId.remove_suffix(desktopSuffix.size());
    }
    return std::string(desktopId);
}

std::string desktopId(std::string_view applicationIdentifier) {
    return std::string(applicationIdentifier).append(desktopSuffix);
}

}  // namespace quorelle
