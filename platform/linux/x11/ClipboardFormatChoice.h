#pragma once

#include <string>
#include <vector>

namespace quorelle {

// Where the data of one format of the clipboard comes from: the X selection target to convert
// to, and whether its bytes are Latin-1 text that the format wants as UTF-8.
struct ClipboardFormatSource {
    std::string format;
    std::string target;
    bool latin1ToUtf8 = false;

    bool operator==(const ClipboardFormatSource&) const = default;
};

// The formats worth keeping of a clipboard whose owner offers `targets` (in the owner's order),
// named the way a Qt clipboard writes them back: MIME types as they are, the X text targets
// as one "text/plain" in UTF-8. Protocol targets and other names that are no MIME type are
// left out.
std::vector<ClipboardFormatSource> chooseClipboardFormats(const std::vector<std::string>& targets);

// Latin-1 (the X STRING encoding) as UTF-8.
std::string latin1ToUtf8(const std::string& latin1);

}  // namespace quorelle
