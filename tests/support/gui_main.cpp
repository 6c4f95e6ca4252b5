// The main of the test programs that draw but show no window: a QGuiApplication (the canvas's
// font and the palette's system colours need one), offscreen unless a platform is chosen.

#include <QGuiApplication>

#include <gtest/gtest.h>

#include "support/testenv.h"

int main(int argc, char** argv) {
    lumera::test::useTestEnvironment();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
