#include "models/gaussiancloudcore.h"

#include "models/modelreach.h"

#include "platform/core/numtext.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace quarn2 {

namespace {

// Pi as the model holds it, in single precision.
constexpr double pi = static_cast<double>(3.1415927f);
constexpr double puffStep = 2.0;

// A march that would get beyond the models' reach (farthestReach) cannot go on: the cloud is
// cut there, keeping what the march followed, so no reach, centre or outline point of a cloud
// lies beyond it. A march that reaches one of its iteration caps (cloudCoreCaps; the header
// says why they lie where they do) is cut the same way where it stands.

// The reduction's searches are bounded by the trace they search (firstOnGrid), and the
// crosswind search needs no cap of its own: it walks whole metres within the crosswind bound,
// at most 20 000 m.

struct CloudFailure {};

[[noreturn]] void fail() { throw CloudFailure{}; }

//! Keeps a computed bound on the safe side of a threshold: what the march compares are doubles
//! rounded to Singles (about 6·10⁻⁸ apart), and the widths it bounds are Singles too.
constexpr double boundMargin = 1.0e-6;

//! Rounds a double to a Single as the model's Single variables do; a value out
//! of the Single range is an overflow.
float toSingle(double value)
{
    if (!(std::fabs(value) <= static_cast<double>(FLT_MAX)))
        fail();
    return static_cast<float>(value);
}

//! h(s) = exp(−H² / (2 s²)) / s: how the ground concentration depends on σz = s of a cloud
//! released H m up. It is largest at s = H (at s → 0 for a release at the ground).
double heightFactor(double h, double s)
{
    return h > 0 ? std::exp(-(h * h) / (2.0 * s * s)) / s : 1.0 / s;
}

//! The largest value, at or beyond a downwind position x within the models' reach, of what the
//! ground concentration on a cloud's axis takes from the position alone:
//!
//!     g(x) = h(σz(x)) / σy(x)^p,  p = 2 for a puff (its σx is σy), 1 for a plume,
//!
//! σy without the toxic puff's time factor, which is the same at every position of a time step.
//! σy grows with x, but over rough ground in stable air σz falls again far downwind, so g need
//! not fall all the way to the reach: its largest value is bounded over every interval [a, b] of a
//! geometric grid, where σy is at least σy(a) and σz stays within σz at either end divided or
//! multiplied by (b / a)^verticalWidthSlope (the slope the tests check), and the largest over the
//! intervals beyond x is kept for each.
class FartherFactor {
public:
    FartherFactor(const StabilityCoefficients& k, double z0, double h, int power) : k_(k), z0_(z0), h_(h), power_(power)
    {
        for (double x = first;; x *= ratio) {
            const double at = std::min(x, farthestReach);
            xs_.push_back(at);
            widths_.push_back(dispersionWidths(k_, z0_, at, 1.0));
            if (at >= farthestReach)
                break;
        }
        const std::size_t n = xs_.size();
        largestBeyond_.assign(n, 0.0);
        largestBeyond_[n - 1] = pointValue(widths_[n - 1]);
        for (std::size_t i = n - 1; i-- > 0;)
            largestBeyond_[i] = std::max(intervalBound(xs_[i], widths_[i], xs_[i + 1], widths_[i + 1]),
                                         largestBeyond_[i + 1]);
    }

    //! The bound at or beyond x [m]; infinite where there is none (before the grid's first point,
    //! a width that is no number). A bound below `decisive` is as good as any: the grid's is
    //! taken when it is; otherwise the intervals close to x are bounded finely.
    double at(double x, double decisive = 0) const
    {
        if (!(x >= first))
            return std::numeric_limits<double>::infinity();
        return at(x, dispersionWidths(k_, z0_, std::min(x, farthestReach), 1.0), decisive);
    }

    //! The same with the widths at x (time factor 1) given.
    double at(double x, DispersionWidths w, double decisive) const
    {
        if (!(x >= first))
            return std::numeric_limits<double>::infinity();
        if (x >= farthestReach)
            return pointValue(w);
        const auto next = static_cast<std::size_t>(std::upper_bound(xs_.begin(), xs_.end(), x) - xs_.begin());
        const double coarse = std::max(intervalBound(x, w, xs_[next], widths_[next]), largestBeyond_[next]);
        if (coarse < decisive)
            return coarse;
        // close to x in fine intervals, where g is largest when it falls with x, as it mostly
        // does: the bound then lies within a fraction of a per cent of g(x), so a march ends
        // soon after its puff falls below its levels; beyond, the grid's
        const double near = std::min(x * ratio, farthestReach);
        double fine = 0;
        for (double a = x; a < near;) {
            const double b = std::min(a * fineRatio, near);
            const DispersionWidths wb = dispersionWidths(k_, z0_, b, 1.0);
            fine = std::max(fine, intervalBound(a, w, b, wb));
            a = b;
            w = wb;
        }
        const auto beyond = static_cast<std::size_t>(std::lower_bound(xs_.begin(), xs_.end(), near) - xs_.begin());
        if (xs_[beyond] > near)
            fine = std::max(fine, intervalBound(near, w, xs_[beyond], widths_[beyond]));
        return std::min(coarse, std::max(fine, largestBeyond_[beyond]));
    }

    //! The factor of a class, terrain, release height and power, made once for all runs of this
    //! thread that share them (a few dozen widths): a calculation runs the core many times over
    //! the same few.
    static const FartherFactor& of(const StabilityCoefficients& k, double z0, double h, int power)
    {
        const std::array<double, 14> key{k.ay, k.az, k.bz, k.pz, k.r1, k.r2, k.r3, k.r4, k.r5, k.r6, k.r7, z0, h,
                                         static_cast<double>(power)};
        thread_local std::vector<std::pair<std::array<double, 14>, std::unique_ptr<FartherFactor>>> made;
        const auto found = std::find_if(made.begin(), made.end(), [&key](const auto& m) { return m.first == key; });
        if (found != made.end()) {
            std::rotate(made.begin(), found, found + 1); // the last used first
            return *made.front().second;
        }
        constexpr std::size_t kept = 16;
        if (made.size() == kept)
            made.pop_back();
        made.insert(made.begin(), {key, std::make_unique<FartherFactor>(k, z0, h, power)});
        return *made.front().second;
    }

private:
    static constexpr double first = 2.0;  // the first position a march evaluates beyond 1 m
    static constexpr double ratio = 1.05; // σz within 6 % of its ends over an interval
    static constexpr double fineRatio = 1.002;

    double lateral(double sigmaY) const { return power_ == 2 ? sigmaY * sigmaY : sigmaY; }

    double pointValue(const DispersionWidths& w) const
    {
        const double value = heightFactor(h_, w.sigmaZ) / lateral(w.sigmaY) * (1.0 + boundMargin);
        return std::isfinite(value) && w.sigmaZ > 0 ? value : std::numeric_limits<double>::infinity();
    }

    double intervalBound(double a, const DispersionWidths& wa, double b, const DispersionWidths& wb) const
    {
        // (b / a)^1.25, the slope of σz, by square roots
        static_assert(verticalWidthSlope == 1.25);
        const double r = b / a;
        const double spread = r * std::sqrt(std::sqrt(r)) * (1.0 + boundMargin);
        const double lowZ = std::max(wa.sigmaZ, wb.sigmaZ) / spread;
        const double highZ = std::min(wa.sigmaZ, wb.sigmaZ) * spread;
        if (!(lowZ > 0) || !(lowZ <= highZ))
            return std::numeric_limits<double>::infinity();
        const double value =
            heightFactor(h_, std::clamp(h_, lowZ, highZ)) / lateral(wa.sigmaY) * (1.0 + boundMargin);
        return std::isfinite(value) ? value : std::numeric_limits<double>::infinity();
    }

    StabilityCoefficients k_;
    double z0_;
    double h_;
    int power_;
    std::vector<double> xs_;
    std::vector<DispersionWidths> widths_;
    std::vector<double> largestBeyond_; //!< the bound over [xs_[i], the reach]
};

struct LevelTrace {
    float threshold = 0;
    bool reachedHere = false;
    //! The level was reached somewhere in the current time step's scan.
    bool reachedInStep = false;
    //! The march was cut while a position beyond the cut or a later time step could still reach
    //! the level: its reach and outline are known only up to the cut.
    bool openAtCut = false;
    float farthestX = 0;
    float widestY = 0;
    float widestX = 0;
    float cloudWidestY = -1;
    float cloudWidestX = -1;
    float lastTraceX = -1;
    std::vector<CloudTracePoint> trace;
    std::vector<CloudTracePoint> tail;
    //! A half-width [m] the current time step reaches somewhere in its scan: its widest is no
    //! narrower (a lower bound that lets the scan pass over narrower stretches).
    double widestFloor = 0;
    //! A position [m] of the current time step's scan where the level is reached: its reach is
    //! no shorter (so that a stretch before it adds nothing to the reach).
    double reachedAt = 0;
    // The tail may hold one point per half-width; whole-metre half-widths are
    // looked up here by the time step that last added them.
    std::vector<std::uint32_t> tailHalfWidthStep;
};

class Core {
public:
    Core(const CloudCoreInput& input, const StabilityCoefficients& coefficients, CloudCoreCounts& counts)
        : input_(input), counts_(counts), k_(coefficients), z0_(roughnessLength(input.groundCode)),
          h_(input.releaseHeight < 0 ? 0.0 : static_cast<double>(input.releaseHeight))
    {
        q_ = toSingle(input.successMass * 1000000.0);
        u_ = input.windSpeed;
        if (!std::isfinite(u_))
            fail();
        levels_.resize(input.thresholds.size());
        for (std::size_t k = 0; k < levels_.size(); ++k) {
            const float thr = input.thresholds[k];
            // a threshold not above 0 is reached everywhere: a march over it would never end
            if (!(thr > 0.0f) || !std::isfinite(thr))
                fail();
            levels_[k].threshold = thr;
            weakest_ = k == 0 ? thr : std::min(weakest_, thr);
        }
    }

    void run()
    {
        if (input_.plume)
            plumeMarch();
        else
            puffMarch();
    }

    std::vector<LevelTrace>& levels() { return levels_; }
    double step() const { return step_; }
    //! Where the march was cut [m], 0 when it followed the cloud to its end.
    double cutAt() const { return cutAt_; }
    bool cut() const { return cut_; }

private:
    //! Widths at x; a width of 0 (a stability text naming no class) is a division by zero.
    DispersionWidths widths(double x, double timeFactor) const
    {
        return checkedWidths(dispersionWidths(k_, z0_, x, timeFactor));
    }

    static DispersionWidths checkedWidths(const DispersionWidths& w)
    {
        if (!std::isfinite(w.sigmaY) || !std::isfinite(w.sigmaZ) || w.sigmaY == 0.0 || w.sigmaZ == 0.0)
            fail();
        return w;
    }

    //! Puff widths: the puff scans the same even positions at every time
    //! step, so the parts that do not depend on time are kept per position.
    DispersionWidths puffWidths(double x, double timeFactor) { return checkedWidths(knownPuffWidths(x, timeFactor)); }

    //! The same, not checked: bounds take what they are given.
    DispersionWidths knownPuffWidths(double x, double timeFactor)
    {
        const double index = x / puffStep;
        if (!(index < static_cast<double>(widthCacheLimit)) || index != std::floor(index))
            return dispersionWidths(k_, z0_, x, timeFactor);
        const auto i = static_cast<std::size_t>(index);
        if (i >= widthCache_.size())
            widthCache_.resize(std::max(i + 1, widthCache_.size() * 2));
        CachedWidths& cached = widthCache_[i];
        if (!cached.filled) {
            const DispersionWidths open = dispersionWidths(k_, 0.0, x, 1.0); // no roughness: σy before its factors
            const DispersionWidths rough = dispersionWidths(k_, z0_, x, 1.0);
            cached = {true, open.sigmaY, rough.sigmaZ};
        }
        // the factors in the order of dispersionWidths: time, then roughness
        double sy = cached.lateralBase * timeFactor;
        if (z0_ > 0.1)
            sy *= 1.0 + k_.r1 * z0_;
        return {sy, cached.vertical};
    }

    //! Sets up a section and checks that its concentrations are finite Singles.
    static void checkSection(const CloudSection& section)
    {
        if (!section.valid())
            fail();
    }

    //! Whether the march may evaluate position x: within the models' reach and the caps of its
    //! loops. Where it may not, the cloud is cut at the farthest position the march followed.
    bool mayFollow(double x, bool withinCaps)
    {
        if (withinCaps && x <= farthestReach)
            return true;
        cut_ = true;
        cutAt_ = followed_;
        return false;
    }

    void followed(double x) { followed_ = std::max(followed_, x); }

    void plumeMarch()
    {
        // plume concentration divides by the wind speed
        if (u_ == 0.0)
            fail();
        const double c = input_.referenceConcentration;
        if (c == 0.0)
            fail();
        const double length = std::sqrt(600.0 * static_cast<double>(q_) / (pi * c));
        if (!std::isfinite(length))
            fail();
        const PlumeGrid grid = plumeGrid(length);
        const double switchDistance = grid.switchDistance;
        const double firstPosition = grid.firstPosition;
        const int yMax = grid.crosswindBound;
        step_ = grid.step;

        CloudSection section;
        double x = firstPosition;
        for (long& positions = counts_.plumePositions;; ++positions) {
            if (!mayFollow(x, positions < input_.caps.plumePositions))
                break;
            section.setPlume(q_, u_, widths(x, 1.0), h_);
            checkSection(section);
            followed(x);
            bool anyReached = false;
            const float xs = static_cast<float>(x);
            for (LevelTrace& level : levels_) {
                level.reachedHere = false;
                const int lastHit = crosswindHalfWidth(section, level.threshold, yMax);
                if (lastHit < 0)
                    continue;
                level.reachedHere = true;
                anyReached = true;
                level.farthestX = std::max(level.farthestX, xs);
                const float half = static_cast<float>(lastHit);
                if (level.widestY < half) {
                    level.widestY = half;
                    level.widestX = xs;
                }
                level.trace.push_back({xs, half});
            }
            if (!anyReached && x - switchDistance > 3.0 * step_)
                break;
            x = x < switchDistance ? switchDistance : x + step_;
        }
        for (LevelTrace& level : levels_) {
            level.cloudWidestY = level.widestY;
            level.cloudWidestX = level.widestX;
        }
        if (cut_)
            plumeLevelsOpenAtCut();
    }

    // --- when a puff can no longer be found, and where it cannot be -----------------------
    //
    // A puff released above the ground may reach the ground only after its first time steps
    // (its vertical spread is still below its release height), a narrow young puff may lie
    // between two positions of the scan, and a fast one moves farther in one time step than the
    // scan looks ahead of what it found before. So a step that finds nothing ends the march only
    // where no later time step can find a level, and a step looks for the puff where it is
    // (about u·T downwind), not only near what was found before. Both rest on one bound. With
    // G(x) the largest value of h(σz(x')) / σy(x')² at or beyond x (FartherFactor: σy without the
    // time factor f(T), h(s) = exp(−H² / (2 s²)) / s), the ground concentration of the puff at
    // time T is, at any position x' ≥ x ≥ u·T, at most
    //
    //     bound(x, T) = 2Q / ((2π)^1.5 f(T)²) · G(x) · exp(−(x − u·T)² / (2 σy(x, T)²)),
    //
    // since (x' − u·T) / σy(x') grows with x' beyond u·T; and at any later time T' ≥ T, at any
    // position x' ≥ u·T, at most bound(u·T, T), whose exponential is 1, since f grows with time.
    // At positions behind u·T the concentration only falls with time. So a step that scanned
    // every position from its start to u·T without finding a level, and whose bound at u·T lies
    // below the weakest threshold, leaves nothing for a later step to find; and within one step,
    // nothing lies beyond a position x > u·T whose bound is below it. G holds where σz falls
    // again far downwind (over rough ground in stable air), so such a march ends soon after its
    // last level too, instead of running on to the caps of its loops.
    //
    // Behind the puff another bound covers a stretch [a, b] with b ≤ u·T at time T: there σy is
    // at least σy(a) and at most σy(b), σz no lower than min(σz(a), σz(farthestReach)) (σz rises,
    // then may fall towards the reach: the tests check that beyond any position it gets no lower
    // than there or at the reach), and every position at least u·T − b from the centre, so the
    // concentration is at most
    //
    //     2Q / ((2π)^1.5 σy(a, T)²) · h(s) · exp(−(u·T − b)² / (2 σy(b, T)²)),  s = max(H, that σz),
    //
    // and, where that does not decide (σz at the reach pairs poorly with σy at a), at most
    // 2Q / ((2π)^1.5 f(T)²) · G(a) · exp(−(u·T − b)² / (2 σy(b, T)²)).
    //
    // A step passes over such a stretch when that lies below the weakest threshold: no level is
    // reached there, so the scan would find nothing in it and go on. A puff that has travelled
    // far would otherwise cost each step the scan of half its way.

    //! σz at the models' reach: where σz falls again beyond its top, the lowest it gets.
    double farthestVerticalWidth()
    {
        if (!farthestVerticalWidth_)
            farthestVerticalWidth_ = dispersionWidths(k_, z0_, farthestReach, 1.0).sigmaZ;
        return *farthestVerticalWidth_;
    }

    //! G of the march's kind of cloud, taken when the march first asks for it.
    const FartherFactor& farther()
    {
        if (!farther_)
            farther_ = &FartherFactor::of(k_, z0_, h_, input_.plume ? 1 : 2);
        return *farther_;
    }

    //! bound(x, T) [mg/m³] of a puff whose centre is at `centre` [m]; before the centre, the same
    //! with the exponential taken as 1 (a bound of every position at or beyond x at T and later).
    //! Any bound below `decisive` [mg/m³] will do.
    double puffBound(double x, double centre, double timeFactor, double decisive = 0)
    {
        static const double twoPiToOneAndAHalf = std::pow(2.0 * pi, 1.5);
        const double d = x > centre ? x - centre : 0.0;
        const double sigmaY = d > 0 ? dispersionWidths(k_, z0_, x, timeFactor).sigmaY : 0.0;
        const double apart = d > 0 && sigmaY > 0 ? std::exp(-(d * d) / (2.0 * sigmaY * sigmaY)) : 1.0;
        const double scale = 2.0 * static_cast<double>(q_) / (twoPiToOneAndAHalf * timeFactor * timeFactor) * apart *
                             (1.0 + boundMargin);
        return scale * farther().at(x, scale > 0 ? decisive / scale : 0.0);
    }

    //! Whether the bound of the puff behind its centre lies below the weakest threshold at the
    //! distance `d` from its centre, with the narrowest lateral width `narrowestY` (with the time
    //! factor) and the widest `widestY` of the positions it covers, and the vertical width
    //! `sigmaZ` of the nearest.
    bool belowWeakest(double d, double narrowestY, double widestY, double sigmaZ)
    {
        static const double twoPiToOneAndAHalf = std::pow(2.0 * pi, 1.5);
        const double s = std::max(h_, std::min(sigmaZ, farthestVerticalWidth()));
        if (!(s > 0) || !(narrowestY > 0) || !(widestY > 0))
            return false;
        const double bound = 2.0 * static_cast<double>(q_) / (twoPiToOneAndAHalf * narrowestY * narrowestY) *
                             std::exp(-(h_ * h_) / (2.0 * s * s)) / s * std::exp(-(d * d) / (2.0 * widestY * widestY));
        return bound * (1.0 + boundMargin) < static_cast<double>(weakest_);
    }

    //! Whether bound(x, T) lies below the weakest threshold, for a position x at or beyond the
    //! centre.
    bool belowWeakestAhead(double x, double centre, double timeFactor)
    {
        return puffBound(x, centre, timeFactor, weakest_) < static_cast<double>(weakest_);
    }

    //! Whether no level is reached anywhere in the stretch [a, b] behind the centre (b ≤ centre).
    bool stretchBelowWeakest(double a, double b, double centre, double timeFactor)
    {
        ++counts_.puffStretches;
        const DispersionWidths near = knownPuffWidths(a, timeFactor);
        const double widestY = b == a ? near.sigmaY : knownPuffWidths(b, timeFactor).sigmaY;
        if (belowWeakest(centre - b, near.sigmaY, widestY, near.sigmaZ))
            return true;
        // where σz falls again far downwind the lowest σz beyond a is far lower than what goes
        // with σy there: G(a) pairs them
        static const double twoPiToOneAndAHalf = std::pow(2.0 * pi, 1.5);
        const double d = centre - b;
        const double apart = widestY > 0 ? std::exp(-(d * d) / (2.0 * widestY * widestY)) : 1.0;
        const double scale = 2.0 * static_cast<double>(q_) / (twoPiToOneAndAHalf * timeFactor * timeFactor) * apart *
                             (1.0 + boundMargin);
        // (the grid's bound will do: behind the centre, stretches are halved where it does not)
        const double weakest = static_cast<double>(weakest_);
        return scale * farther().at(a, knownPuffWidths(a, 1.0), std::numeric_limits<double>::infinity()) < weakest;
    }

    //! The first position from x on, in steps of the scan, that the step must evaluate: the
    //! positions behind the centre where the puff provably reaches no level are passed over,
    //! by stretches, each halved where its bound does not decide.
    double firstPositionToScan(double x, double centre, double timeFactor)
    {
        const double room = std::floor((centre - x) / step_);
        if (!(room >= 32) || room > 1e9) // (a short way is scanned sooner than bounded)
            return x;
        const auto first = firstNotBelowWeakest(x, static_cast<long>(room) + 1, centre, timeFactor);
        return first ? *first : x + (room + 1) * step_;
    }

    //! The first of the n positions from a on (none beyond the centre) that no bound shows below
    //! the weakest threshold; nothing when every one is.
    std::optional<double> firstNotBelowWeakest(double a, long n, double centre, double timeFactor)
    {
        const double b = a + static_cast<double>(n - 1) * step_;
        if (stretchBelowWeakest(a, b, centre, timeFactor))
            return std::nullopt;
        if (n == 1)
            return a;
        const long first = n / 2;
        if (const auto found = firstNotBelowWeakest(a, first, centre, timeFactor))
            return found;
        return firstNotBelowWeakest(a + static_cast<double>(first) * step_, n - first, centre, timeFactor);
    }

    //! Whether no later time step can find a level of a puff, after the step at time t (s)
    //! scanned from its start to u·t or beyond and found nothing. From 10 s on, where each step
    //! starts no nearer the source than the one before it.
    bool nothingLater(int t, double timeFactor)
    {
        if (t < 10)
            return false;
        const double centre = u_ * t;
        return belowWeakestAhead(centre, centre, timeFactor);
    }

    //! One time step of a puff march.
    struct PuffStep {
        int t = 0;                //!< [s]
        double timeFactor = 1;    //!< the toxic puff's (T / 600)^0.2, 1 otherwise
        double centre = 0;        //!< u·T [m]
        int yMax = 0;             //!< the crosswind bound [m]
        double start = 0;         //!< the first position the scan evaluates [m]
        //! The first position the bounds behind the puff cannot pass over [m]: the scan covers at
        //! most the cap of one step's positions from there, evaluated or passed over, up to `last`.
        double firstCovered = 0;
        double last = 0;
        std::uint32_t number = 0; //!< marks the half-widths the step's tails hold
    };

    //! How a scan of a time step ended.
    struct StepScan {
        bool found = false;        //!< some level was reached
        double end = 0;            //!< the farthest position the scan evaluated or passed through [m]
        bool cut = false;          //!< the scan was cut at a cap or at the models' reach
        bool tailsComplete = true; //!< every position was evaluated, so the tails are whole
        bool pastCentre = false;   //!< found nothing up to and beyond the centre, and no more beyond
    };

    //! Whether the march may evaluate position x of a time step, or pass over a stretch from it:
    //! within the step's last position, and within the cap of all steps together, which counts a
    //! stretch whose bounds decided its positions as two evaluations (its bounds cost about as
    //! much).
    bool withinPositionCaps(double x, const PuffStep& step) const
    {
        return counts_.puffPositions + 2 * counts_.puffStretches < input_.caps.puffPositions && x <= step.last;
    }

    //! Evaluates position x of a time step as the scan does: every level's crosswind search.
    //! Whether some level is reached there.
    bool evaluatePosition(double x, const PuffStep& step, CloudSection& section)
    {
        ++counts_.puffPositions;
        const DispersionWidths w = puffWidths(x, step.timeFactor);
        section.setPuff(q_, u_, step.t, x, w, h_);
        checkSection(section);
        followed(x);
        const float xf = static_cast<float>(x);
        bool anyReached = false;
        for (LevelTrace& level : levels_) {
            level.reachedHere = false;
            const int lastHit = crosswindHalfWidth(section, level.threshold, step.yMax);
            if (lastHit < 0)
                continue;
            level.reachedHere = true;
            level.reachedInStep = true;
            anyReached = true;
            level.farthestX = std::max(level.farthestX, xf);
            const float half = static_cast<float>(lastHit);
            if (lastHit > 0 && level.widestY < half) {
                level.widestY = half;
                level.widestX = xf;
            }
            if (level.widestY > 0 && xf > level.widestX && half < level.widestY
                && level.tailHalfWidthStep[static_cast<std::size_t>(lastHit)] != step.number) {
                level.tailHalfWidthStep[static_cast<std::size_t>(lastHit)] = step.number;
                level.tail.push_back({xf, half});
            }
        }
        return anyReached;
    }

    // --- stretches of the puff decided by bounds ------------------------------------------
    //
    // Once a step has found the puff, its scan goes on through every position where a level is
    // reached; a puff that has travelled far is thousands of positions long. What the scan takes
    // from most of them is already known: every level either reached at each of them (its reach
    // moves to the last one) or at none, and no half-width there wider than the widest the step
    // has found (the first position of the widest half-width is the step's widest point). So a
    // stretch is passed over where bounds of the concentration on it decide every level so;
    // elsewhere it is halved, down to single positions, which are evaluated. The results are
    // those of evaluating every position, but for the tails of the step (the points beyond its
    // widest point), which only the last step leaves in the outline: that step is scanned again
    // position by position when the march ends after it (scanEveryPositionAgain).
    //
    // The bounds over a stretch [a, b] at time T: σy grows with x, so it lies between σy(a) and
    // σy(b); ln σz changes by at most verticalWidthSlope · ln(b / a) (the tests check the slope
    // for every class and terrain), so σz lies between σz(a) / r and σz(a) · r, r = (b / a)^slope;
    // h(σz) = exp(−H² / (2 σz²)) / σz is largest at σz = H and falls on both sides; and every
    // position lies between the nearest and the farthest of a and b from the centre u·T.

    //! The bounds [mg/m³] of the ground-level concentration on the wind axis over [a, b] at one
    //! time step, and the largest lateral width there.
    struct StretchBounds {
        double lowest = 0;
        double highest = 0;
        double widestSigmaY = 0;
        bool valid = false; //!< false: nothing is decided, the stretch is halved down to its positions
    };

    StretchBounds stretchBounds(double a, double b, const PuffStep& step)
    {
        static const double twoPiToOneAndAHalf = std::pow(2.0 * pi, 1.5);
        ++counts_.puffStretches;
        const DispersionWidths wa = knownPuffWidths(a, step.timeFactor);
        const DispersionWidths wb = knownPuffWidths(b, step.timeFactor);
        // (b / a)^1.25, the slope of σz, by square roots
        static_assert(verticalWidthSlope == 1.25);
        const double ratio = b / a;
        const double spread = ratio * std::sqrt(std::sqrt(ratio)) * (1.0 + boundMargin);
        const double lowZ = std::max(wa.sigmaZ, wb.sigmaZ) / spread;
        const double highZ = std::min(wa.sigmaZ, wb.sigmaZ) * spread;
        const double highestH = heightFactor(h_, std::max(lowZ, std::min(h_, highZ)));
        const double lowestH = std::min(heightFactor(h_, lowZ), heightFactor(h_, highZ));
        const double da = std::fabs(a - step.centre);
        const double db = std::fabs(b - step.centre);
        const double nearest = (a <= step.centre && step.centre <= b) ? 0.0 : std::min(da, db);
        const double farthest = std::max(da, db);
        const double q2 = 2.0 * static_cast<double>(q_) / twoPiToOneAndAHalf;
        StretchBounds bounds;
        bounds.highest = q2 / (wa.sigmaY * wa.sigmaY) * highestH *
                         std::exp(-(nearest * nearest) / (2.0 * wb.sigmaY * wb.sigmaY)) * (1.0 + boundMargin);
        bounds.lowest = q2 / (wb.sigmaY * wb.sigmaY) * lowestH *
                        std::exp(-(farthest * farthest) / (2.0 * wa.sigmaY * wa.sigmaY)) * (1.0 - boundMargin);
        bounds.widestSigmaY = wb.sigmaY * (1.0 + boundMargin);
        bounds.valid = lowZ <= highZ && std::isfinite(bounds.highest) && std::isfinite(bounds.lowest) &&
                       bounds.lowest >= 0 && std::isfinite(bounds.widestSigmaY);
        return bounds;
    }

    enum class StretchOutcome { Continues, Ends, Cut };

    //! Scans the n positions from a on (a found puff), deciding what bounds can decide and
    //! halving the rest; Ends where a position reaches no level (the scan ends there), Cut at a
    //! cap or the models' reach.
    StretchOutcome scanStretch(double a, long n, const PuffStep& step, CloudSection& section, StepScan& scan)
    {
        if (!mayFollow(a, withinPositionCaps(a, step)))
            return StretchOutcome::Cut;
        if (n == 1) {
            scan.end = a;
            return evaluatePosition(a, step, section) ? StretchOutcome::Continues : StretchOutcome::Ends;
        }
        const double b = a + static_cast<double>(n - 1) * step_;
        const StretchBounds bounds = stretchBounds(a, b, step);
        bool decided = bounds.valid;
        bool somewhere = false; // some level may be reached on the stretch
        for (const LevelTrace& level : levels_) {
            if (!decided)
                break;
            const double thr = static_cast<double>(level.threshold);
            if (bounds.highest < thr)
                continue; // reached nowhere on the stretch
            somewhere = true;
            // no half-width on the stretch wider than the widest found before (which the first of
            // them would become), or as wide as one the step is known to reach elsewhere (the
            // widest point is the first of the widest)
            const double top = std::max(step.yMax - 1, 0);
            const auto widest = [&] {
                const double room = std::sqrt(2.0 * std::log(bounds.highest / thr)) * bounds.widestSigmaY;
                return std::min(std::floor(room), top);
            };
            const double known = std::max(static_cast<double>(level.widestY), level.widestFloor - 1);
            const bool narrower = top <= 0 || known >= top || widest() <= std::max(known, 0.0);
            // reached everywhere, its reach then the stretch's end; or here and there before a
            // place where it is reached, so that its reach lies beyond
            if (narrower && (bounds.lowest >= thr || level.reachedAt > b))
                continue;
            decided = false;
        }
        if (decided && !somewhere) {
            // no level anywhere: the scan ends at the stretch's first position
            scan.end = a;
            followed(a);
            return StretchOutcome::Ends;
        }
        if (decided && b <= farthestReach) {
            const float last = static_cast<float>(b);
            for (LevelTrace& level : levels_)
                if (bounds.lowest >= static_cast<double>(level.threshold)) {
                    level.farthestX = std::max(level.farthestX, last);
                    level.reachedInStep = true;
                }
            followed(b);
            scan.end = b;
            scan.tailsComplete = false;
            return StretchOutcome::Continues;
        }
        const long first = n / 2;
        const StretchOutcome left = scanStretch(a, first, step, section, scan);
        if (left != StretchOutcome::Continues)
            return left;
        return scanStretch(a + static_cast<double>(first) * step_, n - first, step, section, scan);
    }

    //! Whether the concentration on the wind axis at x reaches the weakest level: whether the
    //! scan finds some level there.
    bool axisReachesALevel(double x, const PuffStep& step, CloudSection& section)
    {
        section.setPuff(q_, u_, step.t, x, puffWidths(x, step.timeFactor), h_);
        checkSection(section);
        return section.at(0) >= weakest_;
    }

    //! The first of the n positions from a on whose axis reaches no level, searched by
    //! stretches whose bounds decide that every position reaches the weakest level or none does,
    //! halved elsewhere; nothing when every one reaches. `stopped` (and the position returned)
    //! where the search may go no farther: beyond the models' reach or the step's last position.
    std::optional<double> firstReachingNoLevel(double a, long n, const PuffStep& step, CloudSection& section,
                                               bool& stopped)
    {
        if (a > farthestReach || a > step.last) {
            stopped = true;
            return a;
        }
        if (n == 1) {
            ++counts_.puffPositions;
            return axisReachesALevel(a, step, section) ? std::nullopt : std::optional<double>(a);
        }
        const double b = a + static_cast<double>(n - 1) * step_;
        const StretchBounds bounds = stretchBounds(a, b, step);
        if (bounds.valid && bounds.lowest >= static_cast<double>(weakest_) && b <= farthestReach && b <= step.last)
            return std::nullopt;
        if (bounds.valid && bounds.highest < static_cast<double>(weakest_))
            return a;
        const long first = n / 2;
        if (const auto end = firstReachingNoLevel(a, first, step, section, stopped))
            return end;
        return firstReachingNoLevel(a + static_cast<double>(first) * step_, n - first, step, section, stopped);
    }

    //! Half-widths [m] of every level at x (-1 where a level is not reached), as the scan would
    //! find them there, without taking them into the results.
    void probeHalfWidths(double x, const PuffStep& step, CloudSection& section)
    {
        ++counts_.puffPositions;
        section.setPuff(q_, u_, step.t, x, puffWidths(x, step.timeFactor), h_);
        checkSection(section);
        for (LevelTrace& level : levels_) {
            const int half = crosswindHalfWidth(section, level.threshold, step.yMax);
            level.widestFloor = std::max(level.widestFloor, static_cast<double>(half));
            if (half >= 0) {
                level.reachedAt = std::max(level.reachedAt, x);
                level.reachedInStep = true;
            }
        }
    }

    //! The rest of a time step's scan once it has found the puff, from x (the position after
    //! the first found): where the scan ends is searched first, on the axis; a few positions
    //! inside tell how wide each level gets at least; then the positions up to the end are
    //! scanned by stretches, which pass over what bounds decide and halve the rest.
    void scanFoundPuff(double x, const PuffStep& step, CloudSection& section, StepScan& scan)
    {
        constexpr long stretch = 4096;
        bool stopped = false;
        double end = x;
        // (ends at the step's last position at the latest)
        for (;; end += static_cast<double>(stretch) * step_) {
            if (const auto found = firstReachingNoLevel(end, stretch, step, section, stopped)) {
                end = *found;
                break;
            }
        }
        const long positions = static_cast<long>(std::llround((end - x) / step_));
        // probes spread over the found stretch, so that the stretches narrower than the widest
        // point are passed over on the rising flank too
        constexpr long probes = 16;
        for (LevelTrace& level : levels_) {
            level.widestFloor = 0;
            level.reachedAt = 0;
        }
        for (long i = 0; i < std::min(positions, probes); ++i)
            probeHalfWidths(x + static_cast<double>(i * positions / std::min(positions, probes)) * step_, step, section);

        for (long done = 0; done < positions;) {
            const long n = std::min(stretch, positions - done);
            const StretchOutcome outcome =
                scanStretch(x + static_cast<double>(done) * step_, n, step, section, scan);
            if (outcome == StretchOutcome::Cut) {
                scan.cut = true;
                return;
            }
            if (outcome == StretchOutcome::Ends)
                return; // (every position before the end reaches a level: bounds and probes agree)
            done += n;
        }
        if (stopped) {
            mayFollow(end, false); // cut after the last position followed
            scan.cut = true;
            return;
        }
        // the scan evaluates the position where it ends, and finds nothing there
        scan.end = end;
        followed(end);
    }

    //! Scans a time step from its first position: before the puff is found position by
    //! position (looking for it where it is), then through it by stretches, or position by
    //! position throughout when `everyPosition`; a scan that reaches `until` [m] is cut there.
    StepScan scanStep(const PuffStep& step, CloudSection& section, bool everyPosition, double until)
    {
        // (a puff found long at the step before is found long again: its stretches pay at once)
        const long positionsBeforeStretches = foundLength_ > 256 ? 4 : 64;
        StepScan scan;
        double x = step.start;
        long foundPositions = 0;
        for (;;) {
            // a puff found is scanned position by position for a while: a short one ends there,
            // before bounding stretches would pay
            if (scan.found && !everyPosition && ++foundPositions > positionsBeforeStretches) {
                const double firstFound = x - static_cast<double>(foundPositions - 1) * step_;
                scanFoundPuff(x, step, section, scan);
                foundLength_ = static_cast<long>((scan.end - firstFound) / step_);
                break;
            }
            if (!scan.found) {
                // Before each position, the first too (a scan that passed over the positions
                // behind the centre may start beyond it): no farther than where nothing can be.
                const double lookAhead = static_cast<double>(levels_.back().farthestX) + 100.0;
                if (!(u_ > 0)) { // (without wind the puff stays where it was released)
                    if (x > lookAhead)
                        break;
                } else if (x > std::max(lookAhead, step.centre) && belowWeakestAhead(x, step.centre, step.timeFactor)) {
                    // the puff is looked for where it is: on beyond its centre until nothing
                    // farther can reach a level (in one time step it may have moved farther
                    // than the look-ahead beyond what was found before)
                    scan.pastCentre = true;
                    break;
                }
            }
            if (x > until || !mayFollow(x, withinPositionCaps(x, step))) {
                scan.cut = true;
                break;
            }
            scan.end = x;
            if (evaluatePosition(x, step, section)) {
                scan.found = true;
                x += step_;
                continue;
            }
            if (scan.found)
                break;
            x += step_;
        }
        if (scan.end >= step.firstCovered)
            counts_.puffStepPositions =
                std::max(counts_.puffStepPositions, std::lround((scan.end - step.firstCovered) / step_) + 1);
        return scan;
    }

    //! A step scanned again position by position, up to where its scan ended: for the step
    //! after which the march ends although it found the puff (the march was cut), whose tails
    //! stay in the outline, and whose widest points a scan cut by the cap of all positions may
    //! have passed over on the strength of a probe beyond the cut. It finds the same reaches and
    //! every point of the tails, within the step's last position as the scan was.
    void scanEveryPositionAgain(PuffStep step, StepScan& scan, CloudSection& section)
    {
        if (!scan.found || scan.tailsComplete)
            return;
        ++step.number;
        for (LevelTrace& level : levels_) {
            level.widestY = -1;
            level.tail.clear();
        }
        const CloudCoreCounts before = counts_;
        counts_.puffPositions = counts_.puffStretches = 0;
        scanStep(step, section, true, scan.end);
        counts_.puffPositions += before.puffPositions;
        counts_.puffStretches = before.puffStretches;
        scan.tailsComplete = true;
    }

    // --- which levels a cut march leaves open ----------------------------------------------
    //
    // A march cut short knows a level completely only where nothing it did not look at could
    // reach it. For a puff that is every position a later time step would scan, and the rest of
    // a step cut in the middle of its scan. A march in its coarse steps goes back 18 s behind a
    // later loss of the puff, so the times still to come begin at the cut's own time, or 18 s
    // before the next coarse step. A step S at or before them whose scan was complete bounds
    // them all: behind its centre the concentration only falls with time, and its scan found the
    // level nowhere there; at or beyond where its scan stopped short of the centre (or the centre
    // itself) the bound of the steps to come is bound(x, S) with the exponential taken as 1. A
    // level is complete when no step from S on reached it and that bound lies below it.

    //! What a complete time step leaves for telling which levels a later cut leaves open.
    struct StepRecord {
        int t = 0;                  //!< [s]
        double ahead = 0;           //!< [m] the scan found no level before this, behind the centre
        double timeFactor = 1;
        std::uint32_t reached = 0;  //!< the levels the step reached, one bit each
    };

    std::uint32_t reachedInStep() const
    {
        std::uint32_t reached = 0;
        for (std::size_t k = 0; k < levels_.size() && k < 32; ++k)
            if (levels_[k].reachedInStep)
                reached |= 1u << k;
        return reached;
    }

    void remember(const StepRecord& record)
    {
        // the steps within the 20 s a march may go back, and a few more
        constexpr std::size_t kept = 24;
        if (recentSteps_.size() == kept)
            recentSteps_.erase(recentSteps_.begin());
        recentSteps_.push_back(record);
    }

    //! Marks the levels a puff march cut at time t [s] (the next step's when the cut came between
    //! steps), while taking steps of dt [s], leaves open; `partial`: the levels the cut step's scan
    //! reached before the cut.
    void levelsOpenAtCut(int t, int dt, std::uint32_t partial)
    {
        const int earliest = dt == 10 ? std::min(t, std::max(t, 30) - 18) : t;
        const StepRecord* bounding = nullptr;
        for (const StepRecord& record : recentSteps_)
            if (record.t >= 10 && record.t <= earliest && (!bounding || record.t > bounding->t))
                bounding = &record;
        std::uint32_t reachedSince = partial;
        double bound = std::numeric_limits<double>::infinity();
        if (bounding) {
            for (const StepRecord& record : recentSteps_)
                if (record.t >= bounding->t)
                    reachedSince |= record.reached;
            bound = puffBound(bounding->ahead, u_ * bounding->t, bounding->timeFactor);
        }
        for (std::size_t k = 0; k < levels_.size(); ++k) {
            // (the classes have at most six levels; any beyond 32 is taken as open)
            const bool reached = k >= 32 || (reachedSince & (1u << k)) != 0;
            levels_[k].openAtCut = reached || !(bound < static_cast<double>(levels_[k].threshold));
        }
    }

    //! Marks the levels a plume march cut beyond its last position leaves open: those its last
    //! position reached, and those the plume's bound beyond it does not rule out.
    void plumeLevelsOpenAtCut()
    {
        const double bound = static_cast<double>(q_) / (pi * u_) * farther().at(followed_) * (1.0 + boundMargin);
        for (LevelTrace& level : levels_)
            level.openAtCut = level.reachedHere || !(bound < static_cast<double>(level.threshold));
    }

    void puffMarch()
    {
        step_ = puffStep;
        // half-widths lie below the largest crosswind bound of the march
        // no outline point lies farther sideways than the models reach
        const double crosswindCap = std::min(static_cast<double>(input_.options.puffCrosswindCap), farthestReach);
        const double widestBound = std::clamp(std::floor(std::fabs(u_) * 600.0), 0.0, crosswindCap);
        for (LevelTrace& level : levels_)
            level.tailHalfWidthStep.assign(static_cast<std::size_t>(widestBound) + 1, 0);

        CloudSection section;
        PuffStep step;
        StepScan scan;
        int t = 4;
        int dt = 10;
        // no time limit: the march ends where no later step can find a level (nothingLater), at
        // the models' reach or at a cap of its loops
        for (;;) {
            if (!mayFollow(0, counts_.puffTimeSteps < input_.caps.puffTimeSteps)) {
                levelsOpenAtCut(t, dt, 0);
                break;
            }
            ++counts_.puffTimeSteps;
            step.t = t;
            step.number = static_cast<std::uint32_t>(counts_.puffTimeSteps) * 2; // the odd ones mark a scan again
            double start = t < 10 ? t : t - 5;
            start = start * u_ / 2.0;
            const double xs = std::floor(start / step_) * step_;
            step.start = xs > 0 ? xs : 2.0;
            for (LevelTrace& level : levels_) {
                level.widestY = -1;
                level.tail.clear();
                level.reachedInStep = false;
            }
            // the puff keeps widening after 1200 s, so the crosswind bound stays at its widest
            const double range = 600 < t ? u_ / 2.0 * 1200.0 : u_ / 2.0 * 600.0;
            step.yMax = static_cast<int>(std::clamp(std::floor(range), -1.0, crosswindCap));
            step.timeFactor = input_.options.puffTimeWidening ? std::pow(t / 600.0, 0.2) : 1.0;
            step.centre = u_ * t;
            const bool moving = u_ > 0;
            // the positions behind the centre that the bounds pass over count in neither mode,
            // so that both cover the same positions of a step
            step.firstCovered = moving ? firstPositionToScan(step.start, step.centre, step.timeFactor) : step.start;
            step.last = step.firstCovered + static_cast<double>(input_.caps.puffStepPositions - 1) * step_;
            if (!input_.everyPosition) {
                // what the bounds pass over is followed as surely as what the scan evaluates
                if (step.firstCovered > step.start)
                    followed(step.firstCovered - step_);
                step.start = step.firstCovered;
            }

            scan = scanStep(step, section, !moving || input_.everyPosition, std::numeric_limits<double>::infinity());
            // the last step of a march that is cut, in its scan or by the cap of its time steps
            // after it, leaves its tails in the outline
            if (scan.cut || counts_.puffTimeSteps >= input_.caps.puffTimeSteps)
                scanEveryPositionAgain(step, scan, section);

            for (LevelTrace& level : levels_) {
                if (!(level.widestY > 0))
                    continue;
                if (level.widestX > level.lastTraceX) {
                    level.trace.push_back({level.widestX, level.widestY});
                    level.lastTraceX = level.widestX;
                }
                if (level.widestY > level.cloudWidestY) {
                    level.cloudWidestY = level.widestY;
                    level.cloudWidestX = level.widestX;
                }
            }
            if (scan.cut) {
                levelsOpenAtCut(t, dt, reachedInStep());
                break;
            }
            remember({t, scan.pastCentre ? step.centre : std::min(scan.end, step.centre), step.timeFactor,
                      reachedInStep()});

            if (!moving && !input_.options.puffTimeWidening)
                break; // without wind a puff that does not widen with time is at every step as at its first
            if (!scan.found) {
                // A step that finds nothing ends the march only where no later step can find a
                // level (without wind the puff stays where it was released, so the first step
                // tells): not because it is one of the first steps, which may pass over a puff
                // still above the ground or one narrower than the scan's step, and not at a time
                // limit while the puff is still above a level.
                if (t > 20 && dt == 10) {
                    // lost between two coarse steps: go back and follow it closely
                    t -= 20;
                    dt = 2;
                } else if (!moving || ((dt == 2 || t <= 10) && scan.pastCentre && nothingLater(t, step.timeFactor))) {
                    // (after a coarse step the times it passed over are still to be looked at)
                    break;
                }
            }
            t += (dt == 10 && t < 10) ? 2 : dt;
        }
        for (LevelTrace& level : levels_)
            level.trace.insert(level.trace.end(), level.tail.begin(), level.tail.end());
    }

    const CloudCoreInput& input_;
    CloudCoreCounts& counts_;
    StabilityCoefficients k_;
    double z0_;
    double h_;
    float q_ = 0;
    double u_ = 0;
    double step_ = 2;
    float weakest_ = 0; //!< the lowest threshold of the levels
    std::vector<LevelTrace> levels_;
    long foundLength_ = 0; //!< positions of the found puff in the last step that passed over stretches
    double followed_ = 0; //!< the farthest downwind position the march evaluated [m]
    double cutAt_ = 0;
    bool cut_ = false;
    std::optional<double> farthestVerticalWidth_;
    const FartherFactor* farther_ = nullptr;
    std::vector<StepRecord> recentSteps_; //!< the last complete time steps of a puff march, in their order

    struct CachedWidths {
        bool filled = false;
        double lateralBase = 0; //!< σy before the time and roughness factors
        double vertical = 0;    //!< σz with its roughness factor
    };
    static constexpr std::size_t widthCacheLimit = 100000; // positions up to 200 km
    std::vector<CachedWidths> widthCache_;
};

//! The march is compiled for SSE, whose every instruction waits on the upper halves of the AVX
//! registers while another part of the process has left them in use (the window system's
//! drawing code does): the march then runs about ten times slower. One instruction clears them.
void clearUpperVectorHalves()
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        asm volatile("vzeroupper");
#endif
}

// --- reduction -------------------------------------------------------------

//! Whether two positions have the same general text of a Single.
bool sameText(float a, float b)
{
    if (a == b)
        return true;
    const float scale = std::max(std::fabs(a), std::fabs(b));
    if (std::fabs(a - b) > scale * 1.0e-5f)
        return false;
    return quarnel::numtext::singleText(a) == quarnel::numtext::singleText(b);
}

//! The value a reader gets back from the written text of a Single.
double throughText(float value)
{
    return quarnel::numtext::val(quarnel::numtext::singleText(value));
}

//! In-memory stand-in for searching the trace text for "|" x ",": the first
//! point at or after `from` whose x has the text of `x`. The trace is made of
//! runs of increasing x (one for a plume; the steps and the last tail of a
//! puff), each searched by halving.
class TraceLookup {
public:
    explicit TraceLookup(std::span<const CloudTracePoint> trace) : trace_(trace)
    {
        runStarts_.push_back(0);
        for (std::size_t i = 1; i < trace.size(); ++i)
            if (!(trace[i].x > trace[i - 1].x))
                runStarts_.push_back(i);
    }

    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    std::size_t find(std::size_t from, double x) const
    {
        const float key = static_cast<float>(x);
        const float tolerance = std::fabs(key) * 1.0e-5f + FLT_MIN;
        for (std::size_t r = 0; r < runStarts_.size(); ++r) {
            const std::size_t runEnd = r + 1 < runStarts_.size() ? runStarts_[r + 1] : trace_.size();
            const std::size_t runBegin = std::max(runStarts_[r], from);
            if (runBegin >= runEnd)
                continue;
            auto first = std::lower_bound(trace_.begin() + static_cast<std::ptrdiff_t>(runBegin),
                                          trace_.begin() + static_cast<std::ptrdiff_t>(runEnd), key - tolerance,
                                          [](const CloudTracePoint& p, float v) { return p.x < v; });
            for (auto it = first; it != trace_.begin() + static_cast<std::ptrdiff_t>(runEnd) && it->x <= key + tolerance;
                 ++it)
                if (sameText(it->x, key))
                    return static_cast<std::size_t>(it - trace_.begin());
        }
        return none;
    }

    std::size_t size() const { return trace_.size(); }

    //! The smallest x of a point from index `from` on that lies beyond x; nothing when none does.
    std::optional<double> nextBeyond(std::size_t from, double x) const
    {
        const float key = static_cast<float>(x);
        std::optional<double> nearest;
        for (std::size_t r = 0; r < runStarts_.size(); ++r) {
            const std::size_t runEnd = r + 1 < runStarts_.size() ? runStarts_[r + 1] : trace_.size();
            const std::size_t runBegin = std::max(runStarts_[r], from);
            if (runBegin >= runEnd)
                continue;
            const auto beyond = std::upper_bound(trace_.begin() + static_cast<std::ptrdiff_t>(runBegin),
                                                 trace_.begin() + static_cast<std::ptrdiff_t>(runEnd), key,
                                                 [](float v, const CloudTracePoint& p) { return v < p.x; });
            if (beyond != trace_.begin() + static_cast<std::ptrdiff_t>(runEnd))
                nearest = std::min(nearest.value_or(static_cast<double>(beyond->x)), static_cast<double>(beyond->x));
        }
        return nearest;
    }

private:
    std::span<const CloudTracePoint> trace_;
    std::vector<std::size_t> runStarts_;
};

//! The first of the positions first, first + step, … up to the one `last` steps on that the trace
//! holds from index `from` on (TraceLookup::find), and its index. What lies between the points of
//! the trace is passed over, so that a search over a long trace with wide gaps, or a short one
//! far from its positions, takes no more lookups than the trace has points, give or take the
//! few positions that share a point's text. `mostLookups` gets the lookups it took, when more.
struct GridFind {
    double x = 0;
    std::size_t at = TraceLookup::none;
};
GridFind firstOnGrid(const TraceLookup& lookup, std::size_t from, double first, double step, double last,
                     long& mostLookups)
{
    // how far apart two positions of the same text of a Single may lie
    const auto tolerance = [](double x) { return std::fabs(x) * 1.0e-5 + static_cast<double>(FLT_MIN); };
    GridFind found;
    long lookups = 0;
    // (a bound for traces from outside whose step is far finer than their texts: for the
    // march's, whose positions are whole metres and steps at least 1 m, the texts of positions
    // differ below 10⁷ m, and each point costs a lookup or two)
    const long most = 256 * static_cast<long>(std::min<std::size_t>(lookup.size(), 1u << 20) + 1);
    for (double k = 0; k <= last && lookups < most;) {
        const double x = first + k * step;
        ++lookups;
        if (const std::size_t at = lookup.find(from, x); at != TraceLookup::none) {
            found = {x, at};
            break;
        }
        // no position before the text of the next point that may share a text with a later one
        const auto next = lookup.nextBeyond(from, x - tolerance(x));
        if (!next)
            break;
        k += std::max(1.0, std::floor((*next - tolerance(*next) - x) / step));
    }
    mostLookups = std::max(mostLookups, lookups);
    return found;
}

void appendNumber(std::string& text, double value)
{
    text += quarnel::numtext::singleText(static_cast<float>(value));
}

} // namespace

DispersionWidths dispersionWidths(const StabilityCoefficients& k, double z0, double x, double timeFactor)
{
    double sy = k.ay * x * std::pow(1.0 + 0.0001 * x, -0.5);
    float sz = static_cast<float>(k.az * x * std::pow(1.0 + k.bz * x, k.pz));
    sy *= timeFactor;
    if (z0 > 0.1) {
        sy *= 1.0 + k.r1 * z0;
        const double lx = std::log(x);
        const float f = static_cast<float>((k.r2 - k.r3 * lx) / (k.r4 + k.r5 * lx) * std::pow(z0, k.r6 - k.r7 * lx));
        sz = static_cast<float>(static_cast<double>(sz) * static_cast<double>(f));
    }
    return {sy, static_cast<double>(sz)};
}

void CloudSection::setPlume(double q, double u, const DispersionWidths& widths, double h)
{
    puff_ = false;
    base_ = q / (pi * u * widths.sigmaY * widths.sigmaZ);
    twoSigmaY2_ = 2.0 * widths.sigmaY * widths.sigmaY;
    heightFactor_ = std::exp(-(h * h) / (2.0 * widths.sigmaZ * widths.sigmaZ));
    axis_ = base_ * heightFactor_;
}

// The puff carries the factor 2 of ground reflection, like the plume: a puff
// without it would get half the ground concentration of the same reflected cloud.
void CloudSection::setPuff(double q, double u, double t, double x, const DispersionWidths& widths, double h)
{
    static const double twoPiToOneAndAHalf = std::pow(2.0 * pi, 1.5);
    puff_ = true;
    const double sigmaX = widths.sigmaY;
    base_ = 2.0 * q / (twoPiToOneAndAHalf * sigmaX * widths.sigmaY * widths.sigmaZ);
    twoSigmaY2_ = 2.0 * widths.sigmaY * widths.sigmaY;
    heightFactor_ = std::exp(-(h * h) / (2.0 * widths.sigmaZ * widths.sigmaZ));
    const double d = x - u * t;
    downwindFactor_ = std::exp(-(d * d) / (2.0 * sigmaX * sigmaX));
    axis_ = base_ * heightFactor_ * downwindFactor_;
}

bool CloudSection::valid() const
{
    if (!std::isfinite(base_) || !std::isfinite(twoSigmaY2_) || twoSigmaY2_ == 0.0 || !std::isfinite(heightFactor_)
        || (puff_ && !std::isfinite(downwindFactor_)))
        return false;
    return std::fabs(exact(0.0)) <= static_cast<double>(FLT_MAX);
}

int crosswindSearchByHalving(const CloudSection& section, float threshold, int yMax)
{
    const auto floorHalf = [](int sum) { return static_cast<int>(std::floor(static_cast<double>(sum) / 2.0)); };
    int y = 0;
    int hi = yMax;
    int lastHit = 0;
    bool reached = false;
    for (;;) {
        if (section.at(y) >= threshold) {
            reached = true;
            lastHit = y;
            const int next = floorHalf(hi + y);
            if (next > y) {
                y = next;
                continue;
            }
            return lastHit;
        }
        const int next = floorHalf(lastHit + y);
        hi = y;
        if (next > lastHit && reached) {
            y = next;
            continue;
        }
        return reached ? lastHit : -1;
    }
}

int crosswindHalfWidth(const CloudSection& section, float threshold, int yMax)
{
    const float axis = section.at(0);
    if (!(axis >= threshold))
        return -1;
    const int top = std::max(yMax - 1, 0);
    if (top == 0)
        return 0;
    // the Gaussian's half-width at the threshold, a first guess to be checked
    const double estimate = std::sqrt(section.twoSigmaY2() * std::log(section.exact(0.0) / threshold));
    int y = std::isfinite(estimate) ? static_cast<int>(std::clamp(std::floor(estimate), 0.0, static_cast<double>(top))) : 0;
    if (section.at(y) >= threshold) {
        while (y < top && section.at(y + 1) >= threshold)
            ++y;
    } else {
        while (y > 0 && !(section.at(y) >= threshold))
            --y;
    }
    return y;
}

double plumeConcentration(double q, double u, const DispersionWidths& widths, double h, double y)
{
    CloudSection section;
    section.setPlume(q, u, widths, h);
    return section.exact(y);
}

double puffConcentration(double q, double u, double t, double x, const DispersionWidths& widths, double h, double y)
{
    CloudSection section;
    section.setPuff(q, u, t, x, widths, h);
    return section.exact(y);
}

PlumeGrid plumeGrid(double length)
{
    if (!(length > 100.0))
        return {2, 1, 1, 400};
    const double cut = std::floor(length / 10.0) * 10.0;
    PlumeGrid grid;
    if (cut > 10000.0)
        grid = {2000, 100, 100, 0};
    else if (cut > 1000.0)
        grid = {200, 10, 20, 0};
    else if (cut > 100.0)
        grid = {20, 2, 2, 0};
    else
        grid = {100, 2, 1, 0};
    grid.crosswindBound = grid.switchDistance < 200 ? 400 : (grid.switchDistance < 2000 ? 1000 : 2000);
    return grid;
}

int stabilityClassNumber(std::string_view text, bool makeUpperCase)
{
    std::string s(text);
    if (makeUpperCase)
        for (char& ch : s)
            if (ch >= 'a' && ch <= 'z')
                ch = static_cast<char>(ch - 'a' + 'A');
    if (s.empty())
        s = "4";
    if (s[0] >= 'A' && s[0] <= 'F') {
        if (s.size() == 1)
            s[0] = static_cast<char>('1' + (s[0] - 'A'));
    } else if (!(s[0] >= '1' && s[0] <= '6')) {
        s = "4";
    }
    if (s.size() == 1 && s[0] >= '1' && s[0] <= '6')
        return s[0] - '0';
    return 0;
}

StabilityCoefficients stabilityCoefficients(int classNumber)
{
    // r7 is held as a Single
    auto single = [](float v) { return static_cast<double>(v); };
    switch (classNumber) {
    case 1: return {0.22, 0.20, 0, 0, 0.042, 1.1, 0.0364, 0.4364, 0.05, 0.273, single(0.024f)};
    case 2: return {0.16, 0.12, 0, 0, 0.115, 1.5, 0.045, 0.853, 0.0128, 0.156, single(0.0136f)};
    case 3: return {0.11, 0.08, 0.0002, -0.5, 0.15, 1.49, 0.0182, 0.87, 0.01046, 0.089, single(0.0071f)};
    case 4: return {0.08, 0.06, 0.0015, -0.5, 0.38, 2.53, 0.13, 0.55, 0.042, 0.35, single(0.03f)};
    case 5: return {0.06, 0.03, 0.0003, -1, 0.3, 2.4, 0.11, 0.86, 0.01682, 0.27, single(0.022f)};
    case 6: return {0.04, 0.016, 0.0003, -1, 0.57, 2.913, 0.0944, 0.753, 0.0228, 0.29, single(0.023f)};
    default: return {};
    }
}

double roughnessLength(int groundCode)
{
    switch (groundCode) {
    case 1: return 0.05;
    case 2: return 0.2;
    case 3: return 0.65;
    case 4: return 2.5;
    default: return 4.0;
    }
}

bool runGaussianCloudCore(const CloudCoreInput& input, std::vector<CloudLevelResult>& levels)
{
    levels.clear();
    clearUpperVectorHalves();
    CloudCoreCounts counts;
    double cutAt = 0;
    // what was counted goes out also when the run fails
    const auto ended = [&](bool ok) {
        if (input.counts)
            *input.counts = counts;
        if (input.cutAt)
            *input.cutAt = cutAt;
        return ok;
    };
    try {
        const StabilityCoefficients coefficients =
            stabilityCoefficients(stabilityClassNumber(input.stability, input.options.upperCaseStability));
        Core core(input, coefficients, counts);
        if (core.levels().empty())
            return ended(true);
        core.run();
        levels.resize(core.levels().size());
        for (std::size_t k = 0; k < levels.size(); ++k) {
            const LevelTrace& trace = core.levels()[k];
            CloudLevelResult& result = levels[k];
            result.farthestX = trace.farthestX;
            result.cloudWidestX = trace.cloudWidestX;
            result.cloudWidestY = trace.cloudWidestY;
            result.widestY = trace.widestY;
            result.openAtCut = core.cut() && trace.openAtCut;
            if (trace.cloudWidestY > 0) {
                long searchSteps = 0;
                result.profile = reduceCloudTrace(trace.trace, static_cast<float>(core.step()), trace.widestX,
                                                  trace.cloudWidestX, trace.cloudWidestY, trace.farthestX,
                                                  &searchSteps);
                counts.traceSearchSteps = std::max(counts.traceSearchSteps, searchSteps);
            }
        }
        cutAt = core.cutAt();
        return ended(true);
    } catch (const CloudFailure&) {
        levels.clear();
        return ended(false);
    }
}

std::string reduceCloudTrace(std::span<const CloudTracePoint> trace, float step, float widestX,
                             float cloudWidestX, float cloudWidestY, float farthestX, long* searchSteps)
{
    long ignored = 0;
    long& mostSteps = searchSteps ? *searchSteps : ignored;
    mostSteps = 0;
    struct Point {
        bool present = false;
        double x = 0;
        double y = 0;
    };
    std::string profile = "0,0|";
    if (trace.empty() || !(step > 0))
        return profile;

    const double dx = step;
    const double xw = cloudWidestX;
    const double yw = cloudWidestY;
    const double xf = farthestX;
    const TraceLookup lookup(trace);
    Point p[7]; // p[1] .. p[6]

    p[1] = {true, throughText(trace[0].x), throughText(trace[0].y)};

    // The remaining trace: the whole trace (its first point cannot be found by
    // a search for "|" x ","), or what follows P2.
    std::size_t remainingBegin = 0;
    std::size_t searchFrom = 1;

    if (xw - p[1].x >= 3.0 * dx) {
        // from the middle on, up to the first position not below the last step's widest point
        const double xm = std::floor(((p[1].x + xw) / 2.0) / dx) * dx;
        double last = xm < widestX ? std::ceil((widestX - xm) / dx) : 0;
        while (last > 0 && xm + (last - 1) * dx >= widestX)
            --last;
        while (xm + last * dx < widestX)
            ++last;
        const GridFind found = firstOnGrid(lookup, searchFrom, xm, dx, last, mostSteps);
        if (found.at != TraceLookup::none) {
            p[2] = {true, found.x, throughText(trace[found.at].y)};
            remainingBegin = found.at + 1;
            searchFrom = found.at + 1;
        }
    }

    p[3] = {true, xw, yw};

    if (trace.size() - remainingBegin >= 2)
        p[5] = {true, throughText(trace[trace.size() - 2].x), throughText(trace[trace.size() - 2].y)};

    // from half-way to the tip on, up to the last position not beyond the tip
    const double xq = std::floor(((xf - xw) / 2.0 + xw) / dx) * dx;
    if (xq <= xf) {
        double last = std::floor((xf - xq) / dx);
        while (last > 0 && xq + last * dx > xf)
            --last;
        while (xq + (last + 1) * dx <= xf)
            ++last;
        const GridFind found = firstOnGrid(lookup, searchFrom, xq, dx, last, mostSteps);
        if (found.at != TraceLookup::none)
            p[4] = {true, found.x, throughText(trace[found.at].y)};
    }

    p[6] = {true, xf, 0};

    for (int i = 1; i <= 5; ++i)
        if (p[i].present && (p[i].y <= 0 || p[i].x == xf))
            p[i].present = false;
    double largestX = 0;
    bool anyKept = false;
    for (int i = 1; i <= 6; ++i) {
        if (!p[i].present)
            continue;
        if (i >= 2 && anyKept && !(p[i].x > largestX)) {
            p[i].present = false;
            continue;
        }
        largestX = anyKept ? std::max(largestX, p[i].x) : p[i].x;
        anyKept = true;
    }

    for (int i = 1; i <= 6; ++i) {
        if (!p[i].present)
            continue;
        appendNumber(profile, p[i].x);
        profile += ',';
        appendNumber(profile, p[i].y);
        profile += '|';
    }
    return profile;
}

} // namespace quarn2
