#pragma once
// Long runs (the calculation steps, contour tracing and drawing) keep the
// window alive: while one runs the stop button is shown and enabled, the
// project commands are locked, the run yields to the event loop and polls the
// stop request. "A run is active" is exactly LongRunControl::runActive(), and
// the stop button is enabled exactly then.

#include <QPointer>
#include <functional>

class QAbstractButton;

namespace quarnel {

//! Owned by the main window: the stop button, the stop request and the command lock.
class LongRunControl {
public:
    //! `setCommandsEnabled` locks (false) and unlocks (true) the project commands.
    LongRunControl(QAbstractButton* stopButton, std::function<void(bool)> setCommandsEnabled);

    bool runActive() const { return depth_ > 0; }
    //! The analyst pressed the stop button during the current run.
    bool breakRequested() const { return breakRequested_; }
    //! The stop button's press: registers the request at once.
    void requestBreak() { breakRequested_ = true; }

    QAbstractButton* stopButton() const { return stopButton_; }

private:
    friend class LongRun;
    QPointer<QAbstractButton> stopButton_;
    std::function<void(bool)> setCommandsEnabled_;
    bool breakRequested_ = false;
    int depth_ = 0;
};

//! One long run, as a scope: construction starts it, destruction ends it and
//! restores the window whether the run finished, was stopped or threw. A run
//! started inside another one joins it and changes nothing.
class LongRun {
public:
    enum class Commands { Lock, LeaveAsTheyAre };

    explicit LongRun(LongRunControl& control, Commands commands = Commands::Lock);
    ~LongRun();
    LongRun(const LongRun&) = delete;
    LongRun& operator=(const LongRun&) = delete;

    //! Lets the event loop run (repaints, the stop button's press) and returns
    //! whether a stop was requested.
    bool yield();
    //! Whether a stop was requested (without yielding).
    bool stopRequested() const { return control_.breakRequested(); }
    //! Ends the run before the scope ends; later calls do nothing.
    void end();

private:
    LongRunControl& control_;
    bool locksCommands_ = false;
    bool outermost_ = false;
    bool ended_ = false;
};

} // namespace quarnel
