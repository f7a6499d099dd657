#include <gmock/gmock.h>

#include <QGuiApplication>
#include <cstdio>

#include "XvfbServer.h"

// The clipboard is the X server's, so the tests get an Xvfb of their own, started before the
// QGuiApplication connects to it and ended after the application has gone.
int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    quorelle::test::XvfbServer server;
    if (const QString error = server.start(); !error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    qputenv("DISPLAY", server.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
