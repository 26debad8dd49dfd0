#pragma once
// A picture box with a persistent image, measured in twips (15 per pixel).
//
// What is drawn (lines, circles, text, stretched copies) goes into the persistent image
// and stays there until the picture is cleared; `cls` returns the image to the box's
// picture. Once asked to, the box also keeps what is drawn, so that what lies beneath it can
// be drawn anew without losing it (the map's layers under the contours and harm zones). Line, shape and label controls placed over the picture are light overlay
// items: they are painted above the image, never into it, so they can be shown, moved
// and hidden without touching what is drawn underneath.

#include <functional>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>
#include <QWidget>

namespace quarnel {

class MapPicture;

//! Base of the controls that lie over a picture. Each keeps its control name as objectName.
class MapOverlayItem : public QObject {
    Q_OBJECT
public:
    MapPicture* picture() const;
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

protected:
    explicit MapOverlayItem(MapPicture* picture);
    void changed();
    friend class MapPicture;
    virtual void paint(class QPainter& painter) const = 0;

private:
    bool m_visible = true;
};

//! A line control: two end points in twips, a colour and a width in pixels.
class MapOverlayLine : public MapOverlayItem {
    Q_OBJECT
public:
    explicit MapOverlayLine(MapPicture* picture);
    float x1() const { return m_x1; }
    float y1() const { return m_y1; }
    float x2() const { return m_x2; }
    float y2() const { return m_y2; }
    void setStart(float x, float y);
    void setEnd(float x, float y);
    void setPoints(float x1, float y1, float x2, float y2);
    //! Makes the control draw the polyline through `points` (twips, x and y in turn) instead of
    //! its one segment: a long outline costs one control and its points. The start is the first
    //! point; setting the start, the end or the points makes it a single segment again.
    void setPath(std::vector<float> points);
    //! Points of the polyline; 0 for a single segment.
    std::size_t pathPoints() const { return m_path.size() / 2; }
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    int borderWidth() const { return m_width; }
    void setBorderWidth(int pixels);
    Qt::PenStyle borderStyle() const { return m_style; }
    void setBorderStyle(Qt::PenStyle style);

private:
    void paint(QPainter& painter) const override;
    float m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    std::vector<float> m_path;
    QColor m_color = Qt::black;
    int m_width = 1;
    Qt::PenStyle m_style = Qt::SolidLine;
};

//! A shape control (circle or rectangle) in a box given in twips.
class MapOverlayShape : public MapOverlayItem {
    Q_OBJECT
public:
    enum class Kind { Rectangle, Circle };
    explicit MapOverlayShape(MapPicture* picture, Kind kind = Kind::Circle);
    Kind kind() const { return m_kind; }
    float left() const { return m_left; }
    float top() const { return m_top; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    void setGeometry(float left, float top, float width, float height);
    void move(float left, float top) { setGeometry(left, top, m_width, m_height); }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    //! An invalid fill colour leaves the shape transparent.
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color);

private:
    void paint(QPainter& painter) const override;
    Kind m_kind;
    float m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    QColor m_borderColor = Qt::black;
    QColor m_fillColor;
};

//! A label control that sizes itself to its caption; transparent behind its text.
class MapOverlayLabel : public MapOverlayItem {
    Q_OBJECT
public:
    explicit MapOverlayLabel(MapPicture* picture);
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    float left() const { return m_left; }
    float top() const { return m_top; }
    void move(float left, float top);
    float width() const;  //!< [twips]
    float height() const; //!< [twips]
    QColor foreColor() const { return m_color; }
    void setForeColor(const QColor& color);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);

private:
    void paint(QPainter& painter) const override;
    QString m_caption;
    float m_left = 0, m_top = 0;
    QColor m_color = Qt::black;
    QFont m_font;
};

class MapPicture : public QWidget {
    Q_OBJECT
public:
    explicit MapPicture(QWidget* parent = nullptr);

    // --- geometry in twips, kept as set; the widget itself sits on whole pixels
    float leftTwips() const { return m_left; }
    float topTwips() const { return m_top; }
    float widthTwips() const { return m_width; }
    float heightTwips() const { return m_height; }
    void setLeftTwips(float left);
    void setTopTwips(float top);
    void moveTwips(float left, float top);
    //! Resizes the box; the persistent image keeps its content at the top left and the
    //! new area gets the background colour. False when the image cannot be allocated
    //! (the box then keeps its old size).
    bool setSizeTwips(float width, float height);

    //! The largest side of an image the box accepts [pixels]; beyond it the scroll
    //! bars' 16-bit values could not reach the picture's far edge either.
    static constexpr int maxSidePixels = 21845;

    // --- picture and persistent image
    //! The box's picture: what a clear returns to. Setting it discards all drawing.
    //! With autoSize the box takes the picture's size. False when the image cannot be
    //! allocated; the box is then left without a picture.
    bool setPicture(const QImage& picture);
    void removePicture();
    //! Gives the box a new size and a picture drawn at its top left, in one step: when
    //! the new image cannot be allocated (too large for the box or for memory) nothing
    //! changes and the result is false.
    bool replacePicture(float width, float height, const QImage& picture);
    bool hasPicture() const { return !m_picture.isNull(); }
    const QImage& picture() const { return m_picture; }
    //! The persistent image: the picture with everything drawn on it.
    const QImage& image() const { return m_image; }
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on) { m_autoSize = on; }
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor& color);

    //! Discards everything drawn: the image shows the picture again; the text position
    //! returns to the top left. Nothing drawn is kept any longer.
    void cls();

    // --- drawing kept over what lies beneath it
    //! From now on, until the next clear, everything drawn is also kept, so that
    //! `redrawUnderneath` can lay it again over a new drawing beneath it.
    void keepDrawing();
    bool keepsDrawing() const { return m_keeping; }
    //! Runs `draw` without keeping what it draws.
    void drawUnkept(const std::function<void()>& draw);
    //! Clears the image to the picture, lets `underneath` draw on it (not kept) and lays the kept
    //! drawing over it again in its order, or, without `keepDrawn`, drops it. The drawing state
    //! (colour, width, font, fill, text position) is left as it was, and keeping goes on.
    void redrawUnderneath(const std::function<void()>& underneath, bool keepDrawn);

    // --- drawing state, as kept by the box between calls
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor& color) { m_foreColor = color; }
    int drawWidth() const { return m_drawWidth; }         //!< [pixels]
    void setDrawWidth(int pixels) { m_drawWidth = pixels < 1 ? 1 : pixels; }
    double fontSize() const { return m_fontPoints; } //!< [points]
    void setFontSize(double points);
    QFont drawFont() const { return m_font; }
    float currentX() const { return m_currentX; }
    float currentY() const { return m_currentY; }
    void setCurrentPosition(float x, float y) { m_currentX = x; m_currentY = y; }
    //! True: circles are filled with the drawing colour. Off by default.
    bool fillCircles() const { return m_fillCircles; }
    void setFillCircles(bool on) { m_fillCircles = on; }

    // --- drawing into the persistent image; coordinates in twips, fractions kept
    void drawLine(float x1, float y1, float x2, float y2);
    void drawLine(float x1, float y1, float x2, float y2, const QColor& color);
    //! Many lines in the drawing colour with one painter: `ends` holds x1, y1, x2, y2 of each
    //! line in twips (a long outline costs little per point).
    void drawLines(const std::vector<float>& ends);
    void drawCircle(float x, float y, float radius);
    void drawCircle(float x, float y, float radius, const QColor& color);
    //! Prints text with its top left corner at the current position. With `newLine` the
    //! position then moves to the start of the next line, else to the end of the text.
    void print(const QString& text, bool newLine = true);
    float textWidth(const QString& text) const;  //!< [twips]
    float textHeight(const QString& text) const; //!< [twips]
    //! Lays `color` over the whole image; a translucent colour leaves what is under it to be seen.
    void fillPicture(const QColor& color);
    //! Stretches the whole of `source` onto the rectangle (x, y, w, h) of the image.
    void paintPicture(const QImage& source, float x, float y, float width, float height);

    // --- overlay controls; each is a child named as its control (`LineDK(3)`)
    MapOverlayLine* addLine(const QString& name);
    //! Loads elements of the line control array `lines` (named `name`(k)) two at a time until
    //! element `index` exists, each hidden and styled like element 0, which must exist.
    void ensureLineElement(std::vector<MapOverlayLine*>& lines, const QString& name, int index);
    MapOverlayShape* addShape(const QString& name, MapOverlayShape::Kind kind);
    MapOverlayLabel* addLabel(const QString& name);

signals:
    //! Mouse and key events in twips of the picture, for the map's handlers.
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, float x, float y);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);
    void doubleClicked();
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    friend class MapOverlayItem;
    bool allocateImage(int widthPixels, int heightPixels, QImage& into) const;
    void placeWidget();
    using Drawing = std::function<void(QPainter&)>;
    //! Draws on the image; a drawing holds copies of all it needs, so that it can be kept.
    void drawOnImage(Drawing draw);

    float m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    QImage m_picture;
    QImage m_image;
    bool m_autoSize = false;
    QColor m_backColor = Qt::white;
    QColor m_foreColor = Qt::black;
    int m_drawWidth = 1;
    QFont m_font;
    double m_fontPoints = 9;
    float m_currentX = 0, m_currentY = 0;
    bool m_fillCircles = false;
    bool m_keeping = false;
    std::vector<Drawing> m_kept;
};

} // namespace quarnel
