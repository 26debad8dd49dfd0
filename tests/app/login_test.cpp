// The login dialogs: checking the installation's password, changing it, the stored hash and
// the one-time rewrite of a record in the old encoding.
#include "app/frmlogin.h"
#include "app/loginpassword.h"
#include "support/fixtureproject.h"
#include "support/scripteddialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace quarnel;
using quarnel::test::FixtureSystem;
using quarnel::test::ScriptedDialogs;

namespace {

const std::string prefix = "QRN";

int loginRows(FixtureSystem& system) { return system.db().scalar("SELECT count(*) FROM 项目").toInt(); }

std::string storedLogin(FixtureSystem& system) { return login::storedLoginText(system.db()); }

} // namespace

TEST(LoginPassword, TheOldEncodingRaisesEachCharacterByItsPosition)
{
    struct Case {
        const char* name;
        const char* password;
        std::optional<std::string> encoded;
    };
    const Case cases[] = {
        // hand-worked: Q+1 R, R+2 T, N+3 Q, a+4 e, b+5 g, c+6 i
        {"hand-worked", "abc", std::string("RTQegi")},
        {"hand-worked: the empty password is the prefix raised", "", std::string("RTQ")},
        {"a character beyond ASCII was never stored readably", "密码", std::nullopt},
        {"a raised code beyond 127", "~", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(login::encodePasswordOldWay(prefix, c.password), c.encoded);
    }
}

TEST(LoginPassword, ANewPasswordIsStoredAsAnArgon2idHash)
{
    FixtureSystem system;
    login::storeLoginPassword(system.db(), "abcd");
    const std::string stored = storedLogin(system);
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u) << stored;
    EXPECT_EQ(stored.find("abcd"), std::string::npos);
    EXPECT_TRUE(login::checkLoginPassword(system.db(), prefix, "abcd"));
    EXPECT_FALSE(login::checkLoginPassword(system.db(), prefix, "ABCD")) << "letter case counts";
    EXPECT_FALSE(login::checkLoginPassword(system.db(), prefix, "")) << "a password is set";
    login::storeLoginPassword(system.db(), "abcd");
    EXPECT_NE(storedLogin(system), stored) << "every hash has its own salt";
}

TEST(LoginPassword, AnOldRecordIsAcceptedOnceTheOldWayAndRewrittenAsAHash)
{
    FixtureSystem system;
    system.insert("项目", {{"项目名称", *login::encodePasswordOldWay(prefix, "Secret1")}});
    EXPECT_FALSE(login::checkLoginPassword(system.db(), prefix, "secret1"));
    EXPECT_EQ(storedLogin(system), "RTQWjiym};") << "a refused check rewrites nothing";
    EXPECT_FALSE(login::checkLoginPassword(system.db(), "ABC", "Secret1")) << "another prefix never matches";

    EXPECT_TRUE(login::checkLoginPassword(system.db(), prefix, "Secret1"));
    EXPECT_TRUE(login::isPasswordHash(storedLogin(system)));
    EXPECT_EQ(loginRows(system), 1);
    EXPECT_TRUE(login::checkLoginPassword(system.db(), prefix, "Secret1")) << "the hash holds the same password";
    EXPECT_FALSE(login::checkLoginPassword(system.db(), prefix, "RTQWjiym};"))
        << "the old stored text is no password";
}

class LoginDialogs : public ::testing::Test {
protected:
    FrmLogin& login()
    {
        loginForm = std::make_unique<FrmLogin>(dialogs, &system.db(), prefix);
        loginForm->show();
        return *loginForm;
    }
    //! A frmLGmm as a caller makes one: it deletes itself when it closes.
    QPointer<FrmLGmm> change() { return new FrmLGmm(dialogs, &system.db()); }
    static void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    ScriptedDialogs dialogs;
    FixtureSystem system;
    std::unique_ptr<FrmLogin> loginForm;
};

TEST_F(LoginDialogs, LayoutAndCaptions)
{
    FrmLogin& form = login();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("验证密码"));
    EXPECT_EQ(form.cmdOK->text(), QStringLiteral("验证密码"));
    EXPECT_EQ(form.CmdLGmm->text(), QStringLiteral("修改密码"));
    EXPECT_EQ(form.cmdCancel->text(), QStringLiteral("取消"));
    EXPECT_EQ(form.txtPassword->echoMode(), QLineEdit::Password);
    QPointer<FrmLGmm> changeForm = change();
    EXPECT_EQ(changeForm->windowTitle(), QStringLiteral("修改密码"));
    EXPECT_EQ(changeForm->txtPassword[1]->objectName(), QStringLiteral("txtPassword(1)"));
    EXPECT_EQ(changeForm->txtPassword[0]->echoMode(), QLineEdit::Password);
    delete changeForm.data();
}

TEST_F(LoginDialogs, WithoutARowExactlyTheEmptyPasswordIsAccepted)
{
    FrmLogin& form = login();
    form.txtPassword->setText(QStringLiteral("abcd"));
    dialogs.expectMessage(QStringLiteral("无效的密码，请重试!"));
    const auto shownBefore = dialogs.shown().size();
    form.cmdOK_Click();
    ASSERT_EQ(dialogs.shown().size(), shownBefore + 1) << "the refusal is shown";
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("密码验证"));
    EXPECT_TRUE(form.isVisible()) << "the dialog stays open for retyping";
    EXPECT_EQ(form.txtPassword->selectedText(), QStringLiteral("abcd"));

    dialogs.expectMessage(QStringLiteral("原密码输入错误不能修改密码，请重试!"));
    form.CmdLGmm_Click();
    EXPECT_TRUE(form.isVisible());

    form.txtPassword->clear();
    form.cmdOK_Click();
    EXPECT_EQ(form.loginResult, 0);
    EXPECT_FALSE(form.isVisible()) << "hidden, still loaded for its caller";

    // a row with an empty value is no password either
    system.insert("项目", {{"项目名称", ""}});
    FrmLogin& again = login();
    again.CmdLGmm_Click();
    EXPECT_EQ(again.loginResult, 2);
    FrmLogin& third = login();
    third.cmdCancel_Click();
    EXPECT_EQ(third.loginResult, 1);
    EXPECT_FALSE(third.isVisible());
}

TEST_F(LoginDialogs, ANewPasswordNeedsFourCharactersTypedTwiceAlike)
{
    struct Case {
        const char* name;
        const char* first;
        const char* second;
        const char* message;
    };
    const Case cases[] = {
        {"three characters", "abc", "abc", "密码至少4位，请重设置!"},
        {"three Chinese characters", "密码字", "密码字", "密码至少4位，请重设置!"},
        {"two different entries", "abcd", "abce", "两次输入的密码不一致，请重设置!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<FrmLGmm> form = change();
        form->txtPassword[0]->setText(QString::fromUtf8(c.first));
        form->txtPassword[1]->setText(QString::fromUtf8(c.second));
        dialogs.expectMessage(QString::fromUtf8(c.message));
        const auto shownBefore = dialogs.shown().size();
        form->cmdOK_Click();
        ASSERT_EQ(dialogs.shown().size(), shownBefore + 1) << "the refusal is shown";
        EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("修改密码"));
        EXPECT_TRUE(form->txtPassword[0]->text().isEmpty());
        EXPECT_TRUE(form->txtPassword[1]->text().isEmpty());
        EXPECT_FALSE(form->passwordChanged);
        EXPECT_EQ(loginRows(system), 0) << "nothing stored";
        delete form.data();
    }
}

TEST_F(LoginDialogs, AChangeAddsTheRowOnceThenEditsItAndTheNextCheckNeedsTheNewPassword)
{
    for (const char* password : {"abcd", "wxyz1234"}) {
        SCOPED_TRACE(password);
        QPointer<FrmLGmm> form = change();
        form->txtPassword[0]->setText(QString::fromUtf8(password));
        form->txtPassword[1]->setText(QString::fromUtf8(password));
        form->cmdOK_Click();
        EXPECT_TRUE(form->passwordChanged);
        processDeletes();
        EXPECT_TRUE(form.isNull()) << "unloaded";
        EXPECT_EQ(loginRows(system), 1);
    }
    FrmLogin& form = login();
    form.txtPassword->setText(QStringLiteral("abcd"));
    dialogs.expectMessage(QStringLiteral("无效的密码，请重试!"));
    form.cmdOK_Click();
    form.txtPassword->setText(QStringLiteral("WXYZ1234"));
    dialogs.expectMessage(QStringLiteral("无效的密码，请重试!"));
    form.cmdOK_Click();
    form.txtPassword->setText(QStringLiteral("wxyz1234"));
    form.cmdOK_Click();
    EXPECT_EQ(form.loginResult, 0);

    QPointer<FrmLGmm> cancelled = change();
    cancelled->cmdCancel_Click();
    EXPECT_FALSE(cancelled->passwordChanged);
    processDeletes();
    EXPECT_TRUE(cancelled.isNull());
}

TEST_F(LoginDialogs, AnOldRecordOpensTheDialogOnceAndIsRewritten)
{
    system.insert("项目", {{"项目名称", *login::encodePasswordOldWay(prefix, "Secret1")}});
    FrmLogin& form = login();
    form.txtPassword->setText(QStringLiteral("Secret1"));
    form.cmdOK_Click();
    EXPECT_EQ(form.loginResult, 0);
    EXPECT_TRUE(login::isPasswordHash(storedLogin(system)));
}
