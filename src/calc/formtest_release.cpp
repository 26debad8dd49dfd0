// The release step as the window runs it: the plain step over the open project, wrapped
// in the long-run helper with the window's status label, progress bars and stop button.
#include "app/formtest.h"
#include "calc/releasecalculation.h"
#include "calc/formtest_runcontrol.h"
#include "platform/longrun.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace quarnel {

QString Formtest::CalcLeakRelease(bool useSourceLeakTime)
{
    if (!projectDb || !systemDb || !liquidLeakModel || !gasLeakModel)
        return QString::fromUtf8(calc::releaseNoScenarios);
    std::string text;
    try {
        if (auto gate = calc::releaseGate(*projectDb)) {
            // nothing to calculate: no progress display, nothing locked
            text = *gate;
        } else {
            calc::ReleaseInput input;
            input.meanTemperatureText = Textpjwd->text().toStdString();
            input.useSourceLeakTime = useSourceLeakTime;
            input.weather = calc::readWeatherPanel(*this);
            input.mapSize = mapSizeMetres();
            LongRun run(longRuns());
            calc::WindowRunControl control(*this, run);
            text = calc::calcLeakRelease(*projectDb, *systemDb, {*liquidLeakModel, *gasLeakModel}, input, control);
            run.end();
            Listsgqj_Click(); // the scenario panel shows the new values
        }
    } catch (const std::exception& error) {
        text = calc::stepFailureText(error);
    }
    return QString::fromStdString(text);
}

} // namespace quarnel
