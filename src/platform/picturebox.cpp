#include "platform/picturebox.h"

#include "platform/core/twips.h"

#include <QMouseEvent>

namespace quarnel {

PictureBox::PictureBox(QWidget* parent, const QString& name) : QFrame(parent)
{
    setObjectName(name);
    setAutoFillBackground(true);
}

void PictureBox::setBackColor(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

QColor PictureBox::backColor() const
{
    return palette().color(QPalette::Window);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    emit mousePressed(event->button(), event->modifiers(), pixelsToTwips(p.x()), pixelsToTwips(p.y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    emit mouseReleased(event->button(), event->modifiers(), pixelsToTwips(p.x()), pixelsToTwips(p.y()));
}

} // namespace quarnel
