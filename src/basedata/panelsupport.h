#pragma once
// Small helpers the base-data panels share: text conversion at the widget
// boundary, the edit-mode captions, and the map moves of a selected outline.

#include <QPointF>
#include <QString>

#include <exception>
#include <optional>

#include <string>
#include <string_view>

namespace quarnel {
class Formtest;
}

namespace basedata {

inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toUtf8(const QString& text)
{
    return text.toStdString();
}

inline const QString kCaptionEdit = QStringLiteral("修改");
inline const QString kCaptionSave = QStringLiteral("存盘");
inline const QString kCaptionClose = QStringLiteral("关闭");
inline const QString kCaptionDiscard = QStringLiteral("忽略");

//! Outlines a stored boundary on the map with the selection lines, in the colour of
//! map layer `layer` (0: an enterprise's, 1: a population area's) and `width` pixels
//! wide; returns the outline's first vertex on the picture [twips of Pic1], nothing when
//! nothing was drawn (an outline that cannot be read is named by its table and column).
std::optional<QPointF> showSelectedOutline(quarnel::Formtest& window, int layer, int width,
                                           const std::string& outline);

//! Hides every line of the selected-outline array.
void hideSelectedBoundary(quarnel::Formtest& window);

//! Centres the map frame on a point of the picture [twips of Pic1]: only a point on
//! the picture moves the map, and each scroll bar only to a value within its range.
void centreMapOn(quarnel::Formtest& window, float x, float y);

//! The database error text shown after a refused write.
QString errorText(const std::exception& error);

}  // namespace basedata
