#pragma once

#include <QFrame>

#include <memory>

class QLayout;

// A frame that lays out its children itself and tells its parents only when
// its own size hints change. A label whose text changes asks for a new
// layout; with an ordinary layout that request climbs through every layout up
// to the window, so one new line on a bill laid out the whole window again.
// Here it stops at the frame: the children are placed anew and the parents
// hear of it only if the frame now needs another size.
//
// The layout is kept by the frame but not installed on it (layout() is null).
// Children are made with the frame as their parent and added to the layout
// as usual; they must live as long as the frame. The layout takes nothing
// from the style, as it is installed on no widget: give it its spacing; its
// margins are none unless set.
class ContainedFrame : public QFrame {
    Q_OBJECT
public:
    explicit ContainedFrame(QWidget* parent = nullptr);
    ~ContainedFrame() override;
    ContainedFrame(const ContainedFrame&) = delete;
    ContainedFrame& operator=(const ContainedFrame&) = delete;

    // Takes `layout` (made without a parent) as the frame's contents.
    void setContents(QLayout* layout);
    QLayout* contents() const { return m_contents.get(); }

    // Says that the parent gives this frame the whole width of the column it
    // stands in (a box layout's cross direction, a grid column that
    // stretches), unless its hints ask for more. A width hint that changes
    // while staying below the present width then cannot change the parent's
    // layout and is not passed on: a longer plant name does not lay out the
    // window while it fits. Heights are always passed on.
    void setWidthFromParent(bool on) { m_widthFromParent = on; }

    // Places the children for what they hold now. A child's change while the
    // frame is hidden reaches nobody (Qt asks only a visible parent to lay
    // out); showing or resizing the frame catches up, and anything that draws
    // a hidden frame (a printout) calls this first.
    void relayout();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    struct Hints {
        QSize size, minimum;
        int height = -1; // for the present width, when the height follows it
    };
    void place(bool climb);
    Hints hints() const;
    bool parentNeeds(const Hints& now) const;
    QSize outside(QSize inside) const;

    std::unique_ptr<QLayout> m_contents;
    Hints m_told; // what the parents last learned
    bool m_widthFromParent = false;
};
