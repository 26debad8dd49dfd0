#pragma once
// A drawn regional map to look at in the drawing screenshots: 1200 x 800 pixels (1800 m x 1200 m at
// 10 twips per metre) of fields, a river, roads and built-up blocks with their names.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

namespace quarnel::test {

inline QImage regionalMapImage()
{
    QImage map(1200, 800, QImage::Format_RGB32);
    map.fill(QColor(236, 240, 226));
    QPainter p(&map);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 230, 200)); // fields
    for (int i = 0; i < 6; ++i)
        p.drawRect(40 + i * 190, 620, 160, 140);
    p.setBrush(QColor(170, 205, 235)); // river
    QPolygonF river;
    for (int x = 0; x <= 1200; x += 40)
        river << QPointF(x, 560 + 30 * std::sin(x / 160.0));
    for (int x = 1200; x >= 0; x -= 40)
        river << QPointF(x, 600 + 30 * std::sin(x / 160.0));
    p.drawPolygon(river);
    p.setPen(QPen(QColor(255, 255, 255), 14)); // roads
    p.drawLine(0, 300, 1200, 300);
    p.drawLine(600, 0, 600, 800);
    p.setPen(QPen(QColor(190, 190, 190), 1));
    p.drawLine(0, 293, 1200, 293);
    p.drawLine(0, 307, 1200, 307);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(222, 214, 200)); // blocks
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(60 + col * 120, 340 + row * 90, 90, 60);
    p.setPen(QColor(90, 90, 90));
    QFont font;
    font.setPixelSize(16);
    p.setFont(font);
    p.drawText(QPointF(80, 530), QStringLiteral("东湖居住区"));
    p.drawText(QPointF(620, 285), QStringLiteral("滨江路"));
    p.drawText(QPointF(900, 610), QStringLiteral("清水河"));
    p.drawText(QPointF(610, 60), QStringLiteral("化工大道"));
    return map;
}

} // namespace quarnel::test
