#pragma once

#include <ostream>

#include "AppcastItem.h"

namespace quorelle {

// Readable failure messages for items.
inline void PrintTo(const AppcastItem& item, std::ostream* out) {
    *out << "{title \"" << item.title.toStdString() << "\", version \""
         << item.version.toStdString() << "\", displayVersion \""
         << item.displayVersion.toStdString() << "\", notes \"" << item.notes.toStdString()
         << "\", downloadUrl \"" << item.downloadUrl.toString().toStdString() << "\"}";
}

}  // namespace quorelle
