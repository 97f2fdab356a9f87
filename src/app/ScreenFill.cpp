/*
 * A hidden window takes its screen's available area; a visible one is left alone.
 */
#include "app/ScreenFill.h"

#include <QScreen>
#include <QWidget>

void fillScreen(QWidget* window) {
    if (window->isVisible())
        return;
    if (QScreen* screen = window->screen())
        window->setGeometry(screen->availableGeometry());
}
