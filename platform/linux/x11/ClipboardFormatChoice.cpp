#include "ClipboardFormatChoice.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace quorelle {
namespace {

constexpr std::string_view kPlainText = "text/plain";

// The X targets of text, best first: the encoding of STRING is Latin-1, that of the others
// UTF-8 (xclip and most programs put UTF-8 under a bare "text/plain").
constexpr std::array<std::string_view, 4> kTextTargets = {"UTF8_STRING", "text/plain;charset=utf-8",
                                                          "text/plain", "STRING"};

bool isTextTarget(std::string_view target) {
    return std::ranges::find(kTextTargets, target) != kTextTargets.end();
}

bool offers(const std::vector<std::string>& targets, std::string_view target) {
    return std::ranges::find(targets, target) != targets.end();
}

std::optional<ClipboardFormatSource> plainTextSource(const std::vector<std::string>& targets) {
    for (const std::string_view target : kTextTargets) {
        if (offers(targets, target)) {
            return ClipboardFormatSource{std::string(kPlainText), std::string(target),
                                         target == "STRING"};
        }
    }
    return std::nullopt;
}

// A MIME type that a Qt clipboard offers again under the same name. Qt keeps the
// application/x-qt-* types for itself and reads text/x-moz-url as a spelling of
// text/uri-list, so neither would come back as it was.
bool keepsItsName(std::string_view target) {
    return target.find('/') != std::string_view::npos && !target.starts_with("application/x-qt-") &&
           target != "text/x-moz-url";
}

}  // namespace

std::vector<ClipboardFormatSource> chooseClipboardFormats(const std::vector<std::string>& targets) {
    std::vector<ClipboardFormatSource> sources;
    const auto chosen = [&sources](std::string_view format) {
        return std::ranges::any_of(sources, [format](const ClipboardFormatSource& source) {
            return source.format == format;
        });
    };
    for (const std::string& target : targets) {
        if (isTextTarget(target)) {
            // Plain text takes the place of the first text target, whichever it is read from.
            if (!chosen(kPlainText)) {
                sources.push_back(*plainTextSource(targets));
            }
        } else if (keepsItsName(target) && !chosen(target)) {
            sources.push_back({target, target});
        }
    }
    return sources;
}

std::string latin1ToUtf8(const std::string& latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (const char byte : latin1) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            utf8.push_back(byte);
        } else {
            utf8.push_back(static_cast<char>(0xc0 | (code >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (code & 0x3f)));
        }
    }
    return utf8;
}

}  // namespace quorelle
