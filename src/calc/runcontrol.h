#pragma once
// What a calculation step sees of the window while it runs: the status label,
// the two progress bars of the status bar, the busy pointer, the event loop and
// the stop button. The steps are plain functions; the window hands them an
// implementation over its controls, tests and benchmarks a silent one.

#include <cstddef>
#include <exception>
#include <string>

namespace quarnel::calc {

class RunControl {
public:
    //! Progress1 counts the outer loop (sources), Progress2 the inner one (scenarios).
    enum class Bar { Outer, Inner };

    virtual ~RunControl() = default;

    //! The status label `Lbltishi` (UTF-8).
    virtual void setStatusText(const std::string& text) = 0;
    virtual std::string statusText() const = 0;
    virtual void setStatusVisible(bool visible) = 0;

    //! A progress bar's range is 0..maximum.
    virtual void setProgressMaximum(Bar bar, int maximum) = 0;
    virtual void setProgressValue(Bar bar, int value) = 0;
    virtual void setProgressVisible(Bar bar, bool visible) = 0;

    //! The arrow-with-hourglass pointer for the length of the run.
    virtual void setBusyPointer(bool busy) = 0;

    //! Lets the event loop process pending events once (repaints, the stop button).
    virtual void yieldNow() = 0;
    //! The analyst pressed the stop button during this run.
    virtual bool stopRequested() const = 0;

    //! The progress convention of the long runs: a "." is appended to the status
    //! text; when the text then holds more than `limit` characters it is cut back
    //! to its first `keep` characters. Then the event loop runs once. Returns
    //! whether a stop was requested. Characters are counted as characters, not bytes.
    bool appendDotAndYield(std::size_t limit, std::size_t keep);
};

//! The stop test of a long inner loop of a step (the pieces of a route, the areas a
//! large zone is laid over): every call answers whether a stop was requested, and the
//! event loop runs once every `interval` calls, so that the stop button's press arrives
//! without the loop paying for the event loop at every step.
class StopPoll {
public:
    explicit StopPoll(RunControl& run, int interval = 256) : run_(run), interval_(interval > 0 ? interval : 1) {}
    bool operator()()
    {
        if (++calls_ >= interval_) {
            calls_ = 0;
            run_.yieldNow();
        }
        return run_.stopRequested();
    }

private:
    RunControl& run_;
    int interval_;
    int calls_ = 0;
};

//! The status text of a step that a failure ended begins with this, followed by the reason.
inline constexpr const char* stepFailedPrefix = "计算出错：";

//! The status text of a step that a failure ended: stepFailedPrefix and the failure's reason
//! (a database error without its statement).
std::string stepFailureText(const std::exception& error);

//! A run control without a window: keeps the texts and values it is given, so
//! tests can read them, and reports a stop after a chosen number of yields.
class SilentRunControl : public RunControl {
public:
    void setStatusText(const std::string& text) override { status_ = text; }
    std::string statusText() const override { return status_; }
    void setStatusVisible(bool visible) override { statusVisible_ = visible; }
    void setProgressMaximum(Bar bar, int maximum) override { bars_[index(bar)].maximum = maximum; }
    void setProgressValue(Bar bar, int value) override { bars_[index(bar)].value = value; }
    void setProgressVisible(Bar bar, bool visible) override { bars_[index(bar)].visible = visible; }
    void setBusyPointer(bool busy) override { busy_ = busy; }
    void yieldNow() override;
    bool stopRequested() const override { return stop_; }

    //! The stop is reported from the `n`-th yield on (1 = the first); 0 never.
    void stopAfterYields(long n) { stopAfter_ = n; }
    //! Presses the stop button now.
    void requestStop() { stop_ = true; }
    long yields() const { return yields_; }

    struct BarState { int maximum = 0; int value = 0; bool visible = false; };
    const BarState& bar(Bar bar) const { return bars_[index(bar)]; }
    bool statusVisible() const { return statusVisible_; }
    bool busy() const { return busy_; }

private:
    static int index(Bar bar) { return bar == Bar::Outer ? 0 : 1; }
    std::string status_;
    bool statusVisible_ = false;
    BarState bars_[2];
    bool busy_ = false;
    bool stop_ = false;
    long stopAfter_ = 0;
    long yields_ = 0;
};

} // namespace quarnel::calc
