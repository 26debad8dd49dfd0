#include "platform/twipsgeometry.h"

#include "platform/core/twips.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace quarnel {

namespace {

constexpr const char* property = "quarnelTwips";

int pixels(double twips)
{
    return static_cast<int>(std::floor(twips / twipsPerPixel + 0.5));
}

} // namespace

TwipsRect twipsGeometry(const QWidget* w)
{
    const QVariant stored = w->property(property);
    if (stored.isValid()) {
        const QRectF r = stored.toRectF();
        return {r.x(), r.y(), r.width(), r.height()};
    }
    const QRect g = w->geometry();
    return {pixelsToTwips(g.x()), pixelsToTwips(g.y()), pixelsToTwips(g.width()),
            pixelsToTwips(g.height())};
}

void setTwipsGeometry(QWidget* w, const TwipsRect& r)
{
    w->setProperty(property, QRectF(r.left, r.top, r.width, r.height));
    // A negative size (an unguarded layout rule) shows as an empty control.
    const int x = pixels(r.left), y = pixels(r.top);
    const int right = pixels(r.left + std::max(0.0, r.width));
    const int bottom = pixels(r.top + std::max(0.0, r.height));
    w->setGeometry(x, y, right - x, bottom - y);
}

double twipsLeft(const QWidget* w) { return twipsGeometry(w).left; }
double twipsTop(const QWidget* w) { return twipsGeometry(w).top; }
double twipsWidth(const QWidget* w) { return twipsGeometry(w).width; }
double twipsHeight(const QWidget* w) { return twipsGeometry(w).height; }

void setTwipsLeft(QWidget* w, double v)
{
    TwipsRect r = twipsGeometry(w);
    r.left = v;
    setTwipsGeometry(w, r);
}

void setTwipsTop(QWidget* w, double v)
{
    TwipsRect r = twipsGeometry(w);
    r.top = v;
    setTwipsGeometry(w, r);
}

void setTwipsWidth(QWidget* w, double v)
{
    TwipsRect r = twipsGeometry(w);
    r.width = v;
    setTwipsGeometry(w, r);
}

void setTwipsHeight(QWidget* w, double v)
{
    TwipsRect r = twipsGeometry(w);
    r.height = v;
    setTwipsGeometry(w, r);
}

void moveTwips(QWidget* w, double left, double top)
{
    TwipsRect r = twipsGeometry(w);
    r.left = left;
    r.top = top;
    setTwipsGeometry(w, r);
}

} // namespace quarnel
