#include "platform/longrun.h"

#include <QAbstractButton>
#include <QCoreApplication>

namespace quarnel {

LongRunControl::LongRunControl(QAbstractButton* stopButton,
                               std::function<void(bool)> setCommandsEnabled)
    : stopButton_(stopButton), setCommandsEnabled_(std::move(setCommandsEnabled))
{
}

LongRun::LongRun(LongRunControl& control, Commands commands) : control_(control)
{
    outermost_ = control_.depth_ == 0;
    ++control_.depth_;
    if (!outermost_)
        return;
    control_.breakRequested_ = false;
    if (control_.stopButton_) {
        control_.stopButton_->setVisible(true);
        control_.stopButton_->setEnabled(true);
    }
    locksCommands_ = commands == Commands::Lock;
    if (locksCommands_ && control_.setCommandsEnabled_)
        control_.setCommandsEnabled_(false);
}

LongRun::~LongRun()
{
    end();
}

bool LongRun::yield()
{
    QCoreApplication::processEvents();
    return control_.breakRequested();
}

void LongRun::end()
{
    if (ended_)
        return;
    ended_ = true;
    --control_.depth_;
    if (!outermost_)
        return;
    if (control_.stopButton_) {
        control_.stopButton_->setEnabled(false);
        control_.stopButton_->setVisible(false);
    }
    if (locksCommands_ && control_.setCommandsEnabled_) {
        try {
            control_.setCommandsEnabled_(true);
        } catch (...) {
            // a destructor must not throw; the commands stay as the failure left them
        }
    }
}

} // namespace quarnel
