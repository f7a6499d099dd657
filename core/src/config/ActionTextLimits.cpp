#include "quorelle/config/ActionTextLimits.h"

#include <algorithm>

#include "quorelle/config/DisplayText.h"

namespace quorelle {

namespace {

std::optional<std::string> lengthProblem(std::string_view text, std::size_t limit,
                                         std::string_view what, std::string_view holder) {
    const std::size_t count = characterCount(text);
    if (count <= limit) {
        return std::nullopt;
    }
    return "This " + std::string(what) + " is " + groupedNumber(count) + " characters long; " +
           std::string(holder) + " holds at most " + groupedNumber(limit) + ".";
}

std::optional<std::string> nameProblem(std::string_view name) {
    return lengthProblem(name, ActionTextLimits::name, "name", "a name");
}

}  // namespace

std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

// A NUL ends the address wherever a C string carries it, a line break starts another line of
// whatever the address is handed to, and the browser is started with the address as one
// argument, which the kernel limits in length.
std::optional<std::string> addressProblem(std::string_view address) {
    if (address.find('\n') != std::string_view::npos ||
        address.find('\r') != std::string_view::npos) {
        return "A web address cannot hold a line break.";
    }
    if (address.find('\0') != std::string_view::npos) {
        return "A web address cannot hold a NUL character.";
    }
    if (std::any_of(address.begin(), address.end(), [](char byte) {
            return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F;
        })) {
        return "A web address cannot hold control characters.";
    }
    return lengthProblem(address, ActionTextLimits::address, "address", "an address");
}

std::optional<std::string> actionTextProblem(const ActionKind& kind) {
    if (const auto* snippet = kind.get<ActionKind::TextSnippet>()) {
        return lengthProblem(snippet->text, ActionTextLimits::snippet, "text", "a snippet");
    }
    if (const auto* openURL = kind.get<ActionKind::OpenURL>()) {
        return addressProblem(openURL->urlString);
    }
    if (const auto* openApp = kind.get<ActionKind::OpenApp>()) {
        if (auto problem = nameProblem(openApp->name)) {
            return problem;
        }
        return openApp->bundleIdentifier ? nameProblem(*openApp->bundleIdentifier) : std::nullopt;
    }
    if (const auto* runShortcut = kind.get<ActionKind::RunShortcut>()) {
        return nameProblem(runShortcut->name);
    }
    return std::nullopt;
}

}  // namespace quorelle
