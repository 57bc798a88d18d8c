#pragma once

// What starts the window's tests, benchmarks and tools like the program, but
// without a display.

// Qt's offscreen platform unless QT_QPA_PLATFORM asks for another; call
// before the application is made.
void UseOffscreenUnlessAsked();

// The application's standard font at `points`, as a desktop with larger or
// smaller type sets it; 0 or less keeps the font as it is.
void UseDesktopFontPoints(double points);
