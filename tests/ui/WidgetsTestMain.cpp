#include <gmock/gmock.h>

#include <QApplication>

#include "AccessibleViews.h"
#include "ApplicationStyle.h"
#include "SystemSymbol.h"

// The views run on the offscreen platform, so the tests need no display; they still paint
// exactly as on screen, which the pixel probes rely on. Its desktop has two screens: a large one,
// where windows open, and a 1280 × 720 laptop screen beside it (screens.json).
int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUORELLE_TEST_SCREENS);
    QApplication application(argc, argv);
    quorelle::applyApplicationStyle(application);
    quorelle::installAccessibleViews();
    quorelle::setUpSystemSymbols();
    return RUN_ALL_TESTS();
}
