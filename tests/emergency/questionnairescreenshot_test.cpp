// The questionnaire to look at: a project with some groups scored, one group open in the
// grid with the score list over a leaf. Run by scripts/questionnaire-screenshot.sh under
// Xvfb, which captures the screen; skipped otherwise.
#include "emergency/formyjnl.h"
#include "emergency/questionnairewindow.h"
#include "support/fixtureproject.h"
#include "support/formtestfixture.h"
#include "support/screencapture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTableWidget>
#include <QThread>

#include <cstdlib>

namespace emergency = quarnel::emergency;
using QuestionnaireScreenshot = quarnel::test::FormtestFixture;

TEST_F(QuestionnaireScreenshot, DISABLED_AGroupBeingScored)
{
    const char* target = std::getenv("QUARNEL_SCREENSHOT");
    if (target == nullptr) {
        GTEST_SKIP() << "set QUARNEL_SCREENSHOT to the picture to write";
    }
    quarnel::test::FixtureProject project;
    // the first capability scored through, one leaf of 风险评价 still open
    project.db().execute("UPDATE 应急能力 SET 得分=4 WHERE 上级代码 IN ('C11','C12','C13','C14','C21')");
    project.db().execute("UPDATE 应急能力 SET 得分=0 WHERE 指标代码='C122'");
    project.db().execute("UPDATE 应急能力 SET 得分=2 WHERE 指标代码='C121'");
    project.addMapPicture();
    project.close();
    window->projectDbPath = QString::fromStdString(project.databasePath().string());
    ASSERT_TRUE(window->LoadProject());

    window->mnu_yjdc_Click();
    emergency::FormYJNL* form = emergency::openQuestionnaire(*window);
    ASSERT_NE(form, nullptr);
    form->LblC_Click(1, 1);
    form->GridYJ->setCurrentCell(3, 1);
    form->GridYJ_Click();
    form->Cmbyj->setCurrentIndex(5);
    form->Cmbyj_Click();
    form->move(20, 20);
    form->show();
    ASSERT_TRUE(quarnel::test::captureScreen(QString::fromLocal8Bit(target)));
    window->projectDb = nullptr;
}
