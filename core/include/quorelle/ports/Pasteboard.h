#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quorelle {

// One pasteboard item: its data for each type it declares, in the declared order.
struct PasteboardItem {
    std::vector<std::pair<std::string, std::string>> representations;

    bool operator==(const PasteboardItem&) const = default;
};

// The general pasteboard (the clipboard). Main thread only.
class Pasteboard {
  public:
    virtual ~Pasteboard() = default;

    // A copy of every item with the data of each type that can be produced now; types whose
    // data cannot be produced are left out.
    virtual std::vector<PasteboardItem> items() = 0;
    virtual void clear() = 0;
    virtual void setPlainText(const std::string& text) = 0;
    // A counter that moves on whenever anybody writes to the pasteboard.
    virtual std::int64_t changeCount() = 0;
    virtual void writeItems(const std::vector<PasteboardItem>& items) = 0;
};

}  // namespace quorelle
