#pragma once
// Table and field names of the system database (voxMDBsy.mdb) and of a project database
// (voxdball.mdb), gathered per table. Statements name tables and fields through these
// constants; values are always bound. Names compare without regard to letter case
// (`ID`, `id` and `Id` are one field), so code-side lookups use Recordset::fieldIndex.
// Fields that begin with a digit or hold "/", "(" or "%" must be double-quoted in SQL
// (quoteIdentifier).

namespace quarnel::db::schema {

// The program's own database files.
inline constexpr const char* systemDatabaseFile = "voxMDBsy.mdb";
inline constexpr const char* projectTemplateFile = "voxdba.mdb";
inline constexpr const char* projectDatabaseFile = "voxdball.mdb";

// ---------------------------------------------------------------- system database

//! Substances. Columns 0-8 are read by position, in this order.
namespace Substance {
inline constexpr const char* table = "危险化学品";
inline constexpr const char* number = "序号";        // 0
inline constexpr const char* chineseName = "C_name";  // 1
inline constexpr const char* englishName = "E_name";  // 2
inline constexpr const char* formula = "分子式";      // 3
inline constexpr const char* molarMass = "Mw";        // 4, g/mol
inline constexpr const char* cas = "CAS";             // 5
inline constexpr const char* rtecs = "RTECS";         // 6
inline constexpr const char* un = "UN";               // 7
inline constexpr const char* dangerousGoodsNumber = "W_no"; // 8
inline constexpr const char* liquidDensity = "ytmd";  // relative to water
inline constexpr const char* gasDensity = "qtmd";     // relative to air
inline constexpr const char* heatOfVaporisation = "Hv";
inline constexpr const char* liquidSpecificHeat = "Cp";
inline constexpr const char* boilingPoint = "Tb";
inline constexpr const char* lowerExplosionLimit = "爆炸下限(V%)";
inline constexpr const char* vapourPressure = "Pv";
inline constexpr const char* gasSpecificHeat = "Cv";
inline constexpr const char* heatOfCombustion = "Hc";
inline constexpr const char* burningRate = "燃烧速率";
inline constexpr const char* exposureLimit = "接触限值";
inline constexpr const char* toxicA = "毒性系数A";
inline constexpr const char* toxicB = "毒性系数B";
inline constexpr const char* toxicN = "毒性系数N";
inline constexpr const char* idlh = "IDLH";
inline constexpr const char* fireHazardClass = "建规火险分级";
} // namespace Substance

//! Population-area types. `区域类型` is column 0.
namespace AreaType {
inline constexpr const char* table = "区域属性";
inline constexpr const char* name = "区域类型"; // 0
inline constexpr const char* presence = "人员存在率";
inline constexpr const char* heatProtection = "抗热辐射系数";
inline constexpr const char* blastProtection = "抗冲击波系数";
} // namespace AreaType

//! Component failure rates, per year per component.
namespace FailureRate {
inline constexpr const char* table = "部件故障率";
inline constexpr const char* id = "id";
inline constexpr const char* smallHole = "泄漏频率";
inline constexpr const char* mediumHole = "中孔泄漏频率";
inline constexpr const char* largeHole = "大孔泄漏频率";
inline constexpr const char* rupture = "破裂频率";
} // namespace FailureRate

//! The login record: first row only.
namespace Login {
inline constexpr const char* table = "项目";
inline constexpr const char* password = "项目名称";
} // namespace Login

//! One row per schema or data upgrade that has run on a system database.
namespace Upgrade {
inline constexpr const char* table = "升级记录";
inline constexpr const char* name = "名称";
inline constexpr const char* time = "时间";
} // namespace Upgrade

// ---------------------------------------------------------------- project database

namespace Enterprise {
inline constexpr const char* table = "企业";
inline constexpr const char* id = "id";
inline constexpr const char* name = "企业名称";
inline constexpr const char* hazardTypes = "危险源类型";
inline constexpr const char* outline = "xy";
inline constexpr const char* layoutDrawing = "布局图";
inline constexpr const char* layoutLeft = "left";
inline constexpr const char* layoutBottom = "bott";
inline constexpr const char* layoutScale = "bili"; // twips per metre
inline constexpr const char* infoFile = "信息文件";
} // namespace Enterprise

namespace PopulationArea {
inline constexpr const char* table = "人口密度";
inline constexpr const char* id = "id";
inline constexpr const char* name = "名称";
inline constexpr const char* people = "人口数";
inline constexpr const char* presence = "人员存在率";
inline constexpr const char* heatProtection = "抗热辐射系数";
inline constexpr const char* blastProtection = "抗冲击波系数";
inline constexpr const char* type = "类型";
inline constexpr const char* onSite = "厂内"; // Yes/No
inline constexpr const char* outline = "xy";
inline constexpr const char* area = "mianji"; // m²
} // namespace PopulationArea

//! Regional weather: 17 rows in wind-rose order, matched by position.
namespace Weather {
inline constexpr const char* table = "气象条件";
inline constexpr const char* direction = "风向";
inline constexpr const char* speed = "风速";
inline constexpr const char* frequency = "风频";
inline constexpr const char* stabilityFrequency = "稳定度频率";
inline constexpr int rowCount = 17;
} // namespace Weather

//! The map and the annual weather: one row; `地图名` is column 0.
namespace Map {
inline constexpr const char* table = "地图";
inline constexpr const char* picture = "地图名"; // 0
inline constexpr const char* scale = "bili";     // twips per metre at zoom 1
inline constexpr const char* terrain = "地貌";
inline constexpr const char* meanWindSpeed = "平均风速";
inline constexpr const char* meanTemperature = "平均气温";
inline constexpr const char* offsetAngle = "地图偏移角度";
} // namespace Map

//! Map layers 0, 1, 2 in that row order.
namespace Layer {
inline constexpr const char* table = "图层";
inline constexpr const char* id = "id";
inline constexpr const char* shown = "是否显示"; // 1/0, not Yes/No
inline constexpr const char* colour = "颜色";
} // namespace Layer

//! Corners of the assessed region: row 1 lower left, row 2 upper right.
namespace RegionCorner {
inline constexpr const char* table = "规划点";
inline constexpr const char* x = "x";
inline constexpr const char* y = "y";
} // namespace RegionCorner

namespace HazardSource {
inline constexpr const char* table = "危险源";
inline constexpr const char* id = "id";
inline constexpr const char* enterpriseId = "qyid";
inline constexpr const char* name = "危险源名称";
inline constexpr const char* category = "危险源类别";
inline constexpr const char* phase = "介质状态";
inline constexpr const char* substanceNumber = "物质编号";
inline constexpr const char* temperature = "内部温度";   // °C
inline constexpr const char* pressure = "内部压力";      // MPa
inline constexpr const char* bundArea = "防护堤面积";    // m²
inline constexpr const char* inventory = "总容积或总质量";
inline constexpr const char* unitCount = "罐（包）数量";
inline constexpr const char* pipeDiameter = "管道直径mm";
inline constexpr const char* pipeMaxFlow = "管道最大流量"; // kg/s
inline constexpr const char* leakDuration = "泄漏时间";    // min
inline constexpr const char* containment = "孔初始离上方液位高度";
inline constexpr const char* cell[11] = {"cell0", "cell1", "cell2", "cell3", "cell4", "cell5",
                                         "cell6", "cell7", "cell8", "cell9", "cell10"};
inline constexpr const char* x1 = "x1";
inline constexpr const char* y1 = "y1";
inline constexpr const char* route = "xy";
inline constexpr const char* x2 = "x2";
inline constexpr const char* y2 = "y2";
inline constexpr const char* worstScenario = "最大后果情景";
inline constexpr const char* dominoRadius = "多米诺半径";
inline constexpr const char* dominoProbability = "多米诺概率";
inline constexpr const char* pll = "pll";
} // namespace HazardSource

namespace Scenario {
inline constexpr const char* table = "事故情景";
inline constexpr const char* scenarioId = "sgqjid";
inline constexpr const char* sourceId = "id";
//! The index over `sourceId`: the runs and the hazard list read scenarios by source.
inline constexpr const char* sourceIndex = "事故情景_危险源";
inline constexpr const char* failureMode = "失效模式";
inline constexpr const char* frequency = "失效概率";
inline constexpr const char* holeSize = "泄漏尺寸mm";
inline constexpr const char* continuous = "连续泄漏？";
inline constexpr const char* componentId = "部件ID";
inline constexpr const char* vapourCloudExplosion = "云爆/LEF";
inline constexpr const char* bleve = "BLEVE";
inline constexpr const char* poolFire = "池火";
inline constexpr const char* toxicDispersion = "有毒扩散";
inline constexpr const char* wholeExplosion = "整体爆炸";
inline constexpr const char* allowedModes = "可选灾害模式";
inline constexpr const char* stage = "jindu";
inline constexpr const char* releasedMass = "泄漏量kg";
inline constexpr const char* releaseRate = "泄漏速率kg/s";
inline constexpr const char* cloudMass = "蒸气云质量kg";
inline constexpr const char* vapourRate = "蒸发率(kg/s)";
inline constexpr const char* poolArea = "液池面积m";
inline constexpr const char* flashRate = "气体喷射速率";
//! The outcome groups whose weights and radii the consequence step writes:
//! X + "全概率" / "多米诺" / "风险半径" + k (k 1-6), e.g. "云爆风险半径6".
inline constexpr const char* outcomeGroups[4] = {"整体爆炸", "池火", "BLEVE", "云爆"};
inline constexpr const char* outcomeWeightSuffix = "全概率";
inline constexpr const char* outcomeDominoSuffix = "多米诺";
inline constexpr const char* outcomeRadiusSuffix = "风险半径";
} // namespace Scenario

//! Consequence records: the three harm radii are columns 4, 5 and 6.
namespace Consequence {
inline constexpr const char* table = "事故后果";
inline constexpr const char* sourceName = "危险源名称";  // 0
inline constexpr const char* scenarioId = "ID";          // 1
inline constexpr const char* scenario = "事故情景";      // 2
inline constexpr const char* disasterMode = "灾害模式";  // 3
inline constexpr const char* deathRadius = "死亡半径";   // 4
inline constexpr const char* injuryRadius = "重伤半径";  // 5
inline constexpr const char* lightInjuryRadius = "轻伤半径"; // 6
inline constexpr const char* dominoRadius = "多米诺半径";
inline constexpr const char* substance = "泄漏物质";
inline constexpr const char* selected = "yselect";
//! [m] where the march of a cloud outcome's cloud was cut, 0 when it was followed to its end
inline constexpr const char* cutDistance = "截断距离";
//! The zones of a cut cloud that may reach beyond the cut, one bit each (1 death, 2 serious
//! injury, 4 light injury); 0 when none may. Null on a row of an older version, which knew no
//! such difference: every zone of its cut cloud counts as cut.
inline constexpr const char* cutZones = "截断伤害区";
inline constexpr int deathRadiusColumn = 4;
} // namespace Consequence

namespace Dispersion {
inline constexpr const char* table = "扩散结果";
inline constexpr const char* enterpriseId = "qyID";
inline constexpr const char* scenarioId = "sgqjID";
inline constexpr const char* disasterMode = "灾害模式";
inline constexpr const char* weatherCase = "风向";
inline constexpr const char* stability = "大气稳定度";
inline constexpr const char* windSpeed = "风速";
inline constexpr const char* releaseProbability = "泄漏概率";
inline constexpr const char* ignitionProbability = "点火概率";
inline constexpr const char* cloudCentre = "云团中心";
inline constexpr const char* cloudExtent[6] = {"云团范围1", "云团范围2", "云团范围3",
                                               "云团范围4", "云团范围5", "云团范围6"};
inline constexpr const char* selected = "yselect";
} // namespace Dispersion

//! Contour settings: one row; `间隔` is column 0; levels are numbered first.
namespace RiskContour {
inline constexpr const char* table = "风险等值";
inline constexpr const char* step = "间隔"; // 0
inline constexpr const char* levelSelected[5] = {"1线选", "2线选", "3线选", "4线选", "5线选"};
inline constexpr const char* levelValue[5] = {"1线值", "2线值", "3线值", "4线值", "5线值"};
inline constexpr const char* levelColour[5] = {"1线色", "2线色", "3线色", "4线色", "5线色"};
inline constexpr const char* traced[5] = {"追踪1", "追踪2", "追踪3", "追踪4", "追踪5"};
inline constexpr const char* dominoComputed = "jisuan";
} // namespace RiskContour

//! F-N criteria: one row.
namespace SocietalCriterion {
inline constexpr const char* table = "社会风险标准";
inline constexpr const char* risk1 = "风险1";
inline constexpr const char* risk2 = "风险2";
inline constexpr const char* people1 = "人数1";
inline constexpr const char* people2 = "人数2";
} // namespace SocietalCriterion

namespace RiskPoint {
inline constexpr const char* table = "个人风险点";
inline constexpr const char* x = "x";
inline constexpr const char* y = "y";
inline constexpr const char* risk = "risk";
inline constexpr const char* selected = "yselect";
} // namespace RiskPoint

namespace ContourCrossing {
inline constexpr const char* table = "点0";
inline constexpr const char* x = "x";
inline constexpr const char* y = "y";
inline constexpr const char* selected = "yselect";
inline constexpr const char* trace = "横块";
} // namespace ContourCrossing

namespace RiskCurve {
inline constexpr const char* table = "风险曲线";
inline constexpr const char* id = "id";
inline constexpr const char* risk = "risk";
inline constexpr const char* selected = "yselect";
} // namespace RiskCurve

namespace RiskCurvePoint {
inline constexpr const char* table = "风险线交点";
inline constexpr const char* curveId = "id";
inline constexpr const char* pointId = "myid";
inline constexpr const char* nextId = "nextid";
inline constexpr const char* x = "x";
inline constexpr const char* y = "y";
inline constexpr const char* risk = "risk";
inline constexpr const char* selected = "yselect";
} // namespace RiskCurvePoint

namespace SocietalRisk {
inline constexpr const char* table = "厂内社会风险";
inline constexpr const char* sourceId = "危险源";
inline constexpr const char* enterpriseId = "企业";
inline constexpr const char* area = "涉及区域";
inline constexpr const char* probability = "事故情景概率";
inline constexpr const char* deaths = "死亡人数";
inline constexpr const char* onSite = "厂内否";
inline constexpr const char* selected = "yselect";
} // namespace SocietalRisk

namespace EmergencyIndicator {
inline constexpr const char* table = "应急能力";
inline constexpr const char* code = "指标代码";
inline constexpr const char* parentCode = "上级代码";
inline constexpr const char* description = "指标描述";
inline constexpr const char* score = "得分";
inline constexpr const char* weight = "权重";
} // namespace EmergencyIndicator

} // namespace quarnel::db::schema
