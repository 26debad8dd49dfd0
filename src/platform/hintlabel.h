#pragma once
// A label for hints that shows its whole text however long it is and however narrow the window:
// the text is wrapped over the lines the label's height holds, flows around the controls laid
// over the label (a button, a read-out), and takes a smaller font only where it would not fit
// otherwise.

#include <QLabel>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <vector>

class QTextLayout;

namespace quarnel {

class HintLabel : public QLabel {
    Q_OBJECT
public:
    explicit HintLabel(QWidget* parent = nullptr);

    //! Sibling controls that lie over the label: while one shows, no text is laid under it.
    void flowAround(const std::vector<QWidget*>& controls);

    //! The smallest font the text may take to fit [pixels].
    static constexpr int smallestFontPixels = 10;

    //! A piece of the text as the label lays it out, in pixels of the label.
    struct Piece {
        QString text;
        QRectF rect;
    };
    //! How the text is laid out now: its pieces in reading order, the font's size and whether
    //! every character found a place.
    struct Layout {
        std::vector<Piece> pieces;
        int fontPixels = 0;
        bool whole = false;
    };
    Layout layout() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    //! Lays the text out in `textLayout` with a font of `pixels`; true when all of it found room.
    bool flow(QTextLayout& textLayout, int pixels) const;
    //! Lays the text out with the largest font, from the label's own down, that holds all of it.
    int layOut(QTextLayout& textLayout, bool& whole) const;
    std::vector<QRectF> coveredRects() const;

    std::vector<QPointer<QWidget>> over_;
};

} // namespace quarnel
