#pragma once
// A plain picture box: a container with a background colour that reports
// mouse presses and releases in twips of itself, as the window's panes need
// (the splitter strip, the top bar). The map picture has its own widget.

#include <QColor>
#include <QFrame>

namespace quarnel {

class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr, const QString& name = {});

    void setBackColor(const QColor& colour);
    QColor backColor() const;

signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace quarnel
