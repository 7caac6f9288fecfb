// Test entry: one offscreen QApplication for every test, since sprites, fonts and sockets need one.
#include <gtest/gtest.h>

#include <QApplication>

#include "SkippedTestLog.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    tovrak::test::SkippedTestLog::InstallFromEnvironment();
    return RUN_ALL_TESTS();
}
