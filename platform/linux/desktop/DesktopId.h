#pragma once

#include <string>
#include <string_view>

namespace quorelle {

// The application identifier of a desktop-file id: the id without its ".desktop" suffix.
std::string applicationIdentifier(std::string_view desktopId);

// The desktop-file id of an application identifier.
std::string desktopId(std::string_view applicationIdentifier);

}  // namespace quorelle
