#include "UpdateAvailableDialog.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace quorelle {

namespace {

// Notes come from the network, yet Qt's rich text reads the local files their pictures and
// style sheets name, synchronously: /dev/zero or a FIFO there would hang the application or
// exhaust its memory. This document loads nothing. A picture gets a blank stand-in, since for a
// picture without content Qt would read the named file itself.
class NothingLoadingDocument : public QTextDocument {
  public:
    using QTextDocument::QTextDocument;

  protected:
    QVariant loadResource(int type, const QUrl&) override {
        if (type == QTextDocument::ImageResource) {
            QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::transparent);
            return blank;
        }
        return QString();
    }
};

// Links in the notes are shown, never followed.
QTextBrowser* notesView(const QString& notes, QWidget* parent) {
    auto* view = new QTextBrowser(parent);
    view->setDocument(new NothingLoadingDocument(view));
    view->setOpenLinks(false);
    if (Qt::mightBeRichText(notes)) {
        view->setHtml(notes);
    } else {
        view->setPlainText(notes);
    }
    return view;
}

}  // namespace

UpdateAvailableDialog::UpdateAvailableDialog(const AppcastItem& item, const QString& runningVersion,
                                             Workspace& workspace, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Software Update"));
    auto* layout = new QVBoxLayout(this);

    auto* heading = new QLabel(tr("A new version of Quorelle is available."), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading);
    // The version is the feed's text: shown as it is, never read as rich text, whose pictures
    // would be loaded from the files they name.
    auto* offer =
        new QLabel(tr("Quorelle %1 is available; you have %2. Would you like to download it now?")
                       .arg(item.displayVersion, runningVersion),
                   this);
    offer->setTextFormat(Qt::PlainText);
    offer->setWordWrap(true);
    layout->addWidget(offer);
    if (!item.notes.isEmpty()) {
        layout->addWidget(new QLabel(tr("Release notes:"), this));
        layout->addWidget(notesView(item.notes, this));
    }

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("Download"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("Not Now"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(this, &QDialog::accepted, this,
            [&workspace, url = item.downloadUrl.toString(QUrl::FullyEncoded).toStdString()] {
                workspace.openURL(url);
            });
}

}  // namespace quorelle
