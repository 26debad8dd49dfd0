/*
 * Holds the map's picture box: a widget with a persistent RGB image made of its background colour
 * and picture, onto which every drawing call paints through drawOnImage, plus overlay line, shape
 * and label items that are its children and are painted above that image in paintEvent. Callers
 * give positions in twips, and these are divided by twipsPerPixel only when pixels are needed.
 * Each drawing is a lambda holding copies of its pen, font and points, so that after keepDrawing
 * it can be stored and replayed by redrawUnderneath over a fresh drawing beneath it. Overlay
 * setters call changed(), which repaints the owning picture, and mouse positions are turned back
 * into twips before they are emitted.
 */
#include "map/mappicture.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "platform/core/twips.h"

namespace quarnel {

namespace {

// Drawing works in pixels of the image; the twips of the callers keep their fractions.
qreal px(float twips) { return twips / static_cast<qreal>(twipsPerPixel); }
QPointF pxPoint(float x, float y) { return {px(x), px(y)}; }

// Fonts are given in points at the 96 dots per inch that 15 twips per pixel imply,
// whatever the device, so printed text and labels measure the same everywhere.
QFont fontOfPoints(QFont font, double points)
{
    // Points are turned into pixels at 96 per inch: 9 points gives 9 × 96 / 72 = 12 pixels. The
    // size is clamped to at least 1, so a zero or negative point size still gives a usable font.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    return font;
}

} // namespace

// ---------------------------------------------------------------- overlay items

MapOverlayItem::MapOverlayItem(MapPicture* picture) : QObject(picture) {}

// The constructor makes the MapPicture the parent, so the cast is back to the type the item was
// given.
MapPicture* MapOverlayItem::picture() const { return static_cast<MapPicture*>(parent()); }

void MapOverlayItem::setVisible(bool visible)
{
    // Setting the same visibility again returns early and triggers no repaint.
    if (m_visible == visible)
        return;
    m_visible = visible;
    changed();
}

void MapOverlayItem::changed()
{
    // An item without a parent has no picture, so there is nothing to repaint.
    if (auto* p = picture())
        p->update();
}

MapOverlayLine::MapOverlayLine(MapPicture* picture) : MapOverlayItem(picture) {}

void MapOverlayLine::setStart(float x, float y)
{
    // Clearing the path turns the control back into a single segment, because paint chooses
    // between segment and polyline by whether m_path is empty.
    m_path.clear();
    m_x1 = x;
    m_y1 = y;
    changed();
}

void MapOverlayLine::setEnd(float x, float y)
{
    m_path.clear();
    m_x2 = x;
    m_y2 = y;
    changed();
}

void MapOverlayLine::setPoints(float x1, float y1, float x2, float y2)
{
    m_path.clear();
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    changed();
}

void MapOverlayLine::setPath(std::vector<float> points)
{
    // A trailing odd coordinate is dropped: 7 floats become 6, which is three points. The end
    // fields then report the first and last point. An empty path leaves the old end points and
    // draws them as one segment.
    points.resize(points.size() / 2 * 2);
    m_path = std::move(points);
    if (m_path.size() >= 2) {
        m_x1 = m_path[0];
        m_y1 = m_path[1];
        m_x2 = m_path[m_path.size() - 2];
        m_y2 = m_path[m_path.size() - 1];
    }
    changed();
}

void MapOverlayLine::setColor(const QColor& color)
{
    m_color = color;
    changed();
}

void MapOverlayLine::setBorderWidth(int pixels)
{
    // A width below 1 is clamped to 1.
    m_width = pixels < 1 ? 1 : pixels;
    changed();
}

void MapOverlayLine::setBorderStyle(Qt::PenStyle style)
{
    m_style = style;
    changed();
}

void MapOverlayLine::paint(QPainter& painter) const
{
    // a wide line control is always drawn solid
    painter.setPen(QPen(m_color, m_width, m_width > 1 ? Qt::SolidLine : m_style, Qt::RoundCap));
    // With no path, the control draws its single segment from the stored end points.
    if (m_path.empty()) {
        painter.drawLine(pxPoint(m_x1, m_y1), pxPoint(m_x2, m_y2));
        return;
    }
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(m_path.size() / 2));
    // setPath has already made the size even; the i + 1 test still reads only whole x,y pairs.
    for (std::size_t i = 0; i + 1 < m_path.size(); i += 2)
        line.append(pxPoint(m_path[i], m_path[i + 1]));
    painter.drawPolyline(line);
}

MapOverlayShape::MapOverlayShape(MapPicture* picture, Kind kind)
    : MapOverlayItem(picture), m_kind(kind)
{
}

void MapOverlayShape::setGeometry(float left, float top, float width, float height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    changed();
}

void MapOverlayShape::setBorderColor(const QColor& color)
{
    m_borderColor = color;
    changed();
}

void MapOverlayShape::setFillColor(const QColor& color)
{
    m_fillColor = color;
    changed();
}

void MapOverlayShape::paint(QPainter& painter) const
{
    painter.setPen(QPen(m_borderColor, 1));
    // An invalid fill colour gives no brush, so only the border is drawn.
    painter.setBrush(m_fillColor.isValid() ? QBrush(m_fillColor) : QBrush(Qt::NoBrush));
    const QRectF box(pxPoint(m_left, m_top), QSizeF(px(m_width), px(m_height)));
    if (m_kind == Kind::Circle) {
        // A circle uses the smaller side of the box and is centred in it: a 60 × 40 pixel box
        // draws a 40 pixel circle in its middle.
        const qreal side = std::min(box.width(), box.height());
        painter.drawEllipse(QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)));
    } else {
        painter.drawRect(box);
    }
}

// Labels start with a 9-point font, which is 12 pixels.
MapOverlayLabel::MapOverlayLabel(MapPicture* picture)
    : MapOverlayItem(picture), m_font(fontOfPoints(QFont(), 9))
{
}

void MapOverlayLabel::setCaption(const QString& caption)
{
    m_caption = caption;
    changed();
}

void MapOverlayLabel::move(float left, float top)
{
    m_left = left;
    m_top = top;
    changed();
}

float MapOverlayLabel::width() const
{
    const QFontMetricsF metrics(m_font);
    // The advance is rounded up to whole pixels before it is turned into twips: 33.2 pixels
    // becomes 34 pixels, then 34 × twipsPerPixel twips.
    return static_cast<float>(std::ceil(metrics.horizontalAdvance(m_caption)) * twipsPerPixel);
}

float MapOverlayLabel::height() const
{
    const QFontMetricsF metrics(m_font);
    return static_cast<float>(std::ceil(metrics.height()) * twipsPerPixel);
}

void MapOverlayLabel::setForeColor(const QColor& color)
{
    m_color = color;
    changed();
}

void MapOverlayLabel::setFont(const QFont& font)
{
    m_font = font;
    changed();
}

void MapOverlayLabel::paint(QPainter& painter) const
{
    painter.setPen(m_color);
    painter.setFont(m_font);
    const QFontMetricsF metrics(m_font);
    // drawText expects the baseline, so adding the ascent puts the top of the text at m_top.
    painter.drawText(QPointF(px(m_left), px(m_top) + metrics.ascent()), m_caption);
}

// ---------------------------------------------------------------- the picture box

MapPicture::MapPicture(QWidget* parent) : QWidget(parent), m_font(fontOfPoints(QFont(), 9))
{
    // paintEvent covers the area itself, with either the image or the background colour, so Qt
    // need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    // The box has no size until a size or a picture is given.
    resize(0, 0);
}

void MapPicture::placeWidget()
{
    // The twips are kept as floats and only the widget is rounded to whole pixels, so fractions
    // are not lost over repeated moves.
    move(twipsToWholePixels(m_left), twipsToWholePixels(m_top));
}

void MapPicture::setLeftTwips(float left)
{
    m_left = left;
    placeWidget();
}

void MapPicture::setTopTwips(float top)
{
    m_top = top;
    placeWidget();
}

void MapPicture::moveTwips(float left, float top)
{
    m_left = left;
    m_top = top;
    placeWidget();
}

bool MapPicture::allocateImage(int widthPixels, int heightPixels, QImage& into) const
{
    // A zero or negative side gives a null image and counts as success; drawOnImage then does
    // nothing.
    if (widthPixels <= 0 || heightPixels <= 0) {
        into = QImage();
        return true;
    }
    // Sides beyond maxSidePixels are refused before allocating, and a null image after
    // construction means the allocation failed.
    if (widthPixels > maxSidePixels || heightPixels > maxSidePixels)
        return false;
    QImage image(widthPixels, heightPixels, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    // A new image starts in the background colour, so any area a resize adds shows that colour.
    image.fill(m_backColor);
    into = std::move(image);
    return true;
}

bool MapPicture::setSizeTwips(float width, float height)
{
    const int w = std::max(0, twipsToWholePixels(width));
    const int h = std::max(0, twipsToWholePixels(height));
    // The image is reallocated only when the whole-pixel size changes. The old content is copied
    // to the top left, so growing keeps what was drawn and shrinking crops it.
    if (w != m_image.width() || h != m_image.height()) {
        QImage grown;
        if (!allocateImage(w, h, grown))
            return false;
        if (!grown.isNull() && !m_image.isNull()) {
            QPainter painter(&grown);
            painter.drawImage(0, 0, m_image);
        }
        m_image = std::move(grown);
    }
    m_width = width;
    m_height = height;
    resize(w, h);
    update();
    return true;
}

bool MapPicture::setPicture(const QImage& picture)
{
    m_picture = picture;
    // With autoSize the box takes the picture's size, so a 200 pixel wide picture gives 200 ×
    // twipsPerPixel twips. A picture that is too large is dropped and the result is false.
    if (m_autoSize && !picture.isNull()) {
        if (picture.width() > maxSidePixels || picture.height() > maxSidePixels) {
            m_picture = QImage();
            return false;
        }
        m_width = static_cast<float>(picture.width() * twipsPerPixel);
        m_height = static_cast<float>(picture.height() * twipsPerPixel);
        resize(picture.width(), picture.height());
    }
    QImage image;
    // The image is rebuilt at the widget's current pixel size. If that fails, both picture and
    // image are dropped, so the box is left empty rather than half set.
    if (!allocateImage(width(), height(), image)) {
        m_picture = QImage();
        m_image = QImage();
        update();
        return false;
    }
    m_image = std::move(image);
    cls();
    return true;
}

void MapPicture::removePicture()
{
    m_picture = QImage();
    cls();
}

bool MapPicture::replacePicture(float width, float height, const QImage& picture)
{
    // Everything is allocated before any member changes, so a failure leaves the box exactly as it
    // was.
    const int w = std::max(0, twipsToWholePixels(width));
    const int h = std::max(0, twipsToWholePixels(height));
    QImage image;
    if (!allocateImage(w, h, image))
        return false;
    m_image = std::move(image);
    m_picture = picture;
    m_width = width;
    m_height = height;
    resize(w, h);
    cls();
    return true;
}

void MapPicture::setBackColor(const QColor& color)
{
    m_backColor = color;
    // A new background colour repaints the whole image through cls, so all drawing is lost.
    cls();
}

void MapPicture::cls()
{
    // With no image there is nothing to fill, but keeping and the text position are still reset.
    if (!m_image.isNull()) {
        m_image.fill(m_backColor);
        if (!m_picture.isNull()) {
            QPainter painter(&m_image);
            painter.drawImage(0, 0, m_picture);
        }
    }
    // A clear drops the kept drawings and stops keeping; keepDrawing must be called again after
    // each clear.
    m_kept.clear();
    m_keeping = false;
    m_currentX = 0;
    m_currentY = 0;
    update();
}

void MapPicture::setFontSize(double points)
{
    m_fontPoints = points;
    m_font = fontOfPoints(m_font, points);
}

void MapPicture::drawOnImage(Drawing draw)
{
    // Without an image the drawing is neither drawn nor kept.
    if (m_image.isNull())
        return;
    {
        // The painter is closed in its own block before the drawing is moved into m_kept and the
        // widget is updated.
        QPainter painter(&m_image);
        draw(painter);
    }
    if (m_keeping)
        m_kept.push_back(std::move(draw));
    update();
}

void MapPicture::keepDrawing()
{
    m_keeping = true;
}

void MapPicture::drawUnkept(const std::function<void()>& draw)
{
    // The previous keeping flag is restored on both the normal and the throwing path, so nested
    // calls leave it as they found it.
    const bool keeping = m_keeping;
    m_keeping = false;
    try {
        draw();
    } catch (...) {
        m_keeping = keeping;
        throw;
    }
    m_keeping = keeping;
}

void MapPicture::redrawUnderneath(const std::function<void()>& underneath, bool keepDrawn)
{
    // The kept drawings are moved out before cls empties m_kept; without keepDrawn they are left
    // behind and dropped.
    std::vector<Drawing> kept;
    if (keepDrawn)
        kept = std::move(m_kept);
    // The drawing state is saved here because `underneath` may change colour, width, font, fill or
    // position.
    const QColor foreColor = m_foreColor;
    const int drawWidth = m_drawWidth;
    const double fontPoints = m_fontPoints;
    const bool fillCircles = m_fillCircles;
    const float currentX = m_currentX;
    const float currentY = m_currentY;
    // whatever happens underneath, what was kept is laid over it again and the drawing state is
    // the caller's as before
    const auto layKeptAgain = [&] {
        if (!m_image.isNull() && !kept.empty()) {
            QPainter painter(&m_image);
            for (const Drawing& draw : kept) {
                // Each replayed drawing starts from a clean painter state, so one drawing's pen,
                // brush or font cannot carry into the next.
                painter.save();
                draw(painter);
                painter.restore();
            }
        }
        m_kept = std::move(kept);
        // Keeping is switched on afterwards even if it was off before the call.
        m_keeping = true;
        m_foreColor = foreColor;
        m_drawWidth = drawWidth;
        // setFontSize rebuilds m_font from the points, which restores the font as well as its
        // size.
        setFontSize(fontPoints);
        m_fillCircles = fillCircles;
        m_currentX = currentX;
        m_currentY = currentY;
        update();
    };
    // cls also clears m_kept and turns keeping off, so what `underneath` draws is not kept.
    cls();
    try {
        underneath();
    } catch (...) {
        layKeptAgain();
        throw;
    }
    layKeptAgain();
}

void MapPicture::drawLine(float x1, float y1, float x2, float y2)
{
    drawLine(x1, y1, x2, y2, m_foreColor);
}

void MapPicture::drawLine(float x1, float y1, float x2, float y2, const QColor& color)
{
    // The pen and the pixel line are captured by value, so a kept drawing replays the same way
    // even after the drawing colour or width changes.
    drawOnImage([pen = QPen(color, m_drawWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin),
                 line = QLineF(pxPoint(x1, y1), pxPoint(x2, y2))](QPainter& painter) {
        painter.setPen(pen);
        painter.drawLine(line);
    });
}

void MapPicture::drawLines(const std::vector<float>& ends)
{
    // Fewer than four values make no whole line. A partial group at the end is skipped: 10 values
    // draw 2 lines.
    if (ends.size() < 4)
        return;
    std::vector<QLineF> lines;
    lines.reserve(ends.size() / 4);
    for (std::size_t i = 0; i + 3 < ends.size(); i += 4)
        lines.emplace_back(pxPoint(ends[i], ends[i + 1]), pxPoint(ends[i + 2], ends[i + 3]));
    drawOnImage([pen = QPen(m_foreColor, m_drawWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin),
                 lines = std::move(lines)](QPainter& painter) {
        painter.setPen(pen);
        // in small batches: the raster engine strokes a batch into one path, and the cost of
        // filling that path grows faster than its length
        constexpr std::size_t batch = 32;
        for (std::size_t i = 0; i < lines.size(); i += batch)
            painter.drawLines(lines.data() + i, static_cast<int>(std::min(batch, lines.size() - i)));
    });
}

void MapPicture::drawCircle(float x, float y, float radius)
{
    drawCircle(x, y, radius, m_foreColor);
}

void MapPicture::drawCircle(float x, float y, float radius, const QColor& color)
{
    // Whether the circle is filled is fixed when it is drawn, from m_fillCircles; the radius is
    // turned into pixels.
    drawOnImage([pen = QPen(color, m_drawWidth), brush = m_fillCircles ? QBrush(color) : QBrush(Qt::NoBrush),
                 centre = pxPoint(x, y), r = px(radius)](QPainter& painter) {
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.drawEllipse(centre, r, r);
    });
}

void MapPicture::fillPicture(const QColor& color)
{
    drawOnImage([color](QPainter& painter) {
        // The rectangle covers the whole image, whatever its size at the moment the drawing is
        // replayed.
        painter.fillRect(QRect(0, 0, painter.device()->width(), painter.device()->height()), color);
    });
}

void MapPicture::print(const QString& text, bool newLine)
{
    // The ascent is measured with the current font, so the text's top sits at the current
    // position. Afterwards x either returns to 0 while y moves down one line height, or x moves by
    // the text's width.
    const QFontMetricsF metrics(m_font);
    drawOnImage([colour = m_foreColor, font = m_font,
                 at = QPointF(px(m_currentX), px(m_currentY) + metrics.ascent()), text](QPainter& painter) {
        painter.setPen(colour);
        painter.setFont(font);
        painter.drawText(at, text);
    });
    if (newLine) {
        m_currentX = 0;
        m_currentY += textHeight(text);
    } else {
        m_currentX += textWidth(text);
    }
}

float MapPicture::textWidth(const QString& text) const
{
    const QFontMetricsF metrics(m_font);
    return static_cast<float>(metrics.horizontalAdvance(text) * twipsPerPixel);
}

// The height depends only on the font; the text itself is not looked at.
float MapPicture::textHeight(const QString&) const
{
    const QFontMetricsF metrics(m_font);
    return static_cast<float>(metrics.height() * twipsPerPixel);
}

void MapPicture::paintPicture(const QImage& source, float x, float y, float width, float height)
{
    if (source.isNull())
        return;
    drawOnImage([source, target = QRectF(pxPoint(x, y), QSizeF(px(width), px(height)))](QPainter& painter) {
        // The image is smoothed as it is stretched onto the target rectangle.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, source);
    });
}

MapOverlayLine* MapPicture::addLine(const QString& name)
{
    auto* line = new MapOverlayLine(this);
    line->setObjectName(name);
    update();
    return line;
}

void MapPicture::ensureLineElement(std::vector<MapOverlayLine*>& lines, const QString& name, int index)
{
    // Elements are added in pairs until `index` exists: with 3 elements, asking for index 3 or 4
    // adds elements 3 and 4.
    while (static_cast<int>(lines.size()) <= index) {
        for (int k = 0; k < 2; ++k) {
            // The name takes lines.size() before the push, so each element is named by its own
            // index, as in name(3).
            MapOverlayLine* line = addLine(QStringLiteral("%1(%2)").arg(name).arg(lines.size()));
            line->setColor(lines[0]->color());
            line->setBorderWidth(lines[0]->borderWidth());
            line->setBorderStyle(lines[0]->borderStyle());
            line->hide();
            lines.push_back(line);
        }
    }
}

MapOverlayShape* MapPicture::addShape(const QString& name, MapOverlayShape::Kind kind)
{
    auto* shape = new MapOverlayShape(this, kind);
    shape->setObjectName(name);
    // The update repaints the picture so the new item, which starts visible, is shown.
    update();
    return shape;
}

MapOverlayLabel* MapPicture::addLabel(const QString& name)
{
    auto* label = new MapOverlayLabel(this);
    label->setObjectName(name);
    update();
    return label;
}

void MapPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_image.isNull())
        painter.fillRect(rect(), m_backColor);
    else
        painter.drawImage(0, 0, m_image);
    // overlay controls lie over the image in the order they were created
    for (const QObject* child : children()) {
        // Children that are not overlay items fail the qobject_cast and are skipped. The save and
        // restore keep one item's pen, brush and font from reaching the next.
        const auto* item = qobject_cast<const MapOverlayItem*>(child);
        if (item && item->isVisible()) {
            painter.save();
            item->paint(painter);
            painter.restore();
        }
    }
}

void MapPicture::mousePressEvent(QMouseEvent* event)
{
    // Qt gives the position in pixels; multiplying by twipsPerPixel gives twips, and the fraction
    // is kept as a float.
    const QPointF p = event->position() * twipsPerPixel;
    emit mousePressed(event->button(), event->modifiers(), float(p.x()), float(p.y()));
}

void MapPicture::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position() * twipsPerPixel;
    emit mouseMoved(event->buttons(), event->modifiers(), float(p.x()), float(p.y()));
}

void MapPicture::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = event->position() * twipsPerPixel;
    emit mouseReleased(event->button(), event->modifiers(), float(p.x()), float(p.y()));
}

void MapPicture::mouseDoubleClickEvent(QMouseEvent*)
{
    emit doubleClicked();
}

void MapPicture::keyReleaseEvent(QKeyEvent* event)
{
    // The key code and modifiers are passed on unchanged for the map's handlers.
    emit keyReleased(event->key(), event->modifiers());
}

} // namespace quarnel
