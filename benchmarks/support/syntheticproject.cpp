/*
 * Builds a complete synthetic project in a temporary folder for benchmarks. It copies the project
 * template and the system database from the program folder and opens both with the deployment's
 * database key. Inside one transaction it fills the project with region corners, weather,
 * enterprises, population areas and hazard sources, all drawn from one seeded Mersenne Twister, so
 * the same options give the same project. Each source row goes to GeneratedScenarioWriter, which
 * inserts the scenario rows that the hazards subsystem generates for it. The destructor closes
 * both databases and deletes the folder, and setAllStages rewinds scenario stages between
 * benchmark runs.
 */
#include "support/syntheticproject.h"

#include "app/fixedlists.h"
#include "basedata/weathersheet.h"
#include "basedata/weatherstore.h"
#include "hazards/scenariogeneration.h"
#include "hazards/substanceclassification.h"
#include "platform/core/componentregistry.h"
#include "platform/core/numtext.h"
#include "platform/core/settings.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace quarnel::bench {

namespace fs = std::filesystem;
using db::Value;
namespace schema = db::schema;

// The key is read on the first call from the deployment settings of the program folder and kept in
// a static. If the settings cannot be read, the call throws runtime_error with the reported
// problem; because the static's initialiser threw, the next call tries again.
const std::string& databaseKey()
{
    static const std::string key = [] {
        std::string problem;
        auto settings = readDeploymentSettings(settingsFile(programFolder()), &problem);
        if (!settings)
            throw std::runtime_error("synthetic project: " + problem);
        return settings->databasePassword;
    }();
    return key;
}

// Binds the model objects through a component registry of the program folder, throws if binding
// fails, and moves the bound objects out to the caller.
ModelObjects programModelObjects()
{
    ComponentRegistry registry(programFolder());
    auto objects = bindModelObjects(registry);
    if (!objects)
        throw std::runtime_error("synthetic project: the model library of the program folder cannot be loaded");
    return std::move(*objects);
}

// Gives readable names for the source kinds. "?" comes back only for a value outside the
// enumeration.
const char* sourceKindName(SourceKind kind)
{
    switch (kind) {
    case SourceKind::LpgSphere: return "LPG sphere";
    case SourceKind::AmmoniaTank: return "ammonia tank";
    case SourceKind::ChlorineCylinders: return "chlorine cylinders";
    case SourceKind::GasolineTank: return "gasoline tank";
    case SourceKind::GasPipeline: return "natural-gas pipeline";
    case SourceKind::Boiler: return "boiler";
    case SourceKind::PackagedExplosives: return "packaged explosives";
    case SourceKind::ProcessUnit: return "process unit";
    }
    return "?";
}

namespace {

// Substance number used by packaged explosives. addExplosiveSubstance writes it into the copied
// system database, so that the classification in GeneratedScenarioWriter can find it.
constexpr int explosiveSubstance = 9101;

// All draws of a project come from one seeded stream, so the order of calls is part of the output:
// adding or moving one draw changes every value drawn after it.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    double uniform(double low, double high)
    {
        // Divides a 32-bit draw by 2^32 to get a fraction in [0, 1), so high itself is never
        // returned. For example, uniform(150, 400) with the draw 2^31 gives 275.
        return low + (high - low) * (static_cast<double>(engine_()) / 4294967296.0);
    }
    // Inclusive at both ends through the remainder: integer(1, 4) returns draw % 4 + 1, one of 1,
    // 2, 3 or 4.
    int integer(int low, int high) { return low + static_cast<int>(engine_() % static_cast<std::uint32_t>(high - low + 1)); }
    bool chance(double p) { return uniform(0, 1) < p; }
    template <class T, std::size_t N>
    const T& pick(const T (&items)[N]) { return items[static_cast<std::size_t>(integer(0, static_cast<int>(N) - 1))]; }

private:
    std::mt19937 engine_;
};

//! A Single field: the value the program would store.
double single(double v)
{
    // Rounds through float, so the double equals what a single-precision column holds; 0.1 becomes
    // 0.100000001490116….
    return static_cast<double>(static_cast<float>(v));
}

//! Whole decimetres, as a position placed on the map.
double metres(double v)
{
    // Rounds to a tenth of a metre: 123.456 becomes 123.5, and -0.04 becomes -0.0.
    return std::round(v * 10) / 10;
}

std::string pointText(double x, double y)
{
    // One point as "x,y|" in the single-precision text form; outlines and routes are these pieces
    // joined together.
    return numtext::singleText(static_cast<float>(x)) + "," + numtext::singleText(static_cast<float>(y)) + "|";
}

std::string rectangleText(double x0, double y0, double x1, double y1)
{
    // The four corners in the order lower left, lower right, upper right, upper left.
    return pointText(x0, y0) + pointText(x1, y0) + pointText(x1, y1) + pointText(x0, y1);
}

//! One hazard-source row as the panel's save stores it, with what its scenarios need.
struct Source {
    SourceKind kind{};
    int enterpriseId = 0;
    std::string name, category, phase;
    std::optional<int> substance;
    // An empty optional is stored as NULL through optionalValue; makeSource empties pressure, bund
    // and diameter for packaged explosives.
    std::optional<double> temperature, pressure, bund, diameter, maxFlow;
    // A containment of 1 becomes the factor 0.1 in the writer; any other value becomes 1.
    double inventory = 0, units = 1, leakMinutes = 10, containment = 0;
    // Eleven component flags stored in the cell columns. The writer reads flag 4 as the vessel
    // check and flags 9 and 10 as column or reactor.
    std::array<bool, 11> cells{};
    double x = 0, y = 0;
    // Empty for every kind except pipelines, and stored as NULL when empty.
    std::string route;
    //! Disaster modes of the kind, used where the classification of a save would refuse
    //! the substance (a boiler's water): cloud, BLEVE, pool fire, toxic, whole explosion.
    std::array<bool, 5> modes{};
    bool unitRupture = false;
};

// id is the enterprise's rowid; x0, y0 to x1, y1 is its rectangle in metres.
struct Enterprise {
    int id = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

//! The scenario rows of the hazard-source save: the substance classification and the
//! scenario generation of the hazards subsystem over the stored record.
class GeneratedScenarioWriter {
public:
    // Reads the failure-rate table once for all sources. It then builds one parameterised INSERT
    // with quoted column names and one placeholder per column; its column order must match the
    // order in which write pushes its parameters.
    GeneratedScenarioWriter(db::Database& projectDb, db::Database& systemDb, float ambientTemperature)
        : db_(projectDb), systemDb_(systemDb), rates_(hazards::readFailureRates(systemDb)),
          ambientTemperature_(ambientTemperature)
    {
        namespace t = schema::Scenario;
        // The five mode columns between componentId and allowedModes take the flags of row.modes
        // in the order they are pushed, so this list and GeneratedScenario's mode order must
        // agree.
        const char* columns[] = {t::sourceId,   t::failureMode, t::frequency, t::holeSize,
                                 t::continuous, t::componentId, t::vapourCloudExplosion, t::bleve,
                                 t::poolFire,   t::toxicDispersion, t::wholeExplosion, t::allowedModes,
                                 t::stage};
        std::string names, marks;
        for (const char* column : columns) {
            names += (names.empty() ? "" : ",") + db::quoteIdentifier(column);
            marks += marks.empty() ? "?" : ",?";
        }
        insert_ = "INSERT INTO " + db::quoteIdentifier(t::table) + " (" + names + ") VALUES (" + marks + ")";
    }

    // Maps the source to the generator's input, classifies its substance under the ambient
    // temperature, generates the scenarios and inserts one row per scenario. Returns how many rows
    // were inserted.
    int write(int sourceId, const Source& s)
    {
        hazards::ScenarioSource source;
        source.category = category(s);
        source.pipeDiameter = s.diameter;
        source.pressure = s.pressure;
        source.inventory = static_cast<float>(s.inventory);
        source.components = s.cells;
        source.unitCount = static_cast<int>(s.units);
        source.containmentFactor = s.containment == 1 ? 0.1f : 1.0f;
        hazards::ClassificationInput in;
        in.explosivesPackage = s.kind == SourceKind::PackagedExplosives;
        in.mediumState = s.phase;
        in.workingPressure = static_cast<float>(s.pressure.value_or(0));
        in.internalTemperature = s.temperature.value_or(0.01);
        in.ambientTemperature = ambientTemperature_;
        // Flags 9 and 10 mark a column or reactor; flag 4 marks the vessel check.
        in.columnOrReactor = s.cells[9] || s.cells[10];
        in.vesselChecked = s.cells[4];
        // The substance is looked up by its number as text; a source without a number looks up
        // "0".
        const auto substance = hazards::findSubstance(systemDb_, std::to_string(s.substance.value_or(0)));
        const hazards::Classification c = hazards::classifySubstance(substance, in);
        // When classification refuses the substance, the modes and unit rupture set in makeSource
        // are used and the evaporation fraction keeps its default. Otherwise all three come from
        // the classification.
        if (c.refusal) {
            // a save would refuse the source (a boiler's water, say): keep the kind's own modes
            source.modes = s.modes;
            source.unitRupture = s.unitRupture;
        } else {
            source.modes = c.modes;
            source.unitRupture = c.unitRupture;
            source.evaporationFraction = c.evaporationFraction;
        }
        const auto rows = hazards::generateScenarios(source, rates_);
        for (const hazards::GeneratedScenario& row : rows) {
            // Parameters follow the INSERT's column order: the six scalar values, the mode flags,
            // then allowedModes and stage.
            db::Params params{sourceId, row.failureMode, row.frequency, row.holeSize, Value::boolean(row.continuous),
                              row.componentId};
            for (bool on : row.modes)
                params.push_back(Value::boolean(on));
            params.emplace_back(row.allowedModes);
            params.emplace_back(row.stage);
            db_.execute(insert_, params);
        }
        return static_cast<int>(rows.size());
    }

private:
    // ProcessUnit picks continuous or batch from the category text that makeSource wrote. The
    // final return only serves values outside the enumeration.
    static hazards::Category category(const Source& s)
    {
        switch (s.kind) {
        case SourceKind::LpgSphere: return hazards::Category::Sphere;
        case SourceKind::AmmoniaTank: return hazards::Category::HorizontalTank;
        case SourceKind::ChlorineCylinders: return hazards::Category::Cylinder;
        case SourceKind::GasolineTank: return hazards::Category::VerticalTank;
        case SourceKind::GasPipeline: return hazards::Category::Pipeline;
        case SourceKind::Boiler: return hazards::Category::Boiler;
        case SourceKind::PackagedExplosives: return hazards::Category::Explosives;
        case SourceKind::ProcessUnit:
            return s.category == "连续进料" ? hazards::Category::ContinuousUnit : hazards::Category::BatchUnit;
        }
        return hazards::Category::VerticalTank;
    }

    db::Database& db_;
    db::Database& systemDb_;
    hazards::FailureRateTable rates_;
    float ambientTemperature_;
    std::string insert_;
};

// Places the source at random in the central 80 % of the enterprise rectangle, then fills the
// fields of its kind. Temperature 0.01 and a pressure, bund and maximum flow of 0 are the defaults
// that a kind does not overwrite. The draws happen in a fixed order: x, y, then the draws of the
// kind.
Source makeSource(SourceKind kind, int serial, const Enterprise& e, Random& random)
{
    Source s;
    s.kind = kind;
    s.enterpriseId = e.id;
    s.temperature = 0.01;
    s.pressure = 0;
    s.bund = 0;
    s.maxFlow = 0;
    const double cx = (e.x0 + e.x1) / 2, cy = (e.y0 + e.y1) / 2;
    s.x = metres(random.uniform(cx - (e.x1 - e.x0) * 0.4, cx + (e.x1 - e.x0) * 0.4));
    s.y = metres(random.uniform(cy - (e.y1 - e.y0) * 0.4, cy + (e.y1 - e.y0) * 0.4));
    const std::string number = std::to_string(serial);
    switch (kind) {
    case SourceKind::LpgSphere: {
        const double volumes[] = {400, 1000, 2000};
        const double diameters[] = {100, 150, 200};
        s.name = "液化石油气球罐" + number;
        s.category = "球形罐";
        s.phase = "0液态";
        s.substance = 1034;
        s.pressure = 1.6;
        s.inventory = random.pick(volumes);
        s.units = random.integer(1, 4);
        s.diameter = random.pick(diameters);
        s.maxFlow = std::round(random.uniform(10, 40));
        s.cells[0] = s.cells[1] = s.cells[4] = true;
        s.modes = {true, true, true, false, false};
        s.unitRupture = true;
        break;
    }
    case SourceKind::AmmoniaTank: {
        const double volumes[] = {50, 100, 200};
        const double diameters[] = {50, 80, 100};
        s.name = "液氨储罐" + number;
        s.category = "卧罐";
        s.phase = "0液态";
        s.substance = 1535;
        s.pressure = 1.5;
        s.inventory = random.pick(volumes);
        s.units = random.integer(1, 3);
        s.diameter = random.pick(diameters);
        s.maxFlow = std::round(random.uniform(5, 15));
        const int protection = random.integer(0, 2);
        // The draw 0, 1 or 2 gives a containment of 0, 1 or -2.5; only 1 reduces the writer's
        // factor.
        s.containment = protection == 2 ? -2.5 : protection;
        s.bund = random.chance(0.5) ? 300 : 0;
        s.cells[0] = s.cells[1] = s.cells[4] = true;
        s.modes = {true, false, false, true, false};
        break;
    }
    case SourceKind::ChlorineCylinders:
        s.name = "液氯钢瓶库" + number;
        s.category = "压力钢瓶";
        s.phase = "0液态";
        s.substance = 1002;
        s.pressure = 1.0;
        s.inventory = 0.8;
        s.units = random.integer(20, 40);
        s.diameter = 0;
        s.cells[4] = true;
        s.modes = {false, false, false, true, false};
        break;
    case SourceKind::GasolineTank: {
        const double volumes[] = {1000, 2000, 5000};
        const double diameters[] = {150, 200, 250};
        s.name = "汽油储罐区" + number;
        s.category = "柱形罐";
        s.phase = "0液态";
        s.substance = 1051;
        s.inventory = random.pick(volumes);
        s.units = random.integer(2, 6);
        // A bund between 2 000 and 8 000 in steps of 10, e.g. a draw of 412.3 rounds to 412 and
        // gives 4 120.
        s.bund = std::round(random.uniform(200, 800)) * 10;
        s.diameter = random.pick(diameters);
        s.maxFlow = std::round(random.uniform(20, 60));
        s.leakMinutes = 15;
        s.cells[0] = s.cells[1] = s.cells[4] = true;
        s.modes = {true, false, true, false, false};
        break;
    }
    case SourceKind::GasPipeline: {
        const double diameters[] = {300, 400, 500, 600};
        s.name = "天然气管道" + number;
        s.category = "长压力管道";
        s.phase = "1气态";
        s.substance = 1031;
        s.pressure = 4.0;
        s.diameter = random.pick(diameters);
        s.maxFlow = std::round(random.uniform(20, 80));
        // The inventory is 600 times the maximum flow: a flow of 50 gives 30 000.
        s.inventory = 600 * *s.maxFlow;
        s.leakMinutes = 5;
        s.cells[0] = true;
        s.modes = {true, false, false, false, false};
        // a route of three points leaving the enterprise
        const double angle = random.uniform(0, 6.283185307179586);
        const double length = random.uniform(500, 1500);
        const double ex = metres(s.x + std::cos(angle) * length), ey = metres(s.y + std::sin(angle) * length);
        const double mx = metres((s.x + ex) / 2 + random.uniform(-100, 100));
        const double my = metres((s.y + ey) / 2 + random.uniform(-100, 100));
        s.route = pointText(s.x, s.y) + pointText(mx, my) + pointText(ex, ey);
        break;
    }
    case SourceKind::Boiler:
        s.name = "燃煤锅炉" + number;
        s.category = "锅炉";
        s.phase = "0液态";
        s.substance = 4050;
        s.pressure = 1.25;
        s.temperature = 194;
        s.inventory = std::round(random.uniform(10, 30));
        s.units = random.integer(1, 3);
        s.diameter = 0;
        s.cells[4] = true;
        s.modes = {false, false, false, false, true};
        break;
    case SourceKind::PackagedExplosives: {
        const double masses[] = {25, 100, 500};
        s.name = "炸药库" + number;
        s.category = "爆炸品箱包";
        s.phase = "2固态";
        s.substance = explosiveSubstance;
        s.pressure.reset(); // the category empties these boxes
        s.bund.reset();
        s.diameter.reset();
        s.inventory = random.pick(masses);
        s.units = random.integer(10, 100);
        s.modes = {false, false, false, false, true};
        break;
    }
    case SourceKind::ProcessUnit: {
        const bool gas = random.chance(0.4);
        const bool continuous = random.chance(0.5);
        const double diameters[] = {80, 100, 150, 200, 250};
        s.category = continuous ? "连续进料" : "间歇进料";
        s.diameter = random.pick(diameters);
        s.maxFlow = std::round(random.uniform(5, 20));
        s.inventory = std::round(random.uniform(20, 80));
        s.units = random.integer(1, 2);
        // One decimal between 0.8 and 2.5, e.g. a draw of 17.6 rounds to 18 and gives 1.8.
        s.pressure = single(std::round(random.uniform(8, 25)) / 10);
        s.cells[0] = s.cells[1] = s.cells[6] = true;
        s.unitRupture = true;
        if (gas) {
            const int substances[] = {1056, 1040, 1033};
            s.name = "气相反应装置" + number;
            s.phase = "1气态";
            s.substance = random.pick(substances);
            s.temperature = std::round(random.uniform(40, 120));
            // One of cells 5 and 8 is set at random, and 7 and 10 always, so a gas unit counts as
            // a reactor for the classification.
            s.cells[random.chance(0.5) ? 5 : 8] = true;
            s.cells[7] = true;
            s.cells[10] = true;
            s.modes = {true, false, false, false, false};
        } else {
            const int substances[] = {1042, 1050, 1049};
            s.name = "精馏装置" + number;
            s.phase = "0液态";
            s.substance = random.pick(substances);
            s.temperature = std::round(random.uniform(60, 160));
            s.bund = random.chance(0.5) ? 500 : 0;
            s.cells[2] = true;
            s.cells[3] = random.chance(0.3);
            s.cells[random.chance(0.5) ? 9 : 10] = true;
            s.modes = {true, false, true, false, false};
        }
        break;
    }
    }
    // The values are brought to single precision after every kind has set them, so the
    // classification and the stored row both see the same numbers.
    if (s.temperature)
        s.temperature = single(*s.temperature);
    if (s.pressure)
        s.pressure = single(*s.pressure);
    s.inventory = single(s.inventory);
    return s;
}

Value optionalValue(const std::optional<double>& v)
{
    return v ? Value(*v) : Value();
}

// Writes the source row with its quoted columns and one placeholder per value, the eleven cell
// flags coming last. Returns the new rowid, which becomes the source id of its scenario rows.
int insertSource(db::Database& db, const Source& s)
{
    namespace t = schema::HazardSource;
    std::vector<std::pair<const char*, Value>> fields = {
        {t::enterpriseId, s.enterpriseId},
        {t::name, s.name},
        {t::category, s.category},
        {t::phase, s.phase},
        {t::substanceNumber, s.substance ? Value(*s.substance) : Value()},
        {t::temperature, optionalValue(s.temperature)},
        {t::pressure, optionalValue(s.pressure)},
        {t::bundArea, optionalValue(s.bund)},
        {t::inventory, s.inventory},
        {t::unitCount, s.units},
        {t::pipeDiameter, optionalValue(s.diameter)},
        {t::pipeMaxFlow, optionalValue(s.maxFlow)},
        {t::leakDuration, s.leakMinutes},
        {t::containment, s.containment},
        {t::x1, single(s.x)},
        {t::y1, single(s.y)},
        {t::route, s.route.empty() ? Value() : Value(s.route)},
    };
    for (int k = 0; k < 11; ++k)
        fields.emplace_back(t::cell[k], Value::boolean(s.cells[static_cast<std::size_t>(k)]));
    std::string names, marks;
    db::Params params;
    for (auto& [name, value] : fields) {
        names += (names.empty() ? "" : ",") + db::quoteIdentifier(name);
        marks += marks.empty() ? "?" : ",?";
        params.push_back(value);
    }
    db.execute("INSERT INTO " + db::quoteIdentifier(t::table) + " (" + names + ") VALUES (" + marks + ")", params);
    return static_cast<int>(db.lastInsertRowid());
}

// Deletes any earlier row with the same number before inserting, so the number is present exactly
// once.
void addExplosiveSubstance(db::Database& systemDb)
{
    namespace t = schema::Substance;
    systemDb.execute("DELETE FROM " + db::quoteIdentifier(t::table) + " WHERE " + t::number + "=?", {explosiveSubstance});
    systemDb.execute("INSERT INTO " + db::quoteIdentifier(t::table) + " (" + t::number + "," + t::chineseName + "," +
                         t::molarMass + "," + t::dangerousGoodsNumber + "," + t::liquidDensity + "," + t::gasDensity +
                         "," + t::heatOfCombustion + "," + t::boilingPoint + ") VALUES (?,?,?,?,?,?,?,?)",
                     {explosiveSubstance, "工业炸药(按TNT计)", "227.13", "11035", "1.654", "无意义", "4184", "无意义"});
}

// Updates the first 17 weather rows in rowid order: 16 direction rows, then a calm row with speed
// 1.0. The direction shares add up to 88 % and the calm row adds 12 %, 100 % in all. Only the
// first six rows get a stability share (4+11+17+42+15+11 = 100 %); the others get 0. Every share
// is stored as a fraction, so 9 % is stored as 0.09.
void writeWeather(db::Database& db)
{
    namespace w = schema::Weather;
    // a river-valley rose: mostly east and west winds, 12 % calm
    const double percent[16] = {9, 7, 5, 4, 4, 5, 6, 7, 8, 6, 5, 4, 4, 5, 5, 4};
    const double speed[16] = {3.2, 2.8, 2.4, 2.1, 2.0, 2.2, 2.6, 3.0, 3.6, 3.1, 2.7, 2.3, 2.1, 2.4, 2.9, 3.4};
    const double stability[6] = {4, 11, 17, 42, 15, 11};
    auto rows = db.query(std::string("SELECT rowid FROM ") + w::table + " ORDER BY rowid LIMIT 17");
    int index = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++index) {
        const bool calm = index == 16;
        db.execute(std::string("UPDATE ") + w::table + " SET " + w::speed + "=?," + w::frequency + "=?," +
                       w::stabilityFrequency + "=? WHERE rowid=?",
                   {calm ? 1.0 : speed[index], single((calm ? 12 : percent[index]) / 100),
                    index < 6 ? single(stability[index] / 100) : 0.0, rows.field(0).toInt64()});
    }
    namespace m = schema::Map;
    // The mean temperature 15.5 is the same value the constructor gives GeneratedScenarioWriter as
    // its ambient temperature.
    db.execute(std::string("UPDATE ") + m::table + " SET " + m::terrain + "=?," + m::meanWindSpeed + "=?," +
                   m::meanTemperature + "=?," + m::offsetAngle + "=?",
               {3, single(2.6), single(15.5), 0.0});
}

//! A village beside a pipeline: its outline and area [m²].
struct Village {
    std::string outline;
    double area = 0;
};

//! Gives a pipeline a route of 2-8 km in four to seven straight stretches, kept inside the
//! region, and returns a village of 200-600 m by 100-250 m beside one of its stretches,
//! 40-200 m from the line.
Village layLongRoute(Source& s, double regionSize, Random& random)
{
    const double margin = 200;
    const auto inside = [&](double v) { return std::clamp(v, margin, regionSize - margin); };
    const int stretches = random.integer(4, 7);
    const double length = random.uniform(2000, 8000);
    double heading = random.uniform(0, 6.283185307179586);
    double x = s.x, y = s.y;
    s.route = pointText(x, y);
    std::vector<std::array<double, 4>> lines;
    for (int k = 0; k < stretches; ++k) {
        heading += random.uniform(-0.6, 0.6);
        double nx = x + std::cos(heading) * length / stretches;
        double ny = y + std::sin(heading) * length / stretches;
        if (nx != inside(nx) || ny != inside(ny)) {
            heading += 3.141592653589793; // turn back into the region
            nx = inside(x + std::cos(heading) * length / stretches);
            ny = inside(y + std::sin(heading) * length / stretches);
        }
        nx = metres(nx);
        ny = metres(ny);
        lines.push_back({x, y, nx, ny});
        s.route += pointText(nx, ny);
        x = nx;
        y = ny;
    }
    // The village is laid beside one stretch picked at random. A zero-length stretch falls back to
    // the x axis as its direction.
    const auto& line = lines[static_cast<std::size_t>(random.integer(0, stretches - 1))];
    const double dx = line[2] - line[0], dy = line[3] - line[1];
    const double along = std::hypot(dx, dy);
    const double ux = along > 0 ? dx / along : 1, uy = along > 0 ? dy / along : 0;
    const double side = random.chance(0.5) ? 1 : -1;
    const double gap = random.uniform(40, 200), depth = random.uniform(100, 250), width = random.uniform(200, 600);
    // The village starts at a random point along the stretch; if the stretch is shorter than the
    // village's width, it starts at the stretch's first point and reaches beyond its end.
    const double startAlong = random.uniform(0, std::max(0.0, along - width));
    // The normal points left or right of the stretch depending on side; the offsets gap and
    // gap+depth are measured along it.
    const double nx = -uy * side, ny = ux * side;
    const double ax = line[0] + ux * startAlong, ay = line[1] + uy * startAlong;
    Village village;
    for (const auto& [a, o] : {std::pair{0.0, gap}, std::pair{width, gap}, std::pair{width, gap + depth},
                               std::pair{0.0, gap + depth}})
        village.outline += pointText(metres(ax + ux * a + nx * o), metres(ay + uy * a + ny * o));
    // The area is width × depth before rounding, so it can differ slightly from the area of the
    // rounded outline.
    village.area = width * depth;
    return village;
}

fs::path makeTemporaryFolder()
{
    // mkdtemp replaces the trailing XXXXXX of the buffer in place and creates the folder, so the
    // buffer then holds the folder's path.
    std::string pattern = (fs::temp_directory_path() / "quarnel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("synthetic project: cannot create a temporary folder");
    return fs::path(pattern);
}

} // namespace

SyntheticProject::SyntheticProject(const SyntheticProjectOptions& options)
{
    // Counts from 1 to 100 000 are accepted; any other count throws before anything is created on
    // disk.
    if (options.sourceCount < 1 || options.sourceCount > 100000)
        throw std::invalid_argument("synthetic project: source count out of range");
    // The system database sits in the root and the project database in a subfolder named after the
    // source count; the destructor deletes the root with both of them.
    root_ = makeTemporaryFolder();
    projectFolder_ = root_ / ("合成项目" + std::to_string(options.sourceCount));
    fs::create_directories(projectFolder_);
    fs::copy_file(programFolder() / schema::projectTemplateFile, projectFolder_ / schema::projectDatabaseFile);
    fs::copy_file(programFolder() / schema::systemDatabaseFile, root_ / schema::systemDatabaseFile);
    projectDb_ = db::Database::open(projectFolder_ / schema::projectDatabaseFile, databaseKey());
    systemDb_ = db::Database::open(root_ / schema::systemDatabaseFile, databaseKey());
    // The explosive substance must be present before any packaged-explosives source is classified
    // in the loop below.
    addExplosiveSubstance(systemDb_);

    Random random(options.seed);
    // A pipeline project always uses a region of 12 000 m and ignores regionSize.
    const double size = options.pipelines ? 12000 : options.regionSize;
    // Every insert up to commit() is part of this one transaction, which makes the bulk writes a
    // single commit.
    db::Database::Transaction transaction(projectDb_);

    // region corners: lower left, upper right
    for (double corner : {0.0, size})
        projectDb_.execute(std::string("INSERT INTO ") + schema::RegionCorner::table + " (x, y) VALUES (?, ?)",
                           {corner, corner});
    writeWeather(projectDb_);

    // enterprises: squares of 150-400 m, kept inside the region
    enterpriseCount_ = std::max(3, (options.sourceCount + 7) / 8);
    std::vector<Enterprise> enterprises;
    for (int i = 0; i < enterpriseCount_; ++i) {
        Enterprise e;
        const double w = random.uniform(150, 400), h = random.uniform(150, 400);
        // The lower-left corner is drawn in [0.1·size, 0.9·size − width], so each enterprise ends
        // at or before 90 % of the region.
        e.x0 = metres(random.uniform(0.1 * size, 0.9 * size - w));
        e.y0 = metres(random.uniform(0.1 * size, 0.9 * size - h));
        e.x1 = metres(e.x0 + w);
        e.y1 = metres(e.y0 + h);
        namespace t = schema::Enterprise;
        projectDb_.execute(std::string("INSERT INTO ") + t::table + " (" + t::name + "," + t::hazardTypes + "," +
                               t::outline + ") VALUES (?,?,?)",
                           {"化工企业" + std::to_string(i + 1), i % 2 == 0 ? "012" : "0", rectangleText(e.x0, e.y0, e.x1, e.y1)});
        e.id = static_cast<int>(projectDb_.lastInsertRowid());
        enterprises.push_back(e);
    }

    // population areas around and inside the enterprises
    struct AreaType { std::string name; double presence, heat, blast; };
    std::vector<AreaType> types;
    {
        namespace t = schema::AreaType;
        // Area types come from the system database in rowid order. If that table is empty, a
        // single built-in type is used, so the random pick below always has a type to choose.
        auto rows = systemDb_.query(std::string("SELECT ") + t::name + "," + t::presence + "," + t::heatProtection +
                                    "," + t::blastProtection + " FROM " + t::table + " ORDER BY rowid");
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            types.push_back({rows.field(0).toText(), rows.field(1).toDouble(), rows.field(2).toDouble(),
                             rows.field(3).toDouble()});
        if (types.empty())
            types.push_back({"城镇居民区", 0.78, 0.5, 1});
    }
    // 6 + sources/10 areas, rounded down: 500 sources give 56. The pipeline villages are added to
    // this count later.
    populationAreaCount_ = 6 + options.sourceCount / 10;
    for (int i = 0; i < populationAreaCount_; ++i) {
        // Every fourth area (i % 4 == 3) is on site: 30 % of the width and height of enterprise i
        // mod count, set 10 % in from its lower-left corner. The other areas lie anywhere in the
        // region.
        const bool onSite = i % 4 == 3;
        double x0, y0, w, h;
        if (onSite) {
            const Enterprise& e = enterprises[static_cast<std::size_t>(i) % enterprises.size()];
            w = (e.x1 - e.x0) * 0.3;
            h = (e.y1 - e.y0) * 0.3;
            x0 = e.x0 + (e.x1 - e.x0) * 0.1;
            y0 = e.y0 + (e.y1 - e.y0) * 0.1;
        } else {
            w = random.uniform(150, 500);
            h = random.uniform(150, 500);
            x0 = random.uniform(0, size - w);
            y0 = random.uniform(0, size - h);
        }
        x0 = metres(x0);
        y0 = metres(y0);
        const double x1 = metres(x0 + w), y1 = metres(y0 + h);
        // On-site areas use fixed presence and protection values and draw no type, so the random
        // stream advances differently for them.
        const AreaType& type = onSite ? AreaType{"厂区作业区", 0.5, 1, 1} : types[static_cast<std::size_t>(random.integer(0, static_cast<int>(types.size()) - 1))];
        const double people = onSite ? std::round(random.uniform(20, 200)) : std::round(random.uniform(50, 3000));
        namespace t = schema::PopulationArea;
        projectDb_.execute(std::string("INSERT INTO ") + t::table + " (" + t::name + "," + t::people + "," +
                               t::presence + "," + t::heatProtection + "," + t::blastProtection + "," + t::type + "," +
                               t::onSite + "," + t::outline + "," + t::area + ") VALUES (?,?,?,?,?,?,?,?,?)",
                           {(onSite ? "厂内人员区" : "人口区") + std::to_string(i + 1), people, single(type.presence),
                            single(type.heat), single(type.blast), type.name, Value::boolean(onSite),
                            rectangleText(x0, y0, x1, y1), single((x1 - x0) * (y1 - y0))});
    }

    // hazard sources and their scenarios
    GeneratedScenarioWriter writer(projectDb_, systemDb_, static_cast<float>(single(15.5)));
    for (int i = 0; i < options.sourceCount; ++i) {
        // Without pipelines the kinds repeat in the enumeration's order, and source i goes to
        // enterprise i mod count.
        const auto kind = options.pipelines ? SourceKind::GasPipeline : static_cast<SourceKind>(i % sourceKindCount);
        const Enterprise& e = enterprises[static_cast<std::size_t>(i) % enterprises.size()];
        Source source = makeSource(kind, i + 1, e, random);
        if (options.pipelines) {
            // Replaces the route makeSource drew and gives each pipeline its own village, which is
            // inserted before the source row.
            const Village village = layLongRoute(source, size, random);
            namespace t = schema::PopulationArea;
            projectDb_.execute(std::string("INSERT INTO ") + t::table + " (" + t::name + "," + t::people + "," +
                                   t::presence + "," + t::heatProtection + "," + t::blastProtection + "," + t::type +
                                   "," + t::onSite + "," + t::outline + "," + t::area + ") VALUES (?,?,?,?,?,?,?,?,?)",
                               {"沿线村庄" + std::to_string(i + 1), std::round(random.uniform(100, 1500)),
                                single(0.78), single(0.5), 1.0, "农村居民点", Value::boolean(false), village.outline,
                                single(village.area)});
            ++populationAreaCount_;
        }
        // The source row is inserted first, because its rowid is the source id of every scenario
        // row the writer adds.
        const int id = insertSource(projectDb_, source);
        scenarioCount_ += writer.write(id, source);
        ++kindCounts_[static_cast<std::size_t>(kind)];
    }
    sourceCount_ = options.sourceCount;
    transaction.commit();
}

SyntheticProject::~SyntheticProject()
{
    // Both databases are closed before the folder is removed; a failed removal is ignored, so the
    // destructor never throws from it.
    projectDb_.close();
    systemDb_.close();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

// Rebuilds the weather panel input from the stored weather. Speed and share cells come from the
// weather sheet's rows 1 onward, direction names from the weather table in rowid order, and
// stability class names from the fixed list, shifted by one for the header row.
calc::WeatherPanelInput SyntheticProject::weatherPanel()
{
    basedata::WeatherSheet sheet;
    basedata::showStoredWeather(basedata::loadWeather(projectDb_), sheet);
    calc::WeatherPanelInput panel;
    panel.windRose.assign(basedata::WeatherSheet::kWindRows, std::vector<std::string>(3));
    for (int row = 1; row < basedata::WeatherSheet::kWindRows; ++row)
        for (int column = 1; column < 3; ++column)
            panel.windRose[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = sheet.windCell(row, column);
    panel.windRose[0] = {"风向", "风速(m/s)", "风频(%)"};
    {
        auto rows = projectDb_.query(std::string("SELECT ") + schema::Weather::direction + " FROM " +
                                     schema::Weather::table + " ORDER BY rowid LIMIT 17");
        int row = 1;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++row)
            panel.windRose[static_cast<std::size_t>(row)][0] = rows.field(0).toText();
    }
    panel.stability.assign(basedata::WeatherSheet::kStabilityRows, std::vector<std::string>(2));
    panel.stability[0] = {"大气稳定度", "频率(%)"};
    for (int row = 1; row < basedata::WeatherSheet::kStabilityRows; ++row) {
        panel.stability[static_cast<std::size_t>(row)][0] = fixedlists::stabilityClasses[row - 1];
        panel.stability[static_cast<std::size_t>(row)][1] = sheet.stabilityCell(row, 1);
    }
    panel.meanWindSpeed = sheet.meanWindSpeed;
    panel.meanTemperature = sheet.meanTemperature;
    panel.mapOffsetAngle = sheet.mapAngle;
    panel.terrainIndex = sheet.terrainClass;
    return panel;
}

// Sets the stage of every scenario row to one value, so a benchmark can put the project back
// before each timed run.
void SyntheticProject::setAllStages(int stage)
{
    projectDb_.execute(std::string("UPDATE ") + schema::Scenario::table + " SET " + schema::Scenario::stage + "=?",
                       {stage});
}

} // namespace quarnel::bench
