#include "app/frmlogin.h"

#include "app/controlfactory.h"
#include "app/loginpassword.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quarnel {

namespace {

QLineEdit* makePasswordBox(QWidget* parent, const QString& name, const TwipsRect& at)
{
    QLineEdit* box = makeTextBox(parent, name, at);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

void selectForRetyping(QLineEdit* box)
{
    box->setFocus();
    box->selectAll();
}

} // namespace

// ---------------------------------------------------------------- frmLogin

FrmLogin::FrmLogin(Dialogs& dialogs, db::Database* systemDb, std::string prefix, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), systemDb_(systemDb), prefix_(std::move(prefix))
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("验证密码"));
    setModal(true);
    lblLabels = makeLabel(this, QStringLiteral("lblLabels"), QStringLiteral("请输入密码:"), {105, 240, 1200, 270});
    txtPassword = makePasswordBox(this, QStringLiteral("txtPassword"), {1350, 200, 2600, 345});
    cmdOK = makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("验证密码"), {200, 900, 1140, 390});
    CmdLGmm = makeButton(this, QStringLiteral("CmdLGmm"), QStringLiteral("修改密码"), {1500, 900, 1140, 390});
    cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("取消"), {2800, 900, 1140, 390});
    setFixedSize(4200 / 15, 1700 / 15);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &FrmLogin::cmdOK_Click);
    connect(CmdLGmm, &QPushButton::clicked, this, &FrmLogin::CmdLGmm_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmLogin::cmdCancel_Click);
    Form_Load();
}

void FrmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    txtPassword->setFocus();
}

void FrmLogin::Form_Load()
{
    txtPassword->clear();
}

bool FrmLogin::CheckPassword()
{
    if (systemDb_ == nullptr || !systemDb_->isOpen())
        return false;
    try {
        return login::checkLoginPassword(*systemDb_, prefix_, txtPassword->text().toStdString());
    } catch (const std::exception&) {
        return false; // a login record that cannot be read accepts nothing
    }
}

void FrmLogin::refuse(const QString& message)
{
    dialogs_.inform(message, QStringLiteral("密码验证"));
    selectForRetyping(txtPassword);
}

void FrmLogin::cmdOK_Click()
{
    if (!CheckPassword()) {
        refuse(QStringLiteral("无效的密码，请重试!"));
        return;
    }
    loginResult = Accepted;
    hide();
}

void FrmLogin::CmdLGmm_Click()
{
    if (!CheckPassword()) {
        refuse(QStringLiteral("原密码输入错误不能修改密码，请重试!"));
        return;
    }
    loginResult = ChangeRequested;
    hide();
}

void FrmLogin::cmdCancel_Click()
{
    loginResult = Cancelled;
    hide();
}

// ---------------------------------------------------------------- frmLGmm

FrmLGmm::FrmLGmm(Dialogs& dialogs, db::Database* systemDb, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), systemDb_(systemDb)
{
    setObjectName(QStringLiteral("frmLGmm"));
    setWindowTitle(QStringLiteral("修改密码"));
    setModal(true);
    lblLabels[0] = makeLabel(this, arrayName("lblLabels", 0), QStringLiteral("设置新的密码："), {105, 240, 1500, 270});
    lblLabels[1] = makeLabel(this, arrayName("lblLabels", 1), QStringLiteral("请再重输一次："), {105, 700, 1500, 270});
    txtPassword[0] = makePasswordBox(this, arrayName("txtPassword", 0), {1650, 200, 2400, 345});
    txtPassword[1] = makePasswordBox(this, arrayName("txtPassword", 1), {1650, 660, 2400, 345});
    cmdOK = makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("确定"), {900, 1300, 1140, 390});
    cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("取消"), {2500, 1300, 1140, 390});
    setFixedSize(4300 / 15, 2100 / 15);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &FrmLGmm::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmLGmm::cmdCancel_Click);
    setAttribute(Qt::WA_DeleteOnClose);
}

void FrmLGmm::cmdOK_Click()
{
    const QString typed = txtPassword[0]->text();
    const auto length = typed.toUcs4().size();
    const bool longEnough = length >= login::minimumPasswordLength;
    if (typed != txtPassword[1]->text() || !longEnough) {
        const QString reason = !longEnough ? QStringLiteral("密码至少4位，") : QStringLiteral("两次输入的密码不一致，");
        dialogs_.inform(reason + QStringLiteral("请重设置!"), QStringLiteral("修改密码"));
        txtPassword[0]->clear();
        txtPassword[1]->clear();
        selectForRetyping(txtPassword[0]);
        return;
    }
    try {
        if (systemDb_ == nullptr || !systemDb_->isOpen())
            throw std::runtime_error("the system database is not open");
        login::storeLoginPassword(*systemDb_, typed.toStdString());
    } catch (const std::exception& failure) {
        // the old password stays; the dialog stays open for another try or Cancel
        dialogs_.inform(QString::fromStdString(db::reasonText(failure)), QStringLiteral("修改密码"));
        return;
    }
    passwordChanged = true;
    close();
}

void FrmLGmm::cmdCancel_Click()
{
    passwordChanged = false;
    close();
}

} // namespace quarnel
