// An open hazard-source or scenario edit is given up only when the analyst agrees: closing
// the window and Open ask while either panel is in edit mode, as for the other record panels.
#include "hazardwindow.h"

using hazards::test::HazardWindow;
using quarnel::DialogAnswer;

namespace {

const QString question = QStringLiteral("当前修改尚未存盘，是否放弃修改？");

class HazardUnsavedEdits : public HazardWindow {
protected:
    //! A saved storage tank with its scenarios, shown in the panel.
    void saveATank()
    {
        trigger("mnu_wxyADD");
        text(3)->setText(QStringLiteral("汽油罐"));
        text(6)->setText("1201");
        text(0)->setText("150");
        text(4)->setText("500");
        component(0)->setChecked(true);
        click("Cmdeditwxyms");
        ASSERT_TRUE(dialogs.shown().empty()) << dialogs.messages().join("\n").toStdString();
        ASSERT_EQ(count("SELECT count(*) FROM 危险源"), 1);
        ASSERT_GT(window->Listsgqj->count(), 0);
    }
};

} // namespace

TEST_F(HazardUnsavedEdits, AnAddedSourceNotYetSavedIsCaught)
{
    project.addEnterprise("甲厂");
    openProject();
    showEnterprise(1);
    trigger("mnu_wxyADD");
    text(3)->setText(QStringLiteral("未存的罐"));
    ASSERT_TRUE(window->hazardPanelsEditing());
    EXPECT_TRUE(window->recordPanelInEditMode());

    dialogs.answerMessage(DialogAnswer::No, question);
    int cancel = 0;
    window->Form_Unload(cancel);
    EXPECT_EQ(cancel, 1) << "closing is cancelled";
    EXPECT_EQ(button("Cmdeditwxyms")->text(), QStringLiteral("存盘"));
    EXPECT_EQ(text(3)->text(), QStringLiteral("未存的罐"));
    EXPECT_EQ(itemsOf("Listwxy"), QStringList{QStringLiteral("新添加的危险源")});

    // 是 discards the new source as its own button does: no row in the list, none stored
    dialogs.answerMessage(DialogAnswer::Yes, question);
    dialogs.answerOpenFile(std::nullopt);
    window->mnu_openpjxm_Click();
    EXPECT_FALSE(window->recordPanelInEditMode());
    EXPECT_EQ(button("Cmdeditwxyms")->text(), QStringLiteral("修改"));
    EXPECT_TRUE(itemsOf("Listwxy").isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM 危险源"), 0);
    EXPECT_TRUE(control("Pictleft")->isEnabled()) << "the project commands are free again";
}

TEST_F(HazardUnsavedEdits, AnOpenScenarioEditIsCaught)
{
    project.addEnterprise("甲厂");
    openProject();
    showEnterprise(1);
    saveATank();
    trigger("mnu_sgqj");
    pick(window->Listsgqj, 0);
    click("Cmdeditsg");
    ASSERT_EQ(button("Cmdeditsg")->text(), QStringLiteral("存盘"));
    EXPECT_EQ(button("Cmdeditwxyms")->text(), QStringLiteral("修改")) << "only the scenario panel edits";
    EXPECT_TRUE(window->recordPanelInEditMode());

    dialogs.answerMessage(DialogAnswer::No, question);
    int cancel = 0;
    window->Form_Unload(cancel);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(button("Cmdeditsg")->text(), QStringLiteral("存盘"));

    dialogs.answerMessage(DialogAnswer::Yes, question);
    cancel = 0;
    window->Form_Unload(cancel);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(button("Cmdeditsg")->text(), QStringLiteral("修改")) << "the edit was discarded";
    EXPECT_EQ(dialogs.messages().size(), 2) << "asked once per command";
}
