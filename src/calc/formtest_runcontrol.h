#pragma once
// The run control of the window: the status label, the progress bars and the
// busy pointer of Formtest, the event loop and the stop button through the
// long-run helper. Restores the pointer when it goes out of scope, and the status
// bar too when a failure ends the step.

#include "calc/runcontrol.h"
#include "calc/weatherpanelinput.h"

namespace quarnel {

class Formtest;
class LongRun;

namespace calc {

class WindowRunControl : public RunControl {
public:
    WindowRunControl(Formtest& window, LongRun& run);
    ~WindowRunControl() override;

    void setStatusText(const std::string& text) override;
    std::string statusText() const override;
    void setStatusVisible(bool visible) override;
    void setProgressMaximum(Bar bar, int maximum) override;
    void setProgressValue(Bar bar, int value) override;
    void setProgressVisible(Bar bar, bool visible) override;
    void setBusyPointer(bool busy) override;
    void yieldNow() override;
    bool stopRequested() const override;

private:
    Formtest& window_;
    LongRun& run_;
    bool busy_ = false;
    int failuresAtStart_ = 0;
};

//! The weather panel's grids and boxes as they stand on screen.
WeatherPanelInput readWeatherPanel(const Formtest& window);
//! Writes the speed cells (column 1) of `gdqx` that differ from `panel.windRose`
//! back into the grid: the "1.2" of raised low speeds.
void writeBackWindSpeeds(Formtest& window, const WeatherPanelInput& panel);

} // namespace calc
} // namespace quarnel
