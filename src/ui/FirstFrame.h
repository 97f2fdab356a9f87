#pragma once

#include <functional>

class QWidget;

namespace FirstFrame {

// Runs `work` once, right after the first frame of `window` (or of a widget
// inside it) has been painted: for drawing that would otherwise keep the
// window from appearing, such as pictures and shadows. Nothing runs if the
// window goes first.
void after(QWidget* window, std::function<void()> work);

} // namespace FirstFrame
