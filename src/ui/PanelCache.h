#pragma once

#include <QProxyStyle>

// Paints text boxes' panels from a picture made once for each size, state and
// palette. The style draws a panel as a rounded rectangle filled and stroked
// with antialiasing, and a box is painted again at every keystroke: in the id
// prompts that was as much as the look-up of the suggestions. The picture
// holds the very pixels the style paints.
//
// In the lists and tables it also draws the panels of cells and rows that are
// not selected itself: nothing, or an alternate row's ground. The style works
// out its frame colours before drawing any element, and a screenful of cells
// asks for two panels each.
class PanelCache : public QProxyStyle {
public:
    // One for the program, over the application's style; it lives as long
    // as the application.
    static PanelCache* shared();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    explicit PanelCache(QStyle* base);
};
