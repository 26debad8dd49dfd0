#pragma once
// A main window after a normal start-up, with scripted dialogs, for tests that
// drive it by control names.

#include "app/formtest.h"
#include "platform/picturebox.h"
#include "support/buildfolders.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace quarnel::test {

class FormtestFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<Formtest>(dialogs, QString::fromStdString(programFolder().string()));
        ASSERT_TRUE(window->Form_Load());
    }
    void TearDown() override { window.reset(); }

    //! The control named `name` (objectName), failing the test when there is none.
    template <class T = QWidget>
    T* control(const QString& name) const
    {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << "no control " << name.toStdString();
        return found;
    }
    QAction* menuItem(const QString& name) const { return control<QAction>(name); }

    //! The status bar and commands as a calculation step leaves them when it ends.
    void expectWindowAtRest() const
    {
        EXPECT_FALSE(window->runActive());
        EXPECT_FALSE(window->CMDBREAK->isVisible());
        EXPECT_FALSE(window->CMDBREAK->isEnabled());
        EXPECT_FALSE(window->Progress1->isVisible());
        EXPECT_FALSE(window->Progress2->isVisible());
        EXPECT_FALSE(window->Lbltishi->isVisible());
        EXPECT_TRUE(window->Lbltishi->text().isEmpty());
        EXPECT_TRUE(window->Pictleft->isEnabled()) << "the commands are unlocked";
        EXPECT_TRUE(window->mnu_XZfx->menuAction()->isEnabled());
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<Formtest> window;
};

} // namespace quarnel::test
