#pragma once
// What the hazard-source panel and the scenario panel of the main window share.

#include <QPalette>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <vector>

namespace hazards {

inline const QString kFormatMessage = QStringLiteral("输入的信息格式不符合要求！");
//! The read of the selected source failed: the panel holds nothing of it to edit, copy or place.
inline const QString kSourceNotRead =
    QStringLiteral("没有读出所选危险源的数据，不能修改、复制或标定它。请稍后重新单击列表中的这个危险源！");

//! The id beside list row `row`; -1 for a row without one.
inline int idAt(const std::vector<int>& ids, int row)
{
    if (row < 0 || row >= static_cast<int>(ids.size())) {
        return -1;
    }
    return ids[static_cast<std::size_t>(row)];
}

//! A caption stays readable while its panel rests with the fields locked.
inline void readableAtRest(QWidget* caption)
{
    QPalette palette = caption->palette();
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    }
    caption->setPalette(palette);
}

} // namespace hazards
