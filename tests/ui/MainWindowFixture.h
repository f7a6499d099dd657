#pragma once

#include <QSize>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>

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
    MainWindowFixture() = default;
    // With the clock at `now`, on a configuration file that holds `document` already if given.
    explicit MainWindowFixture(Clock::TimePoint now,
                               std::optional<std::string_view> document = std::nullopt)
        : clock(now), file(written(home.path() / "Quorelle" / "configuration.json", document)) {}

    // Shows the window at `size` and waits until it is on screen; whether it got there.
    bool show(QSize size = QSize(700, 880)) {
        window.resize(size);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    TemporaryDirectory home;
    ManualClock clock;
    RecordingLogger logger;
    std::filesystem::path file = home.path() / "Quorelle" / "configuration.json";
    ConfigurationStore store{file, clock, CategoryLogger(logger, "Quorelle", "App")};
    ManualMainQueue queue{clock};
    std::shared_ptr<TrackpadMonitorService> monitor = TrackpadMonitorService::create(
        QUORELLE_SCRIPTED_FRAMEWORK_PATH, queue, clock, logger, nullptr);
    ActionPickerFixture desktop;
    MainWindow window{store, *monitor, desktop.sheetServices(queue)};

  private:
    static std::filesystem::path written(const std::filesystem::path& file,
                                         std::optional<std::string_view> document) {
        if (document) {
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << *document;
        }
        return file;
    }
};

}  // namespace quorelle::test
