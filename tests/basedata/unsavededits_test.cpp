// An unsaved record is given up only when the analyst agrees: closing the window, New, Open
// and Save as ask while a record panel is in edit mode.
#include "basedatawindow.h"

using basedata::test::BaseDataWindow;
using quarnel::DialogAnswer;

namespace {

const QString question = QStringLiteral("当前修改尚未存盘，是否放弃修改？");

class UnsavedEdits : public BaseDataWindow {
protected:
    void editEnterprise()
    {
        pick(control<QListWidget>("Listqy"), 1);
        click("Cmdeditqy");
        control<QLineEdit>("TextQY(0)")->setText(QStringLiteral("改了一半的名字"));
        ASSERT_TRUE(window->recordPanelInEditMode());
    }
};

} // namespace

TEST_F(UnsavedEdits, NoKeepsTheEditAndDoesNothing)
{
    addEnterprise("甲厂");
    openProject();
    editEnterprise();
    struct Case {
        const char* name;
        void (quarnel::Formtest::*command)();
    };
    const Case commands[] = {{"New", &quarnel::Formtest::mnu_new_Click},
                             {"Open", &quarnel::Formtest::mnu_openpjxm_Click},
                             {"Save as", &quarnel::Formtest::mnu_savepjxm_Click}};
    int asked = 0;
    for (const Case& c : commands) {
        // a further dialog (the name prompt, the file dialog) would fail the test
        dialogs.answerMessage(DialogAnswer::No, question);
        (window.get()->*c.command)();
        EXPECT_EQ(dialogs.messages().size(), ++asked) << c.name;
        EXPECT_EQ(dialogs.shown().size(), static_cast<std::size_t>(asked)) << c.name << ": nothing after the question";
    }
    dialogs.answerMessage(DialogAnswer::No, question);
    int cancel = 0;
    window->Form_Unload(cancel);
    EXPECT_EQ(cancel, 1) << "closing is cancelled";
    EXPECT_TRUE(window->recordPanelInEditMode());
    EXPECT_EQ(control<QLineEdit>("TextQY(0)")->text(), QStringLiteral("改了一半的名字"));
    EXPECT_NE(window->projectDb, nullptr);
    EXPECT_EQ(db().scalar("SELECT 企业名称 FROM 企业").toText(), "甲厂");
}

TEST_F(UnsavedEdits, YesDiscardsTheEditAndGoesOn)
{
    addEnterprise("甲厂");
    openProject();
    editEnterprise();
    dialogs.answerMessage(DialogAnswer::Yes, question);
    dialogs.answerOpenFile(std::nullopt); // the command goes on to its file dialog
    window->mnu_openpjxm_Click();
    EXPECT_FALSE(window->recordPanelInEditMode());
    EXPECT_EQ(control<QPushButton>("Cmdeditqy")->text(), QStringLiteral("修改"));
    EXPECT_EQ(control<QLineEdit>("TextQY(0)")->text(), QStringLiteral("甲厂")) << "the record as stored";
    EXPECT_TRUE(control("Pictleft")->isEnabled()) << "the project commands are free again";
    EXPECT_EQ(db().scalar("SELECT 企业名称 FROM 企业").toText(), "甲厂");

    // every record panel counts: the weather panel in edit mode asks on closing
    trigger("mnu_dataqxtj");
    click("Cmdeditqx");
    ASSERT_TRUE(window->recordPanelInEditMode());
    dialogs.answerMessage(DialogAnswer::Yes, question);
    int cancel = 0;
    window->Form_Unload(cancel);
    EXPECT_EQ(cancel, 0);
}

TEST_F(UnsavedEdits, WithoutAnEditNothingIsAsked)
{
    addEnterprise("甲厂");
    openProject();
    pick(control<QListWidget>("Listqy"), 1);
    EXPECT_FALSE(window->recordPanelInEditMode());
    dialogs.answerOpenFile(std::nullopt);
    window->mnu_openpjxm_Click();
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
