// The hint label shows its whole text: wrapped over the lines its height holds, around the
// controls laid over it, in a smaller font only where the text needs it.
#include "platform/hintlabel.h"

#include <QFontInfo>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace quarnel;

namespace {

//! A bar with the label of `width` × `height` pixels at (10, 10), its font of 13 pixels.
struct Bar {
    QWidget bar;
    HintLabel* label = new HintLabel(&bar);
    Bar(int width, int height)
    {
        bar.resize(width + 40, height + 20);
        label->setGeometry(10, 10, width, height);
        QFont font = label->font();
        font.setPixelSize(13);
        label->setFont(font);
    }
    //! The text of the pieces in reading order.
    QString laidOut() const
    {
        QString text;
        for (const HintLabel::Piece& piece : label->layout().pieces)
            text += piece.text;
        return text;
    }
};

QString repeated(const QString& unit, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

} // namespace

TEST(HintLabel, AShortHintTakesOneLineInTheLabelsFont)
{
    Bar b(400, 40);
    b.label->setText(QStringLiteral("提示：请用鼠标在图上确定起始点。"));
    const HintLabel::Layout layout = b.label->layout();
    EXPECT_TRUE(layout.whole);
    EXPECT_EQ(layout.fontPixels, 13);
    ASSERT_EQ(layout.pieces.size(), 1u);
    EXPECT_EQ(b.laidOut(), b.label->text());
}

TEST(HintLabel, ALongHintWrapsAndThenTakesASmallerFont)
{
    struct Case {
        const char* name;
        int characters; // of 13 pixels each, in a label 200 pixels wide holding two lines
        bool smaller, whole;
    };
    const Case cases[] = {
        {"two lines at the label's font", 25, false, true},
        {"beyond two lines at 13 pixels, within them at a smaller font", 34, true, true},
        {"beyond two lines even at the smallest font", 80, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bar b(200, 2 * 13 * 13 / 10 + 8);
        b.label->setText(repeated(QStringLiteral("区"), c.characters));
        const HintLabel::Layout layout = b.label->layout();
        EXPECT_EQ(layout.whole, c.whole);
        EXPECT_EQ(layout.fontPixels < 13, c.smaller) << layout.fontPixels << " pixels";
        EXPECT_GE(layout.fontPixels, HintLabel::smallestFontPixels);
        for (const HintLabel::Piece& piece : layout.pieces) {
            EXPECT_LE(piece.rect.right(), 200.5);
            EXPECT_LE(piece.rect.bottom(), b.label->height() + 0.5) << "no line below the label";
        }
        if (c.whole) {
            EXPECT_EQ(b.laidOut(), b.label->text());
        }
    }
}

TEST(HintLabel, TheTextFlowsAroundAControlOverTheLabelWhileItShows)
{
    Bar b(400, 40);
    auto* button = new QPushButton(QStringLiteral("中断"), &b.bar);
    button->setGeometry(150, 10, 60, 20); // over the first line, 140 to 200 pixels into the label
    b.label->flowAround({button});
    b.label->setText(repeated(QStringLiteral("区"), 40));

    HintLabel::Layout layout = b.label->layout();
    ASSERT_TRUE(layout.whole);
    EXPECT_EQ(b.laidOut(), b.label->text());
    const QRectF under(140, 0, 60, 20);
    for (const HintLabel::Piece& piece : layout.pieces)
        EXPECT_FALSE(piece.rect.intersects(under)) << piece.text.toStdString();
    EXPECT_GT(layout.pieces.size(), 2u) << "the first line goes on beyond the button";

    button->hide();
    layout = b.label->layout();
    EXPECT_EQ(b.laidOut(), b.label->text());
    EXPECT_EQ(layout.pieces.size(), 2u) << "a hidden control leaves the line whole";
}
