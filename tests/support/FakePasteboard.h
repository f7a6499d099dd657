#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quorelle/ports/Pasteboard.h"

namespace quorelle::test {

inline constexpr const char* kPlainTextType = "text/plain";

// A pasteboard of items with several types each; the change count moves on with every clear
// and every write, as the system's does.
class FakePasteboard : public Pasteboard {
  public:
    // What another application's copy does.
    void copyByUser(const std::vector<PasteboardItem>& newItems) {
        clear();
        writeItems(newItems);
    }

    std::vector<PasteboardItem> items() override { return contents; }
    void clear() override {
        contents.clear();
        ++count;
    }
    void setPlainText(const std::string& text) override {
        contents.push_back(PasteboardItem{{{kPlainTextType, text}}});
        ++count;
    }
    std::int64_t changeCount() override { return count; }
    void writeItems(const std::vector<PasteboardItem>& newItems) override {
        contents.insert(contents.end(), newItems.begin(), newItems.end());
        ++count;
    }

    std::vector<PasteboardItem> contents;
    std::int64_t count = 0;
};

}  // namespace quorelle::test
