#include "quorelle/analytics/InstallId.h"

#include <string>

#include "quorelle/config/AtomicFile.h"
#include "quorelle/config/FileContents.h"

namespace quorelle {

Uuid loadOrCreateInstallId(const std::filesystem::path& file) {
    std::string text;
    if (!readFileContents(file, text)) {
        text.erase(text.find_last_not_of(" \t\r\n") + 1);
        if (const std::optional<Uuid> stored = Uuid::parse(text)) {
            return *stored;
        }
    }
    const Uuid created = Uuid::random();
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    // Should the write fail, this process still has an id; the next start makes another.
    writeFileAtomically(file, created.string() + "\n");
    return created;
}

}  // namespace quorelle
