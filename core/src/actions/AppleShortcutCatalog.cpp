/*
 * Lists shortcuts by running a command-line tool and parsing what it prints, and starts one of
 * them by name. Listing captures the tool's output, checks it, splits it into distinct trimmed
 * lines, sorts those and wraps each in an AppleShortcut. A failed run becomes empty text and then
 * an empty list, so a caller cannot tell a failure from having no shortcuts.
 */
#include "quorelle/actions/AppleShortcutCatalog.h"

#include <utf8proc.h>

#include <algorithm>

#include "quorelle/actions/TextOrdering.h"
#include "quorelle/config/DisplayText.h"

namespace quorelle {

namespace {

bool isValidUtf8(std::string_view bytes) {
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        utf8proc_int32_t codePoint = 0;
        const utf8proc_ssize_t length =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(bytes.data() + offset),
                             static_cast<utf8proc_ssize_t>(bytes.size() - offset), &codePoint);
        // A negative length marks an invalid sequence. Zero must also end the loop, because the
        // offset would otherwise stop advancing.
        if (length <= 0) {
            return false;
        }
        offset += static_cast<std::size_t>(length);
    }
    return true;
}

std::vector<std::string> distinctNonEmptyLines(std::string_view text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // With "a\nb" the pieces start at 0 and 2, and then start becomes 4, past the size of 3. Text
    // ending in a newline gives one last empty piece, which is dropped below.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string name = trimmedWhitespace(text.substr(start, end - start));
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
            names.emplace_back(name);
        }
        start = end + 1;
    }
    return names;
}

}  // namespace

std::vector<AppleShortcut> AppleShortcutCatalog::loadShortcuts() const {
    std::vector<std::string> names = distinctNonEmptyLines(runShortcutsCommand({"list"}));
    // Names that differ only in case are distinct above but equal to naturalCompare, so the stable
    // sort leaves them in the tool's order.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& lhs, const std::string& rhs) {
                         return naturalCompare(lhs, rhs) < 0;
                     });
    std::vector<AppleShortcut> shortcuts;
    shortcuts.reserve(names.size());
    for (std::string& name : names) {
        shortcuts.push_back(AppleShortcut{std::move(name)});
    }
    return shortcuts;
}

void AppleShortcutCatalog::runShortcut(const std::string& name) const {
    processes_.start(toolPath_, {"run", name});
}

std::string AppleShortcutCatalog::runShortcutsCommand(
    const std::vector<std::string>& arguments) const {
    const auto output = processes_.run(toolPath_, arguments);
    // The exit status and output are only read once a result is known to exist.
    if (!output || output->exitStatus != 0 || !isValidUtf8(output->standardOutput)) {
        return {};
    }
    return output->standardOutput;
}

}  // namespace quorelle
