#pragma once

#include <QClipboard>
#include <QMetaObject>
#include <QPointer>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "quorelle/ports/Logger.h"
#include "quorelle/ports/Pasteboard.h"

class QMimeData;

namespace quorelle {

class XcbClipboardReader;

// One selection of the QGuiApplication, which must exist before and outlive this object: the
// desktop clipboard, or the primary selection (what was last selected, which the middle button
// and Shift+Insert paste on X11; where the platform has none, it stays empty). Main thread
// only.
//
// A selection holds a single item of several formats, so items() returns at most one item and
// writeItems() merges all items into one: in order, the first data of a format wins.
//
// On X11 another program's selection is read on a connection of our own, within kReadTimeLimit:
// Qt would wait 5 s for each format of an owner that does not answer, with the main thread
// stopped. What was not read by then is left out of items(), and a line in the log says so.
// Qt's other platforms read nothing from other programs that could keep us waiting: offscreen
// has only this process's clipboard, and Wayland offers none to a program without a focused
// window.
class ClipboardPasteboard final : public Pasteboard {
  public:
    static constexpr std::chrono::milliseconds kReadTimeLimit{250};

    // Logged when the owner let the time run out before everything was read.
    static std::string ownerTimeoutMessage(QClipboard::Mode mode);

    ClipboardPasteboard(Logger& logger, QClipboard::Mode mode);
    ClipboardPasteboard(const ClipboardPasteboard&) = delete;
    ClipboardPasteboard& operator=(const ClipboardPasteboard&) = delete;
    ~ClipboardPasteboard() override;

    std::vector<PasteboardItem> items() override;
    void clear() override;
    void setPlainText(const std::string& text) override;
    std::int64_t changeCount() override;
    void writeItems(const std::vector<PasteboardItem>& items) override;

  private:
    std::vector<PasteboardItem> itemsOfThisProcess() const;
    std::vector<PasteboardItem> itemsOfAnotherProgram();
    void write(QMimeData* data);
    void noteChange();
    bool holdsOwnWrite() const;
    bool ownsSelection() const;

    QClipboard& clipboard_;
    const QClipboard::Mode mode_;
    CategoryLogger logger_;
    std::unique_ptr<XcbClipboardReader> reader_;
    QMetaObject::Connection changedConnection_;
    QPointer<QMimeData> ownData_;
    std::int64_t changeCount_ = 0;
};

}  // namespace quorelle
