// The consequence step of the calculation chain in the main window: the weather
// panel and the map are read into the step's input, the step runs under the
// window's run control, and the raised wind speeds go back into the grid.
#include "app/formtest.h"

#include "calc/consequencerun.h"
#include "calc/formtest_runcontrol.h"
#include "calc/unplacedsources.h"
#include "platform/dialogs.h"
#include "platform/longrun.h"
#include "map/mappicture.h"

#include <QAbstractButton>
#include <QListWidget>

namespace quarnel {

QString Formtest::CalcConsequences(int /*mode*/)
{
    if (!projectDb || !systemDb)
        return QStringLiteral("无危险源可计算！");
    calc::ConsequenceRunInput input;
    input.projectFolder = std::filesystem::path(projectFolder.toStdString());
    input.weather = calc::readWeatherPanel(*this);
    input.enterpriseRows = Listqy ? Listqy->count() : 0;
    if (Listqy && Listqy->count() > 1)
        input.firstEnterpriseEntry = Listqy->item(1)->text().toStdString();
    // without a map picture the box shows the prompt to load one, whose size is no map's
    if (Pic1 && !mapImagePath.isEmpty()) {
        input.pictureWidth = Pic1->widthTwips();
        input.pictureHeight = Pic1->heightTwips();
    }
    input.mapScale = mapScale;
    calc::UnplacedSources unplaced;
    input.unplaced = &unplaced;

    calc::ConsequenceModels models{explosionModel.get(), vesselBurstModel.get(), poolFireModel.get(),
                                   bleveModel.get(),      vaporModel.get(),       flammableCloudModel.get(),
                                   toxicCloudModel.get()};
    calc::ConsequenceRunResult result;
    result.weather = input.weather;
    try {
        if (auto refused = calc::consequenceRunGate(*projectDb, *systemDb, input)) {
            // a refused run leaves the stop button, the commands and the map mode alone
            result = std::move(*refused);
        } else {
            LongRun run(longRuns());
            calc::WindowRunControl control(*this, run);
            clearMapMode();
            result = calc::CalcConsequences(*projectDb, *systemDb, models, input, control);
        }
    } catch (const std::exception& error) {
        result.status = calc::stepFailureText(error);
    }
    calc::writeBackWindSpeeds(*this, result.weather);
    if (result.releaseMissing)
        dialogs().message(QString::fromUtf8(calc::missingReleaseMessage));
    if (result.logWriteFailed)
        dialogs().message(QString::fromUtf8(calc::logWriteFailedMessage));
    reportUnplacedSources(unplaced, QString::fromStdString(result.status));
    return QString::fromStdString(result.status);
}

} // namespace quarnel
