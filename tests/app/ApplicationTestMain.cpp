#include <gmock/gmock.h>

#include <QApplication>

// The configuration application's parts run under a QApplication, as in the program; the
// offscreen platform lets their windows open without a display.
int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
