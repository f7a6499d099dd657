#include "quorelle/analytics/InstallId.h"

#include <string>

#include "quorelle/config/AtomicFile.h"
#include "quorelle/config/FileContents.h"
#include "quorelle/config/PrivateFolder.h"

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
    // Should the write fail, this process still has an id; the next start makes another.
    preparePrivateFolder(file.parent_path());
    writeFileAtomically(file, created.string() + "\n");
    return created;
}

}  // namespace quorelle
