#pragma once
// Positions and sizes of controls in twips, kept exactly as code sets them.
// The widget itself sits on whole pixels (15 twips each); the twips values are
// stored beside it so that layout rules that compare or add twips (a pane 90
// wider than its strip, a threshold of 2800) see what was set, not a rounded
// pixel value.

class QWidget;

namespace quarnel {

struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

//! The control's geometry in twips (from its pixels when never set in twips).
TwipsRect twipsGeometry(const QWidget* w);
void setTwipsGeometry(QWidget* w, const TwipsRect& r);
inline void setTwipsGeometry(QWidget* w, double left, double top, double width, double height)
{
    setTwipsGeometry(w, TwipsRect{left, top, width, height});
}

double twipsLeft(const QWidget* w);
double twipsTop(const QWidget* w);
double twipsWidth(const QWidget* w);
double twipsHeight(const QWidget* w);
void setTwipsLeft(QWidget* w, double v);
void setTwipsTop(QWidget* w, double v);
void setTwipsWidth(QWidget* w, double v);
void setTwipsHeight(QWidget* w, double v);
void moveTwips(QWidget* w, double left, double top);

} // namespace quarnel
