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
    if (const QString error = server.startForThisProcess(); !error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
