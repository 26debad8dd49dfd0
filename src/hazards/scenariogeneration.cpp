/*
 * Builds the scenario rows of one hazard source from its switches and the failure-rate table.
 * readFailureRates loads the rates keyed by id, and holeSizes turns the pipe diameter into four
 * class hole sizes. Generator then visits the enabled components in a fixed order: pipe, valve,
 * the equipment table, vessel and finally the explosives exposure row. Each row gets the mode
 * switches that modeTexts prepared for its kind.
 */
#include "hazards/scenariogeneration.h"

#include "hazards/hazardsourcebounds.h"

#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cmath>

namespace hazards {

namespace FailureRate = quarnel::db::schema::FailureRate;
namespace numtext = quarnel::numtext;

namespace {

// These names are indexed by hole class 0 to 3: small, medium, large and rupture.
constexpr const char* holeNames[4] = {"小孔泄漏", "中孔泄漏", "大孔泄漏", "完全破裂"};

std::optional<double> finiteNumber(const quarnel::db::Value& value)
{
    // Infinite or NaN rates are read as missing, so the later positive checks drop them.
    auto number = value.toNumber();
    if (number && !std::isfinite(*number)) {
        return std::nullopt;
    }
    return number;
}

bool positive(const std::optional<double>& rate)
{
    return rate && *rate > 0;
}

//! The mode switches and allowed digits of the three row kinds, built in one pass over
//! the substance's modes as the rows are defined.
struct ModeTexts {
    ModeSwitches hole{};
    std::string holeAllowed;
    ModeSwitches rupture{};
    std::string ruptureAllowed;
    bool ruptureHasMode = false;
    ModeSwitches explosion{};
    std::string explosionAllowed;
};

ModeTexts modeTexts(const ScenarioSource& source)
{
    ModeTexts t;
    const auto& flag = source.modes;
    // Only modes 0 to 3 are read here; mode 4 gives its own explosion switches below.
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (!flag[i]) {
            continue;
        }
        // hole rows never carry a BLEVE
        if (k != 1) {
            t.hole[i] = true;
            // The allowed text lists the digits of the modes turned on; for example, modes 0 and 2
            // give "02".
            t.holeAllowed += static_cast<char>('0' + k);
        }
        bool on = false;
        switch (k) {
        case 0:
            // with a fireball possible, the whole rupture is a BLEVE instead of a cloud
            on = !(flag[1] && source.unitRupture);
            break;
        case 1:
            on = source.unitRupture;
            break;
        default:
            on = true;
            break;
        }
        if (on) {
            t.rupture[i] = true;
            t.ruptureAllowed += static_cast<char>('0' + k);
            t.ruptureHasMode = true;
        }
    }
    if (flag[4]) {
        t.explosion[4] = true;
        t.explosionAllowed = "4";
    }
    return t;
}

class Generator {
public:
    Generator(const ScenarioSource& source, const FailureRateTable& rates)
        : source_(source), rates_(rates), modes_(modeTexts(source)), sizes_(holeSizes(source.pipeDiameter))
    {
    }

    std::vector<GeneratedScenario> run()
    {
        const auto& on = source_.components;
        // The rows are appended in call order, which is also their order in the result.
        if (on[0]) pipe();
        if (on[1]) valve();
        struct Equipment {
            int box;
            const char* rateId;
            const char* name;
            const char* code;
            int firstClass, lastClass;
            const char* wholeUnit;
        };
        // Each entry holds the box, rate id, name, component code, class range and whole-unit
        // name. Compressors (boxes 5 and 8) use classes 1 and 2 only, and boxes 8, 9 and 10 write
        // component code "7".
        static constexpr Equipment equipment[] = {
            {2, "2", "离心泵", "2", 0, 3, nullptr},     {3, "3", "往复泵", "3", 0, 3, nullptr},
            {6, "6", "换热器", "6", 0, 3, nullptr},     {7, "7", "过滤器", "7", 0, 3, nullptr},
            {9, "9", "塔器", "7", 0, 3, "塔器整体破裂"}, {10, "10", "反应器", "7", 0, 3, "反应器整体破裂"},
            {5, "5", "压缩机", "5", 1, 2, nullptr},     {8, "8", "压缩机", "7", 1, 2, nullptr},
        };
        for (const auto& e : equipment) {
            if (on[static_cast<std::size_t>(e.box)]) {
                equipmentBlock(e.rateId, e.name, e.code, e.firstClass, e.lastClass, e.wholeUnit);
            }
        }
        if (on[4]) vessel();
        // The explosives row has a fixed frequency of 1 and a 500 mm size, and it uses only the
        // explosion mode.
        if (source_.category == Category::Explosives) {
            GeneratedScenario row;
            row.failureMode = "物质整体暴露";
            row.frequencyText = "1";
            row.frequency = 1;
            row.holeSize = 500;
            row.continuous = true;
            row.componentId = "9";
            setModes(row, modes_.explosion, modes_.explosionAllowed);
            rows_.push_back(row);
        }
        // rows_ is moved out, so run is meant to be called once per Generator.
        return std::move(rows_);
    }

private:
    const FailureRateRow* rateRow(const char* id) const
    {
        const auto found = rates_.find(id);
        return found == rates_.end() ? nullptr : &found->second;
    }

    //! rate × units × containment, × the evaporation fraction where it applies.
    double scaled(double rate, bool withFraction) const
    {
        // For example, rate 1e-5 with 2 units and containment factor 0.1 gives 2e-6. The fraction
        // is applied only when it is above 0.
        double f = rate * source_.unitCount * static_cast<double>(source_.containmentFactor);
        if (withFraction && source_.evaporationFraction > 0) {
            f *= static_cast<double>(source_.evaporationFraction);
        }
        return f;
    }

    static void setModes(GeneratedScenario& row, const ModeSwitches& modes, const std::string& allowed)
    {
        row.modes = modes;
        row.allowedModes = allowed;
    }

    //! Appends a row whose frequency is written "0.00e+"; false when it is not finite.
    bool add(std::string name, double frequency, int size, bool continuous, const char* code,
             const ModeSwitches& modes, const std::string& allowed)
    {
        // A non-finite frequency writes nothing and returns false, so callers do not count it.
        if (!std::isfinite(frequency)) {
            return false;
        }
        GeneratedScenario row;
        row.failureMode = std::move(name);
        row.frequencyText = numtext::format(frequency, "0.00e+");
        // The numeric frequency is parsed back from the rounded text, so number and text agree.
        row.frequency = numtext::parseNumber(row.frequencyText).value_or(0);
        row.holeSize = size;
        row.continuous = continuous;
        row.componentId = code;
        setModes(row, modes, allowed);
        rows_.push_back(std::move(row));
        return true;
    }

    //! The sizes come from holeSizes or are fixed: within 0..largestHoleSize, so whole numbers.
    static int wholePart(float size) { return static_cast<int>(std::floor(size)); }

    //! One row per class of the range that has a size and a positive rate.
    int holeClassLoop(const FailureRateRow& rates, const char* name, const char* code, int first, int last)
    {
        int written = 0;
        for (int k = first; k <= last; ++k) {
            const float size = sizes_[static_cast<std::size_t>(k)];
            const auto& rate = rates.ofClass(k);
            // A class is skipped when its size is 0 (the hole is wider than the pipe) or its rate
            // is missing or not positive.
            if (size > 0 && positive(rate) &&
                add(std::string(name) + holeNames[k], scaled(*rate, true), wholePart(size), true, code,
                    modes_.hole, modes_.holeAllowed)) {
                ++written;
            }
        }
        return written;
    }

    void pipe()
    {
        const double d = source_.pipeDiameter.value_or(1e300); // Null fails every "below"
        static constexpr struct {
            double below;
            const char* id;
        } classes[] = {{20, "01"}, {26, "02"}, {52, "03"}, {103, "04"}, {153, "05"},
                       {204, "06"}, {255, "07"}, {306, "08"}, {407, "09"}};
        const char* id = "0A";
        for (const auto& c : classes) {
            if (d < c.below) {
                id = c.id;
                break;
            }
        }
        if (const auto* rates = rateRow(id)) {
            holeClassLoop(*rates, "管道", "0", 0, 3);
        }
    }

    void valve()
    {
        const bool known = source_.pipeDiameter.has_value();
        const double d = source_.pipeDiameter.value_or(0);
        const char* id = "13";
        float classDiameter = 300;
        // An unknown diameter, or one above 150, uses row "13" with a 300 mm class diameter.
        if (known && d <= 150) {
            id = d <= 50 ? "11" : "12";
            classDiameter = d <= 50 ? 50 : 150;
        }
        const auto* rates = rateRow(id);
        if (rates == nullptr || !positive(rates->small) || !positive(rates->rupture)) {
            return; // the log-log line needs both end rates
        }
        const float small = static_cast<float>(*rates->small);
        const float rupture = static_cast<float>(*rates->rupture);
        // A positive Double can underflow to 0 as a float, which would make the logarithm minus
        // infinity.
        if (!(small > 0) || !(rupture > 0)) {
            return; // below the Single range
        }
        const double lnSmall = std::log(static_cast<double>(small));
        const double lnRupture = std::log(static_cast<double>(rupture));
        // Dividing by span makes a hole equal to the class diameter receive exactly the rupture
        // rate.
        const double span = std::log(static_cast<double>(classDiameter) - 1);
        const auto write = [&](const char* name, float hole) {
            const double rate = std::exp(lnSmall + (lnRupture - lnSmall) * std::log(static_cast<double>(hole) - 1) / span);
            add(name, scaled(rate, true), wholePart(hole), true, "1", modes_.hole, modes_.holeAllowed);
        };
        if (sizes_[0] > 0) write("阀门小孔泄漏", sizes_[0]);
        if (sizes_[1] > 0) write("阀门中孔泄漏", sizes_[1]);
        // The large-hole row is fixed at 50 mm and is written only when sizes_[3] is at least 50.
        if (sizes_[3] >= 50) write("阀门大孔泄漏", 50);
    }

    void equipmentBlock(const char* id, const char* name, const char* code, int first, int last,
                        const char* wholeUnit)
    {
        const auto* rates = rateRow(id);
        if (rates == nullptr) {
            return;
        }
        int written = holeClassLoop(*rates, name, code, first, last);
        // When no class row was written, one medium-hole row is written at the size in sizes_[3]
        // using the medium rate.
        if (written == 0 && sizes_[3] > 0 && positive(rates->medium)) {
            if (add(std::string(name) + "中孔泄漏", scaled(*rates->medium, true), wholePart(sizes_[3]), true, code,
                    modes_.hole, modes_.holeAllowed)) {
                ++written;
            }
        }
        // Only towers and reactors get this row, and only after at least one hole row, with
        // inventory above 1 and unitRupture set. It carries a BLEVE-only switch, a 200 mm size and
        // is not continuous.
        if (wholeUnit != nullptr && written > 0 && source_.inventory > 1 && source_.unitRupture) {
            // written on purpose whatever the rate: a missing rate counts as 0
            const ModeSwitches bleveOnly = {false, true, false, false, false};
            add(wholeUnit, scaled(rates->rupture.value_or(0), false), 200, false, "4", bleveOnly, "1");
        }
    }

    void vessel()
    {
        // The pressure is compared as a float, so a stored value that rounds to 0.2F counts as
        // pressurised.
        const bool pressurised = source_.pressure && static_cast<float>(*source_.pressure) >= 0.2F;
        const auto* rates = rateRow(pressurised ? "42" : "41");
        if (rates == nullptr) {
            return;
        }
        // A missing rupture rate counts as 0 in the vessel rows.
        const double rupture = rates->rupture.value_or(0);
        if (pressurised) {
            const double f = scaled(rupture, false);
            if (std::isfinite(f)) {
                GeneratedScenario row;
                row.failureMode = "容器物理爆炸";
                // Unlike add, this frequency is not rounded to three digits.
                row.frequencyText = numtext::doubleText(f);
                row.frequency = f; // kept in full
                row.holeSize = 500;
                row.continuous = false;
                row.componentId = "4";
                setModes(row, modes_.explosion, modes_.explosionAllowed);
                rows_.push_back(row);
            }
            // Without a rupture mode the pressurised vessel keeps only its physical-explosion row.
            if (!modes_.ruptureHasMode) {
                return;
            }
            if (source_.category == Category::Cylinder) {
                vesselHoles(*rates);
            }
            add("容器整体破裂", scaled(rupture, true), 500, false, "4", modes_.rupture, modes_.ruptureAllowed);
        } else {
            if (!modes_.ruptureHasMode) {
                return;
            }
            vesselHoles(*rates);
            // The non-pressurised rupture uses the hole switches and a 200 mm size instead of 500.
            add("容器整体破裂", scaled(rupture, true), 200, false, "4", modes_.hole, modes_.holeAllowed);
        }
    }

    void vesselHoles(const FailureRateRow& rates)
    {
        // This overwrites sizes_ with fixed vessel sizes. vessel runs after every other user of
        // sizes_, so earlier rows are unaffected.
        sizes_[0] = 5;
        sizes_[1] = 25;
        sizes_[2] = 100;
        holeClassLoop(rates, "容器", "4", 0, 2);
    }

    const ScenarioSource& source_;
    const FailureRateTable& rates_;
    ModeTexts modes_;
    std::array<float, 4> sizes_;
    std::vector<GeneratedScenario> rows_;
};

} // namespace

const std::optional<double>& FailureRateRow::ofClass(int k) const
{
    // Any class outside 0 to 2, including a negative one, returns the rupture rate.
    switch (k) {
    case 0: return small;
    case 1: return medium;
    case 2: return large;
    default: return rupture;
    }
}

FailureRateTable readFailureRates(quarnel::db::Database& systemDb)
{
    FailureRateTable table;
    // Reading in rowid order means the first row stored for an id is the one kept.
    auto rows = systemDb.query(std::string("SELECT * FROM ") + FailureRate::table + " ORDER BY rowid");
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const std::string id = rows.field(FailureRate::id).toText();
        if (table.contains(id)) {
            continue; // the first row of an id is the one a search finds
        }
        table[id] = FailureRateRow{finiteNumber(rows.field(FailureRate::smallHole)),
                                   finiteNumber(rows.field(FailureRate::mediumHole)),
                                   finiteNumber(rows.field(FailureRate::largeHole)),
                                   finiteNumber(rows.field(FailureRate::rupture))};
    }
    return table;
}

std::array<float, 4> holeSizes(std::optional<double> pipeDiameter)
{
    std::array<float, 4> sizes{};
    // a diameter beyond the bound of a hole size has no hole: the rupture row would copy it
    // into a whole number of millimetres that cannot hold it (the save refuses it first)
    if (!pipeDiameter || !(*pipeDiameter > 0) || !(*pipeDiameter <= largestHoleSize)) {
        return sizes;
    }
    const float d = static_cast<float>(*pipeDiameter);
    sizes = {5, 25, 100, d};
    // For example, d=50 gives {5,25,0,50}, d=20 gives {5,0,0,20} and d=3 gives {0,0,0,3}.
    for (std::size_t k = 0; k < 4; ++k) {
        if (sizes[k] > d) {
            for (std::size_t j = k; j < 3; ++j) {
                sizes[j] = 0;
            }
            sizes[3] = d;
            break;
        }
    }
    // When d=100 the rupture size would repeat the large hole, so it becomes 0 and the result is
    // {5,25,100,0}.
    if (sizes[3] == sizes[2]) {
        sizes[3] = 0;
    }
    return sizes;
}

std::vector<GeneratedScenario> generateScenarios(const ScenarioSource& source, const FailureRateTable& rates)
{
    // Each call builds a fresh Generator, so no rows or resized hole sizes carry over between
    // sources.
    return Generator(source, rates).run();
}

} // namespace hazards
