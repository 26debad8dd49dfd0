#pragma once
// The Gaussian dispersion core shared by the two cloud classes (flammable and
// toxic). It marches a plume or a puff downwind, finds for every concentration
// threshold how far and how wide the cloud reaches it, and reduces each traced
// outline to a short CloudProfileText: "0,0|" first, at most five points of the
// upper half of the cloud, the tip (farthest x, 0) last.
//
// The core keeps nothing of a run for the next, only (per thread) the tables of
// a bound that depend on the class, the terrain and the release height alone. It
// is the hot spot of the whole calculation chain, so a run allocates only its few
// working vectors, never per step, and the reduction looks points up in memory
// instead of searching a text.

#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarn2 {

//! One row of the Pasquill stability table: Briggs open-country coefficients and
//! the roughness coefficients r1..r7 (r7 held as a Single).
struct StabilityCoefficients {
    double ay = 0, az = 0, bz = 0, pz = 0;
    double r1 = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0, r6 = 0, r7 = 0;
};

//! Class number 1..6 (A..F) that a stability text names, 0 when it names no
//! class. An empty text and texts starting with neither A..F nor 1..6 count as
//! "4"; "A".."F" become "1".."6"; other texts must spell a number exactly.
int stabilityClassNumber(std::string_view text, bool makeUpperCase);
//! Coefficients of class 1..6; all zero for any other number.
StabilityCoefficients stabilityCoefficients(int classNumber);
//! Roughness length z0 [m] of a terrain code (1..5; any other code is city).
double roughnessLength(int groundCode);

//! Lateral and vertical dispersion widths [m] at downwind distance x [m]:
//! Briggs open country, the toxic puff's time factor (1 otherwise) on σy, and
//! the roughness correction of both when z0 > 0.1 m. σz and its roughness
//! factor are rounded to Singles. A puff's downwind width σx is σy.
struct DispersionWidths {
    double sigmaY = 0;
    double sigmaZ = 0;
};
DispersionWidths dispersionWidths(const StabilityCoefficients& coefficients, double z0, double x, double timeFactor);

//! Ground-level concentration [mg/m³] of a plume of rate q [mg/s] at crosswind
//! distance y [m], before its rounding to a Single (reflected Gaussian plume).
double plumeConcentration(double q, double u, const DispersionWidths& widths, double h, double y);
//! The same for a puff of q [mg] at time t [s] and downwind distance x [m],
//! with the factor 2 of ground reflection.
double puffConcentration(double q, double u, double t, double x, const DispersionWidths& widths, double h, double y);

//! The ground-level concentration at one downwind position, its x-dependent
//! factors worked out once for all crosswind evaluations there.
class CloudSection {
public:
    void setPlume(double q, double u, const DispersionWidths& widths, double h);
    void setPuff(double q, double u, double t, double x, const DispersionWidths& widths, double h);

    //! Whether every concentration of the section is a finite Single: the
    //! concentration falls off the axis, so the axis value decides.
    bool valid() const;
    //! Concentration [mg/m³] at crosswind distance y [m], in double precision.
    double exact(double y) const
    {
        if (y == 0.0)
            return axis_;
        double c = base_ * std::exp(-(y * y) / twoSigmaY2_) * heightFactor_;
        if (puff_)
            c *= downwindFactor_;
        return c;
    }
    //! The same rounded to a Single, as it is compared with a threshold.
    float at(int y) const { return static_cast<float>(exact(static_cast<double>(y))); }
    double twoSigmaY2() const { return twoSigmaY2_; }

private:
    bool puff_ = false;
    double base_ = 0;
    double twoSigmaY2_ = 1;
    double heightFactor_ = 1;
    double downwindFactor_ = 1;
    double axis_ = 0; //!< the value on the axis, exp(0) being exactly 1
};

//! The crosswind search of the model: halving between 0 and yMax from the
//! axis. The largest whole y below yMax (0 when yMax is not above 1) whose
//! concentration reaches `threshold`; -1 when the axis does not reach it.
int crosswindSearchByHalving(const CloudSection& section, float threshold, int yMax);
//! The same result from the Gaussian's own half-width, checked on the
//! neighbouring whole metres: since the concentration falls off the axis, the
//! largest y that reaches the threshold is the one the halving ends on.
int crosswindHalfWidth(const CloudSection& section, float threshold, int yMax);

//! The downwind grid of a plume march, chosen from L = (600 Q / (π c))^0.5.
struct PlumeGrid {
    double switchDistance = 2; //!< D [m]
    double step = 1;           //!< Δx [m]
    double firstPosition = 1;  //!< x0 [m]
    int crosswindBound = 400;  //!< y_max [m]
};
PlumeGrid plumeGrid(double length);

//! How a cloud class drives the core.
struct CloudCoreOptions {
    bool upperCaseStability = false; //!< the toxic class reads "d" as "D"
    bool puffTimeWidening = false;   //!< the toxic puff's widths grow with (T / 600)^0.2
    int puffCrosswindCap = 20000;    //!< [m] cap of a puff's crosswind search range (within farthestReach)
};

//! How far the loops of one run of the core went. Each loop ends by its own rules, and at the
//! latest at its cap (CloudCoreInput::caps): the march is then cut where it stands.
struct CloudCoreCounts {
    long plumePositions = 0;    //!< downwind positions of a plume march
    int puffTimeSteps = 0;      //!< time steps of a puff march
    long puffPositions = 0;     //!< downwind positions a puff march evaluated, all time steps together
    long puffStretches = 0;     //!< stretches of positions a puff march bounded, all time steps together
    //! the most positions one time step's scan covered, evaluated or passed over, from the first
    //! that the bounds behind the puff could not pass over
    long puffStepPositions = 0;
    long traceSearchSteps = 0;  //!< the most positions one search of the reduction looked up
};

//! The caps of the core's loops, counted as in CloudCoreCounts: a march whose loop reaches its cap
//! is cut there, keeping what it followed. They end every run within about a second of one core:
//! a run at the edge of the numbers (a wind of 10⁻³⁰ m/s, a threshold of 10⁻³⁰ mg/m³), and a puff
//! that stays above its levels for hundreds of kilometres, which is followed to where its caps
//! let it get and cut there (30 t of a substance known by an exposure limit of 0.03 mg/m³: the
//! model's formulas put its 50 % level 860 km downwind in 1 m/s of class E over open country,
//! and the march would take some 200 000 time steps; it is cut near 100 km). A puff that falls
//! below its levels ends by itself soon after, however far it has come, and is not cut.
struct CloudCoreCaps {
    //! 2·10⁵ positions: on the grid of 100 m the models' reach (farthestReach, 10⁷ m) ends a
    //! march first; on the finer grids a cloud is followed to 200 km (1 m), 400 km (2 m) and
    //! 2000 km (10 m).
    long plumePositions;
    //! 5·10⁴ time steps, 500 000 s of coarse steps (that puff of 30 t in 2.6 m/s of class D,
    //! followed to its 0.1 % level 216 km downwind, takes 8400)
    int puffTimeSteps;
    //! 10⁵ positions of one time step's scan, 200 km of puff, whether evaluated or passed over by
    //! stretches, from the first position behind the puff that the bounds cannot pass over (the
    //! same puff covers below 10⁴ a step): a puff longer than that in one step is cut where its
    //! scan gets to, and the step, scanned again position by position for its outline, keeps
    //! within the same positions
    long puffStepPositions;
    //! 4·10⁶ positions in all time steps together, a stretch counting as two (its bounds cost
    //! about as much): the same puff takes below 3.6·10⁶, a release of 100 t followed down to
    //! 1 mg/m³ in 12 m/s of class D over open country below 2·10⁵. The scans stop at it; what the
    //! step searches ahead of its scan may pass it by the stretches of one step.
    long puffPositions;
};
inline constexpr CloudCoreCaps cloudCoreCaps{200000, 50000, 100000, 4000000};

struct CloudCoreInput {
    bool plume = true;                //!< continuous release; false: instantaneous puff
    double successMass = 0;           //!< released amount [kg] (puff) or rate [kg/s] (plume)
    double windSpeed = 0;             //!< u [m/s]
    std::string_view stability;       //!< stability text
    int groundCode = 1;               //!< terrain code 1..5
    float releaseHeight = 0;          //!< H [m]; negative counts as 0
    std::span<const float> thresholds; //!< [mg/m³] one per level; a level not above 0 is left out
    float referenceConcentration = 0; //!< c [mg/m³] that chooses the plume's grid
    CloudCoreOptions options;
    CloudCoreCounts* counts = nullptr; //!< when not null, gets what the run counted
    //! When not null, set to where [m] the march was cut: the farthest downwind position it
    //! followed, when it could not go on (the next position beyond the models' reach,
    //! farthestReach, or a cap of its loops); 0 when it followed the cloud to its end.
    double* cutAt = nullptr;
    //! Evaluates every position of a puff's scan, from the step's first on, instead of passing
    //! over the stretches whose bounds decide them (behind the puff too): the same results, more
    //! slowly (to check the bounds against).
    bool everyPosition = false;
    //! The caps of the march's loops (a test may hold a march to fewer steps).
    CloudCoreCaps caps = cloudCoreCaps;
};

//! The most that ln σz (with its roughness factor) changes between two downwind positions,
//! per unit of the logarithm of their ratio, for every class and terrain within the models'
//! reach: the puff's march bounds σz over a stretch by it.
inline constexpr double verticalWidthSlope = 1.25;

//! What the core leaves for one level.
struct CloudLevelResult {
    float farthestX = 0;     //!< [m] farthest downwind position where the level was reached
    float cloudWidestX = -1; //!< [m] widest point of the whole cloud (-1: none)
    float cloudWidestY = -1;
    float widestY = 0;       //!< [m] half-width as the march left it (puff: of the last step, -1 if none)
    std::string profile;     //!< CloudProfileText; empty when cloudWidestY is not above 0
    //! The march was cut while the level may still be reached beyond the cut (at a position it
    //! did not get to, or at a later time step of a puff): its reach and outline are then known
    //! only up to the cut. A level that the bounds show ended before the cut is complete (false),
    //! as is every level of a march that was not cut.
    bool openAtCut = false;
};

//! Runs the core. Returns false on an arithmetic failure (a stability text that
//! names no class, a plume without wind, a concentration that is not finite or
//! overflows a Single): the caller then ends its calculation with the results it
//! holds. On success `levels` holds one result per threshold. A march that cannot
//! follow its cloud to the end (beyond the models' reach, at a cap of its loops) is
//! cut where it stands and succeeds with what it followed: every level keeps its
//! reach and its outline up to there (input.cutAt tells where), and says whether it
//! may reach farther (openAtCut).
//!
//! A puff's march ends at a step that finds nothing only where no later step can find a
//! level: not at a time limit, and not because the step is one of its first (a puff released
//! above the ground may reach it only later, a narrow young puff may lie between two positions,
//! a fast one may move farther in one step than the scan looked ahead). Each step looks for the
//! puff where it is, and passes over the positions whose bounds show what the scan would find
//! there (puffPositions evaluated, puffStretches bounded).
bool runGaussianCloudCore(const CloudCoreInput& input, std::vector<CloudLevelResult>& levels);

//! One traced point of an outline, in metres.
struct CloudTracePoint {
    float x = 0;
    float y = 0;
};

//! Reduces a level's raw trace to its CloudProfileText. `step` is the march's
//! downwind step, `widestX` the level's widestX as the march left it. Its searches for
//! a traced position pass over the gaps between the trace's points, so a search takes
//! at most a few lookups per point of the trace, however far apart they lie.
//! `searchSteps`, when not null, gets the most positions one of its searches looked up.
std::string reduceCloudTrace(std::span<const CloudTracePoint> trace, float step, float widestX,
                             float cloudWidestX, float cloudWidestY, float farthestX, long* searchSteps = nullptr);

} // namespace quarn2
