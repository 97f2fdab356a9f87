#pragma once

class QWidget;

// Gives a top-level window that is about to be shown maximized the whole
// available screen first. Without a window manager (a kiosk session, a test
// display) the maximize request is ignored, and the window would otherwise
// open at its design size in a corner.
void fillScreen(QWidget* window);
