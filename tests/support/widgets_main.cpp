// The main of the test programs that build windows: a QApplication on the offscreen platform.
// Plain "offscreen" (or no platform) has one screen of 800 x 800, too small for the window, so
// these programs take LUMERA_TEST_PLATFORM instead: offscreen with a screen of 1280 x 1024. Any
// other choice, in QT_QPA_PLATFORM or with -platform, is kept.

#include <QApplication>

#include <gtest/gtest.h>

#include "support/testenv.h"

int main(int argc, char** argv) {
    lumera::test::useTestEnvironment();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", LUMERA_TEST_PLATFORM);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
