#pragma once

#include <QMetaObject>
#include <QPointer>
#include <cstdint>

#include "quorelle/ports/Pasteboard.h"

class QClipboard;
class QMimeData;

namespace quorelle {

// The desktop clipboard (not the primary selection) of the QGuiApplication, which must exist
// before and outlive this object. Main thread only.
//
// The desktop clipboard holds a single item of several formats, so items() returns at most one
// item and writeItems() merges all items into one: in order, the first data of a format wins.
class ClipboardPasteboard final : public Pasteboard {
  public:
    ClipboardPasteboard();
    ClipboardPasteboard(const ClipboardPasteboard&) = delete;
    ClipboardPasteboard& operator=(const ClipboardPasteboard&) = delete;
    ~ClipboardPasteboard() override;

    std::vector<PasteboardItem> items() override;
    void clear() override;
    void setPlainText(const std::string& text) override;
    std::int64_t changeCount() override;
    void writeItems(const std::vector<PasteboardItem>& items) override;

  private:
    void write(QMimeData* data);
    void noteChange();
    bool holdsOwnWrite() const;

    QClipboard& clipboard_;
    QMetaObject::Connection changedConnection_;
    QPointer<QMimeData> ownData_;
    std::int64_t changeCount_ = 0;
};

}  // namespace quorelle
