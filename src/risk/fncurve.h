#pragma once
// The F-N curve of the societal risk: the cumulative frequency F of N or more deaths,
// read from the result rows of the latest calculation for a hazard-source scope and a
// population scope, and its place on the log-log chart with the two criterion lines.

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace quarnel::risk {

//! Which people the curve counts: the items of `Combcn` in their order.
enum class PopulationScope { OffSite = 0, OnSite = 1, Everybody = 2 };

//! One selected result row.
struct FnRow {
    float deaths = 0;      //!< 死亡人数 N
    float probability = 0; //!< 事故情景概率 [1/year]
};

//! One point of the curve: N and the frequency of N or more deaths, reduced to three
//! significant figures as the curve stores it ("0.00e+").
struct FnPoint {
    float deaths = 0;
    float frequency = 0;
};

//! The rows of the latest calculation (yselect), in descending N, for the hazard sources
//! of `sourceScope` (0 the whole region, k ≥ 1 the enterprise in row k of 企业 in table
//! order) and the people of `population`. For one enterprise its own areas are those named
//! by the enterprise's name and ":" (compared literally). nullopt when row k does not exist.
std::optional<std::vector<FnRow>> readFnRows(db::Database& projectDb, int sourceScope,
                                             PopulationScope population);

//! The curve of rows in descending N: one point per distinct N with the sum of the
//! frequencies of all rows with that N or more. Rows whose N is not above 0 have no place
//! on the logarithmic axis and are left out. Empty when the frequencies sum to 0.
std::vector<FnPoint> accumulateFnCurve(std::span<const FnRow> rows);

//! The chart's frame as its grid lines place it [twips of the chart picture].
struct FnChartGeometry {
    float originX = 1080; //!< the F axis, N = 1
    float originY = 5040; //!< the N axis, F = 1E-9
    float decadeWidth = 2040;
    float decadeHeight = 600;

    //! x of N: originX + decadeWidth × log10 N.
    float xOf(float deaths) const;
    //! y of F: originY − decadeHeight × (log10 F + 9), at most originY.
    float yOf(float frequency) const;
};

struct ChartLine {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
};

//! A criterion line: from F at N = 1 down to F = 1E-9 at N = 10^exponent.
ChartLine criterionLine(const FnChartGeometry& chart, float frequency, int exponent);

//! The step curve of the points (descending N): the drop of the first point to the N axis,
//! per pair a rise at the larger N and a run to the smaller N, and the last point's run to
//! the F axis; a single point is its drop and its run.
std::vector<ChartLine> fnCurveLines(const FnChartGeometry& chart, std::span<const FnPoint> points);

//! The default picture name of a population scope.
std::string defaultFnPictureName(int populationScope);

//! Criterion frequency labels: 1E-5 × position and 1E-3 × position in "0.00E+".
std::string tolerableFrequencyLabel(int position);
std::string intolerableFrequencyLabel(int position);
//! 10^exponent in plain digits.
std::string deathsLabel(int exponent);

//! The two people bars keep N1 below N2: the bar that moved (`moved`: 0 for N1, 1 for N2)
//! is pushed back to one step short of the other. Returns where the moved bar may stand.
int allowedPeopleBarPosition(int moved, int people1, int people2);

//! The criteria as the scroll bars hold them (社会风险标准).
struct FnCriteria {
    int risk1 = 2;   //!< F1 = 1E-5 × 风险1
    int risk2 = 2;   //!< F2 = 1E-3 × 风险2
    int people1 = 4; //!< N1 = 10^人数1
    int people2 = 7; //!< N2 = 10^人数2
    float tolerableFrequency() const;
    float intolerableFrequency() const;
};

//! Writes the four positions into the one row of 社会风险标准.
void saveFnCriteria(db::Database& projectDb, const FnCriteria& criteria);
//! The first row of 社会风险标准; nullopt when the table is empty.
std::optional<FnCriteria> readFnCriteria(db::Database& projectDb);

} // namespace quarnel::risk
