// The main window's side of the substance form: opening it, and where its pick goes.
#include "app/formtest.h"
#include "basedata/formwhp.h"

#include <QLabel>
#include <QLineEdit>

namespace quarnel {

namespace {

//! The hazard-source panel's substance fields, found by their control names, so that a
//! pick lands in whichever panel the window holds; without the panel it goes nowhere.
class HazardPanelSubstanceFields final : public basedata::SubstancePickTarget {
public:
    explicit HazardPanelSubstanceFields(Formtest& window) : window_(&window) {}

    void substancePicked(const QString& number, const QString& chineseName) override
    {
        if (!window_) {
            return;
        }
        if (auto* field = window_->findChild<QLineEdit*>(QStringLiteral("Textwxy(6)"))) {
            field->setText(number);
        }
        if (auto* label = window_->findChild<QLabel*>(QStringLiteral("lblwzmc"))) {
            label->setText(chineseName);
        }
    }

private:
    QPointer<Formtest> window_;
};

}  // namespace

void Formtest::showSubstanceForm(int preselectSubstanceNo)
{
    // a form that was closed is deleted later and never shown again
    if (substanceForm_ && !substanceForm_->isHidden()) {
        substanceForm_->show();
        substanceForm_->raise();
        substanceForm_->activateWindow();
        return;
    }
    if (!systemDb) {
        return;
    }
    if (!substancePickTarget_) {
        substancePickTarget_ = std::make_shared<HazardPanelSubstanceFields>(*this);
    }
    auto* form = new basedata::Formwhp(dialogs(), *systemDb, substancePickTarget_, this);
    substanceForm_ = form;
    form->preselectSubstanceNo = preselectSubstanceNo;
    form->Form_Load();
    form->show();
}

basedata::Formwhp* Formtest::substanceForm() const
{
    return substanceForm_;
}

void Formtest::setSubstancePickTarget(std::shared_ptr<basedata::SubstancePickTarget> target)
{
    substancePickTarget_ = std::move(target);
}

}  // namespace quarnel
