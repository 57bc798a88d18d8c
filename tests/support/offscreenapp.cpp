/*
 * Sets up a test process: selects Qt's offscreen platform unless another is set, and optionally
 * resizes the application's default font.
 */
#include "support/offscreenapp.h"

#include <QApplication>
#include <QFont>

void UseOffscreenUnlessAsked() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

void UseDesktopFontPoints(double points) {
    if (points > 0) {
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
}
