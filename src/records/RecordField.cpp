/*
 * Paints a text box's panel from a pixmap, then lets QLineEdit draw the text and cursor over it.
 * panel() returns the pixmap it last made if the size, state and pixel ratio are unchanged.
 * Otherwise it looks in QPixmapCache under a key built from those values. Failing both, it draws
 * the panel with a hidden QLineEdit styled by panelRules() and stores the result in the cache.
 */
#include "records/RecordField.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionFrame>

const char* RecordField::panelRules() {
    return R"(
QLineEdit { background-color: black; border: 1px solid #8aa88f; border-radius: 3px;
            padding: 3px 5px; }
QLineEdit:focus { border-color: #d8f0c8; }
QLineEdit:disabled { border: 1px dashed #4f5a50; }
)";
}

RecordField::RecordField(QWidget* parent) : OpaqueWidget(parent) {}

void RecordField::paintEvent(QPaintEvent* e) {
    {
        // The painter is closed at the end of this block, before the base paintEvent opens its own
        // on the same widget.
        QPainter p(this);
        p.drawPixmap(0, 0, panel());
    }
    QLineEdit::paintEvent(e);
}

QPixmap RecordField::panel() const {
    // The only states the rules tell apart.
    QStyle::State state = QStyle::State_None;
    if (isEnabled())
        state |= QStyle::State_Enabled;
    if (hasFocus())
        state |= QStyle::State_HasFocus;
    const qreal ratio = devicePixelRatioF();
    // A repaint of the same box in the same state takes the picture it had.
    if (!m_panel.isNull() && m_panelState == state && m_panel.deviceIndependentSize() == size() &&
        m_panel.devicePixelRatio() == ratio)
        return m_panel;
    // The state is recorded before the cache lookup, so the next call compares against the picture
    // fetched or drawn now.
    m_panelState = state;
    // Boxes of one size share their pictures.
    const QString key = QStringLiteral("greenbook-field:%1x%2:%3:%4")
                            .arg(width())
                            .arg(height())
                            .arg(int(state))
                            .arg(ratio);
    if (QPixmapCache::find(key, &m_panel))
        return m_panel;
    // Drawn by the style sheet itself, through a box that is never shown.
    QLineEdit stamp;
    stamp.setStyleSheet(QLatin1String(panelRules()));
    stamp.ensurePolished();
    QStyleOptionFrame option;
    option.initFrom(&stamp);
    option.rect = QRect(QPoint(0, 0), size());
    // The stamp is never shown or focused, so its own enabled and focus bits are replaced by the
    // box's.
    option.state = (option.state & ~(QStyle::State_Enabled | QStyle::State_HasFocus)) | state;
    option.lineWidth = stamp.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &stamp);
    option.midLineWidth = 0;
    // The size is in device pixels. For example, a 200x30 box at ratio 1.5 gets a 300x45 pixmap.
    QPixmap picture((QSizeF(size()) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    // The black fill matches the frame the box stands in, under the rounded corners.
    picture.fill(Qt::black);
    QPainter p(&picture);
    stamp.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, &stamp);
    p.end();
    QPixmapCache::insert(key, picture);
    m_panel = picture;
    return m_panel;
}
