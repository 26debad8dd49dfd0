#include "platform/disabledtext.h"

#include <QPalette>
#include <QWidget>

namespace quarnel {

void useReadableDisabledText(QWidget& widget)
{
    QPalette palette = widget.palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledTextColour);
    palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Active, QPalette::Window));
    widget.setPalette(palette);
}

} // namespace quarnel
