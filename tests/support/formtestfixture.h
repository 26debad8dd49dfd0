#pragma once
// A main window after a normal start-up, with scripted dialogs, for tests that
// drive it by control names.

#include "app/formtest.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace quarnel::test {

class FormtestFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<Formtest>(dialogs, QStringLiteral(QUARNEL_PROGRAM_DIR));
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

    ScriptedDialogs dialogs;
    std::unique_ptr<Formtest> window;
};

} // namespace quarnel::test
