#include "platform/hintlabel.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace quarnel {

namespace {

//! A gap narrower than this takes no text: a character or two stranded beside a control reads
//! as litter [pixels].
constexpr qreal narrowestGap = 24;
//! Room kept beside a control the text flows around [pixels].
constexpr qreal margin = 6;
//! A control reaching into a line by no more than this leaves the line alone: the progress bars
//! end a pixel into the row below theirs [pixels].
constexpr qreal grazing = 2;

struct Span {
    qreal left, right;
};

//! The stretches of [0, width] that none of `covered` reaches into between `top` and `bottom`.
std::vector<Span> freeSpans(qreal width, qreal top, qreal bottom, const std::vector<QRectF>& covered)
{
    std::vector<Span> spans{{0, width}};
    for (const QRectF& c : covered) {
        if (std::min(bottom, c.bottom()) - std::max(top, c.top()) <= grazing)
            continue;
        const qreal from = c.left() - margin;
        const qreal to = c.right() + margin;
        std::vector<Span> rest;
        for (const Span& s : spans) {
            if (to <= s.left || from >= s.right) {
                rest.push_back(s);
                continue;
            }
            if (from > s.left)
                rest.push_back({s.left, from});
            if (to < s.right)
                rest.push_back({to, s.right});
        }
        spans = std::move(rest);
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    return spans;
}

} // namespace

HintLabel::HintLabel(QWidget* parent) : QLabel(parent) {}

void HintLabel::flowAround(const std::vector<QWidget*>& controls)
{
    for (const QPointer<QWidget>& control : over_)
        if (control)
            control->removeEventFilter(this);
    over_.clear();
    for (QWidget* control : controls) {
        over_.emplace_back(control);
        control->installEventFilter(this);
    }
    update();
}

bool HintLabel::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        update();
        break;
    default:
        break;
    }
    return false;
}

std::vector<QRectF> HintLabel::coveredRects() const
{
    std::vector<QRectF> covered;
    for (const QPointer<QWidget>& control : over_)
        if (control && !control->isHidden() && control->parentWidget() == parentWidget())
            covered.emplace_back(QRectF(control->geometry().translated(-pos())));
    return covered;
}

bool HintLabel::flow(QTextLayout& textLayout, int pixels) const
{
    QFont font = this->font();
    font.setPixelSize(pixels);
    textLayout.setFont(font);
    textLayout.setText(text());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    textLayout.setTextOption(option);

    const QFontMetricsF metrics(font);
    const qreal lineHeight = metrics.height();
    const qreal width = this->width();
    const qreal height = this->height();
    const std::vector<QRectF> covered = coveredRects();
    // a single line stands where a one-line label of the design height would show it
    const qreal designLineHeight = 20;
    qreal y = std::max<qreal>(0, (designLineHeight - lineHeight) / 2);
    int laidOut = 0;
    bool fits = true;
    textLayout.beginLayout();
    // every row that has room takes a line or more; the rows are bounded by the label's height
    while (laidOut < text().size()) {
        if (lineHeight <= 0 || y + lineHeight > height + 0.5) {
            fits = false;
            break;
        }
        for (const Span& span : freeSpans(width, y, y + lineHeight, covered)) {
            if (span.right - span.left < narrowestGap || laidOut >= text().size())
                continue;
            QTextLine line = textLayout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(span.right - span.left);
            line.setPosition(QPointF(span.left, y));
            laidOut = line.textStart() + line.textLength();
            if (line.naturalTextWidth() > span.right - span.left + 0.5)
                fits = false;
        }
        y += lineHeight;
    }
    textLayout.endLayout();
    return fits;
}

int HintLabel::layOut(QTextLayout& textLayout, bool& whole) const
{
    const int own = QFontInfo(font()).pixelSize();
    for (int pixels = own; pixels > smallestFontPixels; --pixels) {
        if (flow(textLayout, pixels)) {
            whole = true;
            return pixels;
        }
    }
    const int smallest = std::min(own, smallestFontPixels);
    whole = flow(textLayout, smallest);
    return smallest;
}

HintLabel::Layout HintLabel::layout() const
{
    QTextLayout textLayout;
    Layout result;
    result.fontPixels = layOut(textLayout, result.whole);
    for (int i = 0; i < textLayout.lineCount(); ++i) {
        const QTextLine line = textLayout.lineAt(i);
        result.pieces.push_back({text().mid(line.textStart(), line.textLength()),
                                 QRectF(line.position(), QSizeF(line.naturalTextWidth(), line.height()))});
    }
    return result;
}

void HintLabel::paintEvent(QPaintEvent*)
{
    QTextLayout textLayout;
    bool whole = false;
    layOut(textLayout, whole);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    textLayout.draw(&painter, QPointF(0, 0));
}

} // namespace quarnel
