#pragma once
// A run control whose stop button is pressed at a chosen question of the step, counted from a
// point of the run the progress bars mark, and that counts what the step does after the
// press. A step asks "was stop pressed" at every turn of its loops (a long route's loops at
// every piece), so the questions it asks after the press are the turns it took after it saw the
// stop: the test asserts on them, never on how long the run took.

#include "calc/runcontrol.h"

namespace quarnel::test {

class StopPressedAtQuestion : public calc::SilentRunControl {
public:
    //! The press comes at the `question`-th question asked after `bar` was set to the value 1
    //! (the outer bar: the first source has begun; the inner bar: its first scenario has).
    StopPressedAtQuestion(Bar bar, long question) : bar_(bar), question_(question) {}

    void setProgressValue(Bar bar, int value) override
    {
        SilentRunControl::setProgressValue(bar, value);
        if (bar == bar_ && value == 1)
            counting_ = true;
    }
    void setProgressVisible(Bar bar, bool visible) override
    {
        SilentRunControl::setProgressVisible(bar, visible);
        if (bar == Bar::Inner && visible)
            scenariosShown_ = true;
    }
    bool stopRequested() const override
    {
        if (counting_ && ++asked_ >= question_)
            pressed_ = true;
        return pressed_ || SilentRunControl::stopRequested();
    }

    bool pressed() const { return pressed_; }
    //! Questions asked since the count began.
    long asked() const { return asked_; }
    //! Questions the step asked after the one that saw the press.
    long askedAfterPress() const { return pressed_ ? asked_ - question_ : 0; }
    //! Whether the bar of a source's scenarios was shown at some time.
    bool scenariosShown() const { return scenariosShown_; }

private:
    const Bar bar_;
    const long question_;
    bool counting_ = false;
    bool scenariosShown_ = false;
    mutable long asked_ = 0;
    mutable bool pressed_ = false;
};

} // namespace quarnel::test
