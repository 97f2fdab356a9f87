#pragma once

#include "ui/ChildWindow.h"

class QLabel;

// `aboutfrm`: the nursery's name, founders, address and how to reach it.
class AboutWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* Label3;
    QLabel* Label5;
    QLabel* Label7;
};
