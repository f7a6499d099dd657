#pragma once

#include <QSize>
#include <QTest>
#include <memory>

#include "ActionPickerFixture.h"
#include "MainWindow.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/monitor/TrackpadMonitorService.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"
#include "support/TemporaryDirectory.h"

namespace quorelle::test {

// The main window on a fresh configuration in a folder of its own, with a monitor on the scripted
// framework library in virtual time and the picker's desktop of a few applications: what most
// window tests and pictures start from.
struct MainWindowFixture {
    // Shows the window at `size` and waits until it is on screen; whether it got there.
    bool show(QSize size = QSize(700, 880)) {
        window.resize(size);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    TemporaryDirectory home;
    ConfigurationStore store{home.path() / "Quorelle" / "configuration.json"};
    ManualClock clock;
    ManualMainQueue queue{clock};
    RecordingLogger logger;
    std::shared_ptr<TrackpadMonitorService> monitor = TrackpadMonitorService::create(
        QUORELLE_SCRIPTED_FRAMEWORK_PATH, queue, clock, logger, nullptr);
    ActionPickerFixture desktop;
    MainWindow window{store, *monitor, desktop.sheetServices(queue)};
};

}  // namespace quorelle::test
