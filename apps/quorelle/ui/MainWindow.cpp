#include "MainWindow.h"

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
    // The minimum is the content's, below the menu bar; the window adds the bar's height.
    content_->setMinimumSize(ThemePainting::size(WindowSizing::minimumSize).toSize());
    setCentralWidget(content_);
    model_->setOnChange([this] { content_->refresh(); });
}

// The content refers to the model, so it goes first.
MainWindow::~MainWindow() {
    delete content_;
}

}  // namespace quorelle
