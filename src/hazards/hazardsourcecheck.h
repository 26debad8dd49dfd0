#pragma once
// The checks of a hazard-source save, on the panel's texts read into a plain struct.
// They run in a fixed order; the first that fails gives its message and nothing is
// written. Some checks fill or rewrite texts (an empty count becomes "1", a pipeline's
// volume becomes 600 × its flow); the panel shows the texts as they are left.

#include "hazards/hazardcategory.h"

#include <array>
#include <optional>
#include <string>

namespace hazards {

//! The hazard-source panel as the save reads it.
struct HazardSourceForm {
    //! Textwxy(0..9): 管道直径mm, 内部压力, 防护堤面积, 危险源名称, 总容积或总质量, 内部温度,
    //! 物质编号, 管道最大流量, 罐（包）数量, 泄漏时间.
    std::array<std::string, textBoxCount> texts;
    //! Captions of Lblfushu(0..9), which the messages name.
    std::array<std::string, textBoxCount> captions;
    //! Textwxy(i) is shown for the category (Textwxy(6) never is).
    std::array<bool, textBoxCount> shown{};
    std::string categoryText;     //!< Combwxy
    std::string mediumState;      //!< Combstat
    int containmentIndex = 0;     //!< Cmbrqtype; -1 none
    std::string mitigationText;   //!< TextXC [kg/s]
    bool mitigationShown = false; //!< TextXC is shown
    std::array<bool, componentCount> components{}; //!< Chkbj(0..10)
};

//! Working values of one save that the checks settle.
struct SaveValues {
    float ambientTemperature = 5; //!< annual mean air temperature [°C]
    float workingPressure = 0;    //!< 内部压力 [MPa]
    float containmentFactor = 1;  //!< 0.1 for a double wall with leak detection
    int unitCount = 0;            //!< 罐（包）数量 as a whole number
    int checkedComponentCount = 0;
    bool nonVesselComponents = false; //!< a box other than 容器本身 is checked
    bool unitRupture = false;         //!< 容器本身 is checked
};

struct CheckResult {
    std::optional<std::string> refusal; //!< the message; nothing when the checks pass
    SaveValues values;
};

//! The refusal of a category text that is no item of the category list.
inline const char* const unknownCategoryMessage = "危险源类别必须从列表中选择！";

//! The refusal of a source other than packaged explosives whose 存储物质状态 box shows neither a
//! liquid nor a gas (storedMedium): the box is empty where the stored state is one the steps
//! cannot read, and the save would store it for them to refuse.
inline const char* const mediumStateNotChosenMessage = "存储物质状态没有选择！";

//! The annual mean temperature of the weather panel as the save takes it: 5 when the
//! text is empty or not a number.
float ambientTemperatureOf(const std::string& meanTemperatureText);

//! The ordered checks of a save. `form` may be changed as described above. First of all,
//! the category text must be an item of the list and no component box the category does
//! not offer (componentAllowed) may be checked; after the substance, a source other than
//! packaged explosives must have a liquid or gaseous state (mediumStateNotChosenMessage).
CheckResult checkHazardSource(HazardSourceForm& form, const std::string& meanTemperatureText);

} // namespace hazards
