#include <gmock/gmock.h>

#include <QGuiApplication>

// Like the helper: a QGuiApplication without windows, here on the offscreen platform so that
// no display is needed.
int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
