#include "CompositorTestSupport.h"

#include <gmock/gmock.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <iostream>

namespace quorelle::test {
namespace {

std::unique_ptr<HeadlessCompositor>& theCompositor() {
    static std::unique_ptr<HeadlessCompositor> compositor;
    return compositor;
}

}  // namespace

HeadlessCompositor& compositor() {
    return *theCompositor();
}

int runCompositorTests(int argc, char** argv, HeadlessCompositor::Kind kind,
                       const QString& extensionsFolder) {
    testing::InitGoogleMock(&argc, argv);
    // The adapters' clipboard of XWayland needs a GUI application; it runs offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QElapsedTimer timer;
    timer.start();
    theCompositor() = std::make_unique<HeadlessCompositor>(kind);
    if (const QString failure = theCompositor()->start(extensionsFolder); !failure.isEmpty()) {
        std::cout << "SKIP: the compositor cannot start here: " << failure.toStdString() << '\n';
        theCompositor().reset();
        return 77;
    }
    std::cout << "The compositor took " << timer.elapsed() << " ms to start\n";
    const int status = RUN_ALL_TESTS();
    theCompositor().reset();
    return status;
}

}  // namespace quorelle::test
