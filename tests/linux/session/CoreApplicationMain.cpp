/*
 * Runs all tests while a QCoreApplication exists for Qt's event handling.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
