#pragma once

#include <QPixmap>
#include <QWidget>

// A widget that fills itself with one of the program's pictures, drawn to its
// size. Other widgets are laid out on top of it.
class Backdrop : public QWidget {
    Q_OBJECT
public:
    using Art = QPixmap (*)(const QSize&);
    explicit Backdrop(Art art, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Art m_art;
};
