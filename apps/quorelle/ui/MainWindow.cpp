#include "MainWindow.h"

#include <QScrollArea>

#include "MainWindowContent.h"
#include "ThemePainting.h"
#include "quorelle/screens/MainWindowModel.h"
#include "quorelle/screens/WindowSizing.h"

namespace quorelle {

MainWindow::MainWindow(ConfigurationStore& store, TrackpadMonitorService& monitor, QWidget* parent)
    : QMainWindow(parent),
      model_(std::make_unique<MainWindowModel>(store, monitor)),
      content_(new MainWindowContent(*model_, this)) {
    setWindowTitle(QStringLiteral("Quorelle"));
    // The minimum is the content's, below the menu bar; the window adds the bar's height. On a
    // screen too short for it the window is made smaller and the content scrolls.
    const QSize minimum = ThemePainting::size(WindowSizing::minimumSize).toSize();
    content_->setMinimumSize(minimum);
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidget(content_);
    scrollArea->setMinimumSize(minimum);
    setCentralWidget(scrollArea);
    model_->setOnChange([this] { content_->refresh(); });
}

// The content refers to the model, so it goes first.
MainWindow::~MainWindow() {
    delete content_;
}

}  // namespace quorelle
