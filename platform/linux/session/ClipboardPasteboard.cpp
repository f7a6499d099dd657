#include "ClipboardPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>
#include <algorithm>
#include <array>
#include <string>

#include "XcbClipboardReader.h"

namespace quorelle {
namespace {

// Formats the X11 selection protocol lists next to the data, and the formats Qt keeps for
// itself; none of them is content that could be written back.
bool isSelectionPlumbing(const QString& format) {
    static const std::array<QString, 4> kProtocolTargets = {
        QStringLiteral("TARGETS"), QStringLiteral("MULTIPLE"), QStringLiteral("TIMESTAMP"),
        QStringLiteral("SAVE_TARGETS")};
    return std::ranges::find(kProtocolTargets, format) != kProtocolTargets.end() ||
           format.startsWith(QLatin1String("application/x-qt-"));
}

QByteArray toByteArray(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

std::string ClipboardPasteboard::ownerTimeoutMessage(QClipboard::Mode mode) {
    const char* what = mode == QClipboard::Selection ? "selection" : "clipboard";
    return std::string("The ") + what + " owner did not answer within " +
           std::to_string(kReadTimeLimit.count()) + " ms; the user's " + what +
           " could not be kept";
}

ClipboardPasteboard::ClipboardPasteboard(Logger& logger, QClipboard::Mode mode)
    : clipboard_(*QGuiApplication::clipboard()),
      mode_(mode),
      logger_(logger, "Quorelle", "Clipboard") {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        reader_ =
            XcbClipboardReader::connect(mode == QClipboard::Selection ? "PRIMARY" : "CLIPBOARD");
    }
    changedConnection_ =
        QObject::connect(&clipboard_, &QClipboard::changed, [this](QClipboard::Mode changed) {
            if (changed == mode_) {
                noteChange();
            }
        });
}

ClipboardPasteboard::~ClipboardPasteboard() {
    QObject::disconnect(changedConnection_);
}

std::vector<PasteboardItem> ClipboardPasteboard::items() {
    // Our own selection is served by this thread's event loop, which must not wait for itself.
    if (reader_ && !ownsSelection()) {
        return itemsOfAnotherProgram();
    }
    return itemsOfThisProcess();
}

std::vector<PasteboardItem> ClipboardPasteboard::itemsOfAnotherProgram() {
    ClipboardContents contents = reader_->read(kReadTimeLimit);
    if (!contents.complete) {
        logger_.error(ownerTimeoutMessage(mode_));
    }
    if (contents.formats.empty()) {
        return {};
    }
    return {PasteboardItem{std::move(contents.formats)}};
}

std::vector<PasteboardItem> ClipboardPasteboard::itemsOfThisProcess() const {
    const QMimeData* data = clipboard_.mimeData(mode_);
    if (data == nullptr) {
        return {};
    }
    PasteboardItem item;
    for (const QString& format : data->formats()) {
        if (isSelectionPlumbing(format)) {
            continue;
        }
        // Asking for the data makes the owning program produce it now.
        const QByteArray bytes = data->data(format);
        if (!bytes.isEmpty()) {
            item.representations.emplace_back(format.toStdString(), bytes.toStdString());
        }
    }
    if (item.representations.empty()) {
        return {};
    }
    return {std::move(item)};
}

void ClipboardPasteboard::clear() {
    // An owned clipboard without formats rather than QClipboard::clear(): giving the selection
    // up makes the X server announce the change once more, later, like somebody else's copy.
    write(new QMimeData);
}

void ClipboardPasteboard::setPlainText(const std::string& text) {
    auto* data = new QMimeData;
    data->setText(QString::fromUtf8(toByteArray(text)));
    write(data);
}

std::int64_t ClipboardPasteboard::changeCount() {
    return changeCount_;
}

void ClipboardPasteboard::writeItems(const std::vector<PasteboardItem>& items) {
    auto* data = new QMimeData;
    for (const PasteboardItem& item : items) {
        for (const auto& [type, bytes] : item.representations) {
            const QString format = QString::fromStdString(type);
            if (!data->hasFormat(format)) {
                data->setData(format, toByteArray(bytes));
            }
        }
    }
    write(data);
}

void ClipboardPasteboard::write(QMimeData* data) {
    ownData_ = data;
    clipboard_.setMimeData(data, mode_);
    // Counted here rather than by the changed signal, so that the count has moved on when the
    // caller reads it right after writing.
    ++changeCount_;
}

void ClipboardPasteboard::noteChange() {
    if (!holdsOwnWrite()) {
        ++changeCount_;
    }
}

// The changed signals of our own writes (at once or from the event loop) are already counted.
bool ClipboardPasteboard::holdsOwnWrite() const {
    return !ownData_.isNull() && ownsSelection() && clipboard_.mimeData(mode_) == ownData_.data();
}

bool ClipboardPasteboard::ownsSelection() const {
    return mode_ == QClipboard::Selection ? clipboard_.ownsSelection() : clipboard_.ownsClipboard();
}

}  // namespace quorelle
