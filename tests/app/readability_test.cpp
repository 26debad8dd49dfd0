// What the panels show can be read whole: no caption cut short in the program's font,
// no grid text cut off, and the text of disabled controls (a record in view mode) still
// readable on its pane.
#include "platform/flexgrid.h"
#include "support/formtestfixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

using namespace quarnel;
using Readability = quarnel::test::FormtestFixture;

namespace {

//! Relative luminance of a colour (sRGB).
double luminance(const QColor& colour)
{
    auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

//! Contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST_F(Readability, NoCaptionOfThePanelsIsCutShort)
{
    // every label, check box and option button with its design caption; a caption that wraps
    // has the lines it needs, and push buttons ask for more than their text needs
    int checked = 0;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->wordWrap())
                continue;
            text = label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (qobject_cast<QPushButton*>(button))
                continue;
            text = button->text();
        }
        if (text.trimmed().isEmpty())
            continue;
        ++checked;
        EXPECT_LE(widget->sizeHint().width(), widget->width())
            << widget->objectName().toStdString() << " in " << widget->parentWidget()->objectName().toStdString()
            << ": \"" << text.toStdString() << "\" is cut short";
        // nor covered by a box or list beside it
        const QRect caption(widget->pos(), QSize(widget->sizeHint().width(), widget->height()));
        for (QWidget* sibling : widget->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if ((qobject_cast<QLineEdit*>(sibling) || qobject_cast<QComboBox*>(sibling)) && !sibling->isHidden()) {
                EXPECT_FALSE(sibling->geometry().intersects(caption))
                    << sibling->objectName().toStdString() << " covers \"" << text.toStdString() << "\"";
            }
        }
    }
    EXPECT_GT(checked, 100) << "the walk reaches the panels";
}

TEST_F(Readability, EveryTextOfTheWeatherGridsFitsItsCell)
{
    for (const char* name : {"gdqx", "GDdqwd"}) {
        auto* grid = control<QTableWidget>(QString::fromLatin1(name));
        const QFontMetrics metrics(grid->font());
        int columns = 0;
        for (int c = 0; c < grid->columnCount(); ++c) {
            columns += grid->columnWidth(c);
            for (int r = 0; r < grid->rowCount(); ++r) {
                const QString text = cellText(grid, r, c);
                // the delegate keeps a few pixels on either side of the text
                EXPECT_LE(metrics.horizontalAdvance(text) + 6, grid->columnWidth(c))
                    << name << " cell (" << r << ", " << c << ") \"" << text.toStdString() << "\"";
            }
        }
        EXPECT_LE(columns, grid->width()) << name << ": the grid keeps its width";
    }
}

TEST_F(Readability, DisabledTextIsReadableAndDoesNotLookEditable)
{
    // at rest the property pane shows its records in disabled controls on light blue
    const QColor pane = window->Pictshuxing->palette().color(QPalette::Window);
    auto* box = control<QLineEdit>(QStringLiteral("Textwxy(0)"));
    auto* check = control<QCheckBox>(QStringLiteral("Checkqy(0)"));
    auto* list = control<QComboBox>(QStringLiteral("Combo4"));
    ASSERT_FALSE(box->isEnabled());
    ASSERT_FALSE(check->isEnabled());
    ASSERT_FALSE(list->isEnabled());
    const QPalette::ColorGroup off = QPalette::Disabled;
    EXPECT_GE(contrast(check->palette().color(off, QPalette::WindowText), pane), 4.5) << "a check box's caption";
    EXPECT_GE(contrast(box->palette().color(off, QPalette::Text), box->palette().color(off, QPalette::Base)), 4.5)
        << "a value in its box";
    EXPECT_GE(contrast(list->palette().color(off, QPalette::ButtonText), list->palette().color(off, QPalette::Button)),
              4.5)
        << "a drop-down list's choice";
    // an editable box is white; a disabled one keeps a grey ground, and its text is not black
    EXPECT_NE(box->palette().color(off, QPalette::Base), box->palette().color(QPalette::Active, QPalette::Base));
    EXPECT_NE(box->palette().color(off, QPalette::Text), box->palette().color(QPalette::Active, QPalette::Text));
}
