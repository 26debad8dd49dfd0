#pragma once
// The two login dialogs: frmLogin checks a typed password against the installation's login
// password, frmLGmm sets a new one. No command of the main window shows them; a caller
// shows frmLogin, reads loginResult once it has hidden itself, and shows frmLGmm for
// loginResult 2. The password rules are plain code (loginpassword.h).

#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quarnel {

class Dialogs;
namespace db {
class Database;
}

class FrmLogin : public QDialog {
    Q_OBJECT
public:
    enum Result { Accepted = 0, Cancelled = 1, ChangeRequested = 2 };

    //! `systemDb` holds the login record (null: nothing is accepted); `prefix` is the
    //! deployment's loginPasswordPrefix, for records in the old encoding.
    FrmLogin(Dialogs& dialogs, db::Database* systemDb, std::string prefix, QWidget* parent = nullptr);

    void Form_Load();
    void cmdOK_Click();
    void CmdLGmm_Click();
    void cmdCancel_Click();

    //! 0 accepted ("验证密码"), 1 cancelled, 2 accepted with "修改密码".
    int loginResult = Cancelled;

    QLabel* lblLabels = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* CmdLGmm = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool CheckPassword();
    void refuse(const QString& message);

    Dialogs& dialogs_;
    db::Database* systemDb_;
    std::string prefix_;
};

class FrmLGmm : public QDialog {
    Q_OBJECT
public:
    //! Unloads itself (deleted once control returns to the event loop) after either button.
    FrmLGmm(Dialogs& dialogs, db::Database* systemDb, QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();

    //! True after a new password was stored, False after Cancel.
    bool passwordChanged = false;

    std::array<QLabel*, 2> lblLabels{};
    std::array<QLineEdit*, 2> txtPassword{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    Dialogs& dialogs_;
    db::Database* systemDb_;
};

} // namespace quarnel
