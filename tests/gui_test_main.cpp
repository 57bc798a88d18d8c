// Runs the window's tests on Qt's offscreen platform unless another is asked
// for, so they need no display.
#include <QApplication>
#include <gtest/gtest.h>

#include "app/russiantranslations.h"
#include "support/offscreenapp.h"

int main(int argc, char* argv[]) {
    UseOffscreenUnlessAsked();
    QApplication app(argc, argv);
    InstallRussianTranslations(app);
    UseDesktopFontPoints(qEnvironmentVariable("TABULATOR_TEST_FONT_POINTS").toDouble());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
