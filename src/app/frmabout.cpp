#include "app/frmabout.h"

#include "app/controlfactory.h"
#include "platform/picturebox.h"

#include <QLinearGradient>
#include <QPainter>

namespace quarnel {

namespace {

QPixmap aboutPicture(QSize size)
{
    QPixmap picture(size);
    QPainter p(&picture);
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0, QColor(0x10, 0x3a, 0x78));
    ground.setColorAt(1, QColor(0x6f, 0x9c, 0xd0));
    p.fillRect(picture.rect(), ground);
    p.setPen(Qt::white);
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(34);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 60, size.width(), 50), Qt::AlignHCenter, QStringLiteral("Quarnel"));
    font.setPixelSize(20);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRect(0, 130, size.width(), 32), Qt::AlignHCenter, QStringLiteral("区域重大危险源定量风险评价与管理系统"));
    font.setPixelSize(14);
    p.setFont(font);
    p.drawText(QRect(0, 180, size.width(), 60), Qt::AlignHCenter,
               QStringLiteral("事故后果计算 · 个人风险 · 社会风险 · 应急能力评估\n模型库 Quarn2"));
    return picture;
}

} // namespace

FrmAbout::FrmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于 Quarnel"));
    setModal(false);
    picIcon = makeControl<PictureBox>(this, QStringLiteral("picIcon"), {0, 0, 8250, 5580});
    {
        QPalette pal = picIcon->palette();
        pal.setBrush(QPalette::Window, QBrush(aboutPicture(picIcon->size())));
        picIcon->setPalette(pal);
    }
    cmdaboutOK = makeButton(picIcon, QStringLiteral("cmdaboutOK"), QStringLiteral("确定"), {6600, 4800, 1215, 420});
    setFixedSize(picIcon->size());
    connect(cmdaboutOK, &QPushButton::clicked, this, &FrmAbout::cmdaboutOK_Click);
    // the box is unloaded when closed; a later command loads it again
    setAttribute(Qt::WA_DeleteOnClose);
}

void FrmAbout::cmdaboutOK_Click()
{
    close();
}

} // namespace quarnel
