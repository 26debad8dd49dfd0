#pragma once
// What the calculation steps check of the stored data they read, once their stage gate has
// let the run go on and before they write anything. A project file written by another
// program or an older version can hold values that no save of this program could write (a
// frequency that is a word, a negative head count, a wind rose without data); computing with
// them gives figures that look right and are not, so the step refuses and names what is wrong.
// The refusal ends the chain like any other status text.
//
// Here: the checks of the sources' own rows, of their scenarios, of the weather panel and of the
// population areas, and the gates' combinations of every check in the one order they name
// what is wrong. The checks of the catalogue, of the region and the sources' places, and of the
// consequence results have files of their own, included here. All of them sit below the steps
// they guard: they read the stored data as the steps read it (cataloguesubstance.h) and include
// no step.

#include "calc/cataloguecheck.h"
#include "calc/checkedsources.h"
#include "calc/regioncheck.h"
#include "calc/resultcheck.h"
#include "calc/weatherpanelinput.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
class Value;
}

namespace quarnel::calc {

//! Refusal of a step whose hazard sources hold values no save could write: followed by the
//! sources' names (hazards::sourceLabel) joined by dataCheckNameSeparator.
inline constexpr const char* unreasonableSourcesMessage = "以下危险源的数据不合理，请修改后再计算：";
//! The same for population areas.
inline constexpr const char* unreasonableAreasMessage = "以下人口区域的数据不合理，请修改后再计算：";
//! Refusal of a step that reads the weather panel when its wind rose holds no frequency.
inline constexpr const char* noWeatherDataMessage = "区域气象条件没有数据，请到[信息管理]->[区域气象信息]中输入！";
//! Refusal of a step whose weather panel breaks a rule of the weather editor's save: the
//! prefix, the editor's own message, the suffix.
inline constexpr const char* unusableWeatherPrefix = "区域气象条件不能用于计算：";
inline constexpr const char* unusableWeatherSuffix = "请到[信息管理]->[区域气象信息]中修改后存盘！";
//! A population area without a name.
inline constexpr const char* unnamedAreaLabel = "(无名称)";
//! Refusal of a step: sources whose 危险源类别 is none of the list's categories.
inline constexpr const char* unknownCategoryMessage =
    "以下危险源的危险源类别无法识别，请到[信息管理]->[企业与危险源信息]中修改后再计算：";
//! Refusal of a step: sources whose 介质状态 is not one the hazard-source panel saves for their
//! category (hazards::mediumFitsCategory), each named with the text stored. The release step
//! would pass such a source over as one of packaged explosives, computing nothing of it, and the
//! steps after it would read it as neither liquid nor gas. The box is picked from its list, and
//! on packaged explosives the panel sets it itself.
inline constexpr const char* unknownMediumMessage =
    "以下危险源的存储物质状态无法识别，请到[信息管理]->[企业与危险源信息]中右键单击危险源，选择“危险源信息描述”，"
    "按“修改”后在“存储物质状态”中选择物质储存时的状态（爆炸品箱包为“2固态”），按“存盘”，再计算：";
//! Refusal of a step: scenario rows of no existing hazard source, each named by
//! orphanScenarioLabel. No editor reaches them: they are shown only with their source.
inline constexpr const char* orphanScenariosMessage =
    "以下事故情景所属的危险源已不存在，项目数据已损坏，请用项目的备份替换本项目：";
//! A stored 失效概率 [per year] as the steps compute with it: Null or an empty text is 0; a
//! number, or a text that is one number in full to db::Value's reader (toNumber), read as
//! single precision. Nothing when it is not a
//! number, negative, or not finite once read as single precision.
std::optional<float> storedFailureFrequency(const db::Value& value);

//! The consequence step's release probability: a value of 1 or more counts as 0.0009. Only the
//! exposure rows of packaged explosives reach it (their 失效概率 is 1 by design); every other
//! row of 1 or more is refused by checkScenarioFrequencies before the run. The risk steps
//! count the exposure rows in full: their frequency is the outcome's own field.
float cappedScenarioProbability(float probability);

//! The refusal (unreasonableSourcesMessage and the names, in table order of 危险源) when a
//! scenario of a hazard source holds a 失效概率 that storedFailureFrequency refuses or that
//! lies outside the bound of its row (less than once a year; at most once a year on the
//! exposure rows of packaged explosives: 部件ID "9" on a source of 爆炸品箱包; a row coded "9"
//! on any other source has the bound of every other row); "" when every one is within.
//! `tableSuffix` selects the table set ("" or "新建"). Scenarios of no existing hazard source
//! are not checked here: checkOrphanScenarios refuses them.
std::string checkScenarioFrequencies(db::Database& projectDb, const std::string& tableSuffix = "");

//! As checkScenarioFrequencies, and also when a scenario holds a hole size (泄漏尺寸mm) or a
//! release value (泄漏速率, 蒸气云质量, 液池面积, 蒸发率, 泄漏量) the scenario editor could not
//! have stored: not Null, not empty and not a number within its bound. The check of the
//! steps that compute with them, the release and the consequence step.
std::string checkScenarioValues(db::Database& projectDb, const std::string& tableSuffix = "");

//! The refusal (orphanScenariosMessage and the rows, in table order) when a scenario row
//! belongs to no hazard source (its 危险源 id is Null or matches no 危险源.id); "" otherwise.
std::string checkOrphanScenarios(db::Database& projectDb, const std::string& tableSuffix = "");

//! How a refusal names a scenario row of no source: its 失效模式 and the source id it holds.
std::string orphanScenarioLabel(const std::string& failureMode, const db::Value& sourceId);

//! Whether a stored 危险源类别 (a Null read as "") is one the steps know: the stored text or the
//! list text of one of the ten categories, exactly.
bool knownStoredCategory(const std::string& text);

//! The refusal (unknownCategoryMessage and the names) when a hazard source's 危险源类别 is not
//! knownStoredCategory (Null and "" included): the steps would compute it as a point source
//! of no kind; "" otherwise.
std::string checkSourceCategories(db::Database& projectDb, const std::string& tableSuffix = "");

//! The refusal (unknownMediumMessage and the sources, in table order, each followed by
//! "：存储物质状态为“…”" with the text stored, or "：存储物质状态为空") when a hazard source of a
//! known category (knownStoredCategory; checkSourceCategories names the others) holds a 介质状态
//! the panel does not save for it (hazards::mediumFitsCategory); "" otherwise.
std::string checkSourceMedia(db::Database& projectDb, const std::string& tableSuffix = "");

//! What is wrong with the sources the release and consequence steps compute, and with the
//! region the chain lays its grids over, in the one order every gate of the chain names it
//! (after the weather panel, before the bounds a category gives and the scenario values; the
//! risk steps' checkRiskStepInputs keeps it, without the catalogue): scenario rows of no
//! source, unknown categories, media the panel does not save for the category, substances
//! missing from the catalogue, catalogue values no model
//! of `readers` can use, then the assessed region (checkAssessedRegion with `map`'s size, unless
//! `map` is null). A source's kind and substance come before any check of its values, whose bounds
//! depend on its category; the project's own rows come before the region they are computed over.
//! "" when nothing is.
std::string checkComputedSources(db::Database& projectDb, db::Database& systemDb, CatalogueReaders readers,
                                 const MapExtent* map);

//! The checks of the risk steps' stored data beyond the weather panel and the population
//! areas, the first refusal in the order of checkComputedSources: checkOrphanScenarios,
//! checkSourceCategories, checkSourceMedia (the individual-risk step reads the medium: a gas
//! below 0.3 MPa is released a tenth as often), checkAssessedRegion with `map`'s size, then checkScenarioFrequencies,
//! checkCloudWeatherCases, checkSourcePositions and checkConsequenceResults; "" when all pass.
std::string checkRiskStepInputs(db::Database& projectDb, const MapExtent& map, const std::string& tableSuffix = "");

//! The refusal of a step whose weather panel could not have been saved by the weather editor:
//! noWeatherDataMessage when the wind rose holds no frequency at all; otherwise the wind-rose
//! rules of the editor's save (every one of the 16 directions with a speed and a frequency
//! above 0, the frequencies adding up to 50 to 100 %), when `stabilityRead` its rules of
//! the stability classes (adding up to 80 to 100 %), and its rule of the annual mean wind speed
//! (basedata::meanWindSpeedTextMessage: every step that reads the panel splits its winds with
//! it, and would take the midpoint for one the save refuses), their message between
//! unusableWeatherPrefix and unusableWeatherSuffix; "" when the panel passes.
std::string weatherRefusal(const WeatherPanelInput& weather, bool stabilityRead);

//! The refusal of a step whose clouds disperse over the weather panel's terrain class when the box
//! shows none (basedata::terrainClassMessage: a project that stores none), which the save refuses
//! too, between unusableWeatherPrefix and unusableWeatherSuffix; "" for a class of the list.
std::string terrainRefusal(const WeatherPanelInput& weather);

//! The refusal of a step when the weather panel's map offset angle (`Txtjiaodu`) is one its save
//! refuses (basedata::mapAngleTextMessage: no number, or beyond one turn either way), between
//! unusableWeatherPrefix and unusableWeatherSuffix; "" for an angle the save stores (an empty box
//! is 0, as the save stores it). The risk steps turn every wind by it, and would take a text that
//! is no number by its leading digits; the chain's earlier steps refuse it too, before they write
//! anything.
std::string mapAngleRefusal(const WeatherPanelInput& weather);

//! The refusal of a step that reads the weather panel's annual mean temperature (`Textpjwd`, as
//! the steps read it: a single when the text is one number) when the weather panel's save would
//! refuse it (basedata::meanTemperatureTextMessage): an empty box, a text that is no number
//! (which the steps would replace by a default of their own) or a number beyond the air
//! temperatures a region can have; the save's message between unusableWeatherPrefix and
//! unusableWeatherSuffix; "" otherwise.
std::string meanTemperatureRefusal(const std::string& meanTemperatureText);

//! The refusal (unreasonableAreasMessage and the names, in table order) when a population
//! area holds a head count beyond 0 to basedata::largestHeadCount, or an area (mianji) that is
//! negative, or either of them not a number, or a
//! presence rate or protection factor outside 0 to 1, or any of them not finite; "" otherwise.
//! Empty values are left to the step's own rules.
std::string checkPopulationAreas(db::Database& projectDb);

} // namespace quarnel::calc
