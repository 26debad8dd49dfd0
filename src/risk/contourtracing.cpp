#include "risk/contourtracing.h"

#include "basedata/calcstage.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "risk/contourlevels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace quarnel::risk {

namespace schema = db::schema;

// ---------------------------------------------------------------- node set

ContourNodeSet::ContourNodeSet(std::vector<GridNode> nodes) : nodes_(std::move(nodes))
{
    std::stable_sort(nodes_.begin(), nodes_.end(), [](const GridNode& a, const GridNode& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
}

int ContourNodeSet::find(float x, float y) const
{
    auto it = std::lower_bound(nodes_.begin(), nodes_.end(), std::make_pair(x, y),
                               [](const GridNode& node, const std::pair<float, float>& key) {
                                   return node.x < key.first || (node.x == key.first && node.y < key.second);
                               });
    if (it == nodes_.end() || it->x != x || it->y != y)
        return -1;
    return static_cast<int>(it - nodes_.begin());
}

// ---------------------------------------------------------------- register and sink

std::uint64_t CrossingRegister::key(float x, float y)
{
    // +0 and −0 are the same crossing
    const float fx = x == 0 ? 0.0f : x;
    const float fy = y == 0 ? 0.0f : y;
    std::uint32_t bx = 0, by = 0;
    std::memcpy(&bx, &fx, sizeof bx);
    std::memcpy(&by, &fy, sizeof by);
    return (static_cast<std::uint64_t>(bx) << 32) | by;
}

bool CrossingRegister::store(float x, float y)
{
    int& count = counts_[key(x, y)];
    if (count >= 2)
        return false;
    ++count;
    return true;
}

int CrossingRegister::count(float x, float y) const
{
    const auto found = counts_.find(key(x, y));
    return found == counts_.end() ? 0 : found->second;
}

std::int64_t MemoryContourSink::newCurve(float risk)
{
    curves.emplace_back(nextCurveId_, risk);
    return nextCurveId_++;
}

// ---------------------------------------------------------------- point chain

ContourPointChain::ContourPointChain(ContourSink& sink, float level, int step)
    : sink_(sink), level_(level), step_(step)
{
}

void ContourPointChain::start(float x, float y)
{
    startX_ = x;
    startY_ = y;
    windowX_[1] = x;
    windowY_[1] = y;
    fill_ = 1;
    curveId_ = -1;
    bufferCount_ = 0;
    n_ = 0;
    totalPoints_ = 0;
}

void ContourPointChain::add(double x, double y)
{
    ++fill_;
    windowX_[fill_] = static_cast<float>(x);
    windowY_[fill_] = static_cast<float>(y);
    if (fill_ < 3)
        return;
    if (curveId_ < 0)
        curveId_ = sink_.newCurve(level_);
    // uniform quadratic B-spline over the last three crossings
    for (double t : {0.0, 0.5, 1.0}) {
        const double w1 = (t - 1) * (t - 1) / 2;
        const double w2 = (-2 * t * t + 2 * t + 1) / 2;
        const double w3 = t * t / 2;
        const double px = w1 * windowX_[1] + w2 * windowX_[2] + w3 * windowX_[3];
        const double py = w1 * windowY_[1] + w2 * windowY_[2] + w3 * windowY_[3];
        bufferPoint(static_cast<float>(px), static_cast<float>(py));
    }
    windowX_[1] = windowX_[2];
    windowY_[1] = windowY_[2];
    windowX_[2] = windowX_[3];
    windowY_[2] = windowY_[3];
    fill_ = 2;
}

void ContourPointChain::bufferPoint(float x, float y)
{
    ++bufferCount_;
    if (bufferCount_ == 1) {
        if (totalPoints_ == 0) {
            firstX_ = x;
            firstY_ = y;
            firstId_ = curveId_ * 10000 + 1;
        }
        heldX_ = x;
        heldY_ = y;
        return;
    }
    // consecutive windows share a crossing: the repeat of the held point is dropped
    if (x != heldX_ || y != heldY_)
        writeHeld(-1);
    heldX_ = x;
    heldY_ = y;
    bufferCount_ = 1;
}

void ContourPointChain::writeHeld(std::int64_t nextid)
{
    ++n_;
    ++totalPoints_;
    ContourPoint point;
    point.curveId = curveId_;
    point.myid = curveId_ * 10000 + n_;
    point.nextid = nextid >= 0 ? nextid : point.myid + 1;
    point.x = heldX_;
    point.y = heldY_;
    point.risk = level_;
    if (nextid < 0 && n_ >= maxPointsPerCurve) {
        // the id scheme holds 9999 points: the walk goes on as a new curve, whose ids cannot
        // collide with this one's, and this curve's last point leads on to the new curve's
        // first, so that the chain stays one walk (and closes where the walk closes)
        const std::int64_t next = sink_.newCurve(level_);
        point.nextid = next * 10000 + 1;
        sink_.writePoint(point);
        curveId_ = next;
        n_ = 0;
        return;
    }
    sink_.writePoint(point);
}

void ContourPointChain::finish(float lastX, float lastY)
{
    if (totalPoints_ < 1 || bufferCount_ < 1)
        return;
    // a walk cut into several curves closes onto the first point of its first curve
    std::int64_t nextid = 0;
    const double dx = static_cast<double>(windowX_[2]) - startX_;
    const double dy = static_cast<double>(windowY_[2]) - startY_;
    const bool held_differs = heldX_ != firstX_ || heldY_ != firstY_;
    if (lastX == startX_ && lastY == startY_)
        nextid = firstId_;
    else if (std::sqrt(dy * dy + dx * dx) < 1.5 * step_ && held_differs)
        nextid = firstId_;
    writeHeld(nextid);
}

// ---------------------------------------------------------------- follower

namespace {

float midpointSingle(float a, float b)
{
    return static_cast<float>((static_cast<double>(a) + static_cast<double>(b)) / 2);
}

bool edgeCrossed(const GridNode& p, const GridNode& q, float level)
{
    return p.risk < level ? q.risk >= level : q.risk < level;
}

std::optional<GridNode> probe(const ContourNodeSet& nodes, float x, float y)
{
    const int index = nodes.find(x, y);
    if (index < 0)
        return std::nullopt;
    return nodes[index];
}

} // namespace

bool traceRiskContour(const ContourNodeSet& nodes, int step, float level, CrossedEdge& edge,
                      TraceDirection& direction, CrossingRegister& crossings, ContourSink& sink,
                      calc::RunControl& run, bool& stopped, bool* endedOpen)
{
    const float startX = midpointSingle(edge.a.x, edge.b.x);
    const float startY = midpointSingle(edge.a.y, edge.b.y);
    // A closed contour is met from a second start that the first walk registered once; the
    // walk from there passes every crossing a second time and would draw the contour again.
    // A walk writes its curve only when it registers some crossing for the first time (its
    // start counts when the caller registered it for the first time).
    bool registeredNew = crossings.count(startX, startY) <= 1;
    std::vector<std::pair<double, double>> crossed;
    float lastX = startX;
    float lastY = startY;
    const float s = static_cast<float>(step);

    // every step registers a crossing, and a crossing is registered at most twice
    // per level: no walk can take more steps than twice the grid's edges
    const long maxSteps = 4L * nodes.size() + 16;
    enum class End { Closed, DeadEnd, Stop } end = End::DeadEnd;
    for (long steps = 0; steps <= maxSteps; ++steps) {
        if (run.stopRequested()) {
            end = End::Stop;
            break;
        }
        const GridNode a = edge.a;
        const GridNode b = edge.b;
        std::optional<GridNode> d;
        std::optional<GridNode> e;
        switch (direction) {
        case TraceDirection::Right: d = probe(nodes, a.x + s, a.y); break;
        case TraceDirection::Left: d = probe(nodes, a.x - s, a.y + s); break;
        case TraceDirection::Down: d = probe(nodes, a.x + s, a.y + s); break;
        case TraceDirection::Up: d = probe(nodes, a.x, a.y - s); break;
        }
        if (!d)
            break; // dead end: the grid ends here

        // A candidate edge P–Q: crossed, then the closure test and the registration.
        enum class Outcome { NotTaken, Taken, Closed, DeadEnd };
        double cx = 0, cy = 0;
        auto tryEdge = [&](const GridNode& p, const GridNode& q, bool lastCandidate,
                           bool registerFirst) -> Outcome {
            if (!edgeCrossed(p, q, level))
                return lastCandidate ? Outcome::DeadEnd : Outcome::NotTaken;
            cx = (static_cast<double>(p.x) + static_cast<double>(q.x)) / 2;
            cy = (static_cast<double>(p.y) + static_cast<double>(q.y)) / 2;
            const float fx = static_cast<float>(cx);
            const float fy = static_cast<float>(cy);
            lastX = fx;
            lastY = fy;
            auto store = [&] {
                if (!crossings.store(fx, fy))
                    return false;
                registeredNew = registeredNew || crossings.count(fx, fy) == 1;
                return true;
            };
            if (registerFirst) {
                if (!store())
                    return Outcome::DeadEnd;
                return fx == startX && fy == startY ? Outcome::Closed : Outcome::Taken;
            }
            if (fx == startX && fy == startY)
                return Outcome::Closed;
            if (store())
                return Outcome::Taken;
            return lastCandidate ? Outcome::DeadEnd : Outcome::NotTaken;
        };

        Outcome outcome = Outcome::NotTaken;
        // candidate 1: turn to one side
        switch (direction) {
        case TraceDirection::Right:
            if ((outcome = tryEdge(a, *d, false, false)) == Outcome::Taken) { edge.b = *d; direction = TraceDirection::Up; }
            break;
        case TraceDirection::Left:
            if ((outcome = tryEdge(b, *d, false, false)) == Outcome::Taken) { edge.a = *d; direction = TraceDirection::Down; }
            break;
        case TraceDirection::Down:
            if ((outcome = tryEdge(b, *d, false, false)) == Outcome::Taken) { edge.a = b; edge.b = *d; direction = TraceDirection::Right; }
            break;
        case TraceDirection::Up:
            if ((outcome = tryEdge(a, *d, false, false)) == Outcome::Taken) { edge.b = a; edge.a = *d; direction = TraceDirection::Left; }
            break;
        }
        if (outcome == Outcome::NotTaken) {
            switch (direction) {
            case TraceDirection::Right: e = probe(nodes, a.x + s, a.y + s); break;
            case TraceDirection::Left: e = probe(nodes, a.x - s, a.y); break;
            case TraceDirection::Down: e = probe(nodes, a.x, a.y + s); break;
            case TraceDirection::Up: e = probe(nodes, a.x + s, a.y - s); break;
            }
            if (!e)
                break; // dead end
            // candidate 2: straight on
            if ((outcome = tryEdge(*d, *e, false, false)) == Outcome::Taken) {
                switch (direction) {
                case TraceDirection::Right: edge.a = *d; edge.b = *e; break;
                case TraceDirection::Left: edge.a = *e; edge.b = *d; break;
                case TraceDirection::Down: edge.a = *e; edge.b = *d; break;
                case TraceDirection::Up: edge.a = *d; edge.b = *e; break;
                }
            }
        }
        if (outcome == Outcome::NotTaken) {
            // candidate 3: turn to the other side; moving left from a low A the
            // crossing is registered before the closure test
            switch (direction) {
            case TraceDirection::Right:
                if ((outcome = tryEdge(b, *e, true, false)) == Outcome::Taken) { edge.a = b; edge.b = *e; direction = TraceDirection::Down; }
                break;
            case TraceDirection::Left:
                if ((outcome = tryEdge(a, *e, true, a.risk < level)) == Outcome::Taken) { edge.b = a; edge.a = *e; direction = TraceDirection::Up; }
                break;
            case TraceDirection::Down:
                if ((outcome = tryEdge(a, *e, true, false)) == Outcome::Taken) { edge.b = *e; direction = TraceDirection::Left; }
                break;
            case TraceDirection::Up:
                if ((outcome = tryEdge(b, *e, true, false)) == Outcome::Taken) { edge.a = *e; direction = TraceDirection::Right; }
                break;
            }
        }
        if (outcome == Outcome::Closed) {
            end = End::Closed;
            break;
        }
        if (outcome != Outcome::Taken) {
            end = End::DeadEnd;
            break;
        }
        crossed.emplace_back(cx, cy);
        if (run.appendDotAndYield(30, 17)) {
            end = End::Stop;
            break;
        }
    }
    if (end == End::Stop)
        stopped = true;
    if (endedOpen)
        *endedOpen = end == End::DeadEnd;
    if (!registeredNew)
        return false;
    ContourPointChain chain(sink, level, step);
    chain.start(startX, startY);
    for (const auto& [x, y] : crossed)
        chain.add(x, y);
    if (end != End::Stop)
        chain.finish(lastX, lastY);
    return chain.pointCount() > 3;
}

// ---------------------------------------------------------------- tracing run

namespace {

//! Curve and point rows of the database, reused in table order. A level's rows
//! are written when the level ends.
class DatabaseContourSink : public ContourSink {
public:
    explicit DatabaseContourSink(db::Database& db) : db_(db)
    {
        db::Recordset curves = db.query(std::string("SELECT rowid FROM ") + schema::RiskCurve::table + " ORDER BY rowid");
        for (curves.moveFirst(); !curves.eof(); curves.moveNext())
            freeCurves_.push_back(curves.field(0).toInt64());
        db::Recordset points =
            db.query(std::string("SELECT rowid FROM ") + schema::RiskCurvePoint::table + " ORDER BY rowid");
        for (points.moveFirst(); !points.eof(); points.moveNext())
            pointRows_.push_back(points.field(0).toInt64());
    }

    std::int64_t newCurve(float risk) override
    {
        const std::string table = schema::RiskCurve::table;
        if (nextCurve_ < freeCurves_.size()) {
            const std::int64_t id = freeCurves_[nextCurve_++];
            db_.execute("UPDATE " + table + " SET risk=?, yselect=-1 WHERE rowid=?", {risk, id});
            return id;
        }
        db_.execute("INSERT INTO " + table + " (risk, yselect) VALUES (?, -1)", {risk});
        return db_.lastInsertRowid();
    }

    void writePoint(const ContourPoint& point) override { pending_.push_back(point); }
    void setLastNextId(std::int64_t nextid) override { pending_.back().nextid = nextid; }

    //! Writes the points gathered since the last flush.
    void flush()
    {
        const std::string table = schema::RiskCurvePoint::table;
        for (const ContourPoint& p : pending_) {
            const db::Params values{p.curveId, p.myid, p.nextid, p.x, p.y, p.risk};
            if (nextPoint_ < pointRows_.size()) {
                db::Params params = values;
                params.emplace_back(pointRows_[nextPoint_++]);
                db_.execute("UPDATE " + table + " SET id=?, myid=?, nextid=?, x=?, y=?, risk=?, yselect=-1 WHERE rowid=?",
                            params);
            } else {
                db_.execute("INSERT INTO " + table + " (id, myid, nextid, x, y, risk, yselect) VALUES (?, ?, ?, ?, ?, ?, -1)",
                            values);
            }
        }
        pending_.clear();
    }

private:
    db::Database& db_;
    std::vector<std::int64_t> freeCurves_;
    std::size_t nextCurve_ = 0;
    std::vector<std::int64_t> pointRows_;
    std::size_t nextPoint_ = 0;
    std::vector<ContourPoint> pending_;
};

std::string levelText(float level)
{
    return numtext::format(level, "0e+");
}

std::vector<GridNode> readNodes(db::Database& db)
{
    db::Recordset rows = db.query(std::string("SELECT x, y, risk FROM ") + schema::RiskPoint::table +
                                  " WHERE yselect<>0 ORDER BY rowid");
    std::vector<GridNode> nodes;
    nodes.reserve(static_cast<std::size_t>(rows.recordCount()));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        nodes.push_back({static_cast<float>(rows.field(0).toDouble()), static_cast<float>(rows.field(1).toDouble()),
                         static_cast<float>(rows.field(2).toDouble())});
    }
    return nodes;
}

//! Traces one level; returns whether some trace of it returned true, and the found-risk value.
struct LevelResult {
    bool traced = false;
    double foundRisk = 0;
    bool wholeRegionAbove = false; //!< no node lies below the level: the region has no such line
};

LevelResult traceLevel(const ContourNodeSet& nodes, int step, float level, ContourSink& sink,
                       calc::RunControl& run, bool& stopped)
{
    LevelResult result;
    CrossingRegister crossings;
    const int count = nodes.size();
    const float s = static_cast<float>(step);
    auto forward = [&](int from, auto accept) {
        for (int i = from + 1; i < count; ++i)
            if (accept(nodes[i]))
                return i;
        return -1;
    };

    // Every node at or above the level: a line separates nodes below it from nodes at or above
    // it, so there is none to trace, and "no such risk" would tell the analyst the opposite of
    // what the grid holds.
    if (forward(-1, [&](const GridNode& n) { return n.risk < level; }) < 0) {
        result.wholeRegionAbove = true;
        return result;
    }
    int first = forward(-1, [&](const GridNode& n) { return n.risk >= level; });
    if (first < 0)
        return result;
    result.foundRisk = nodes[first].risk;

    float factor = 1.00002f;
    float high = static_cast<float>(level * factor);
    const float low = level / 5;
    auto isLow = [&](const GridNode& n) { return n.risk < high && n.risk > low; };
    int cursor = forward(-1, isLow);
    if (cursor < 0) {
        factor = 1.02f;
        high = static_cast<float>(level * factor);
        cursor = forward(-1, isLow);
        // No node lies between a fifth of the level and the level: the search below has no
        // start. The line may be there all the same (a fire outcome's risk steps by a factor of
        // ten from band to band), and the walks over every crossed edge after it find it.
        if (cursor < 0)
            result.foundRisk = 0;
    }

    long traceCounter = 0;
    CrossedEdge edge;
    int positionB = -1;
    // every pass moves the cursor forward, so the loop ends within the node count
    while (cursor >= 0) {
        if (run.appendDotAndYield(30, 17)) {
            stopped = true;
            return result;
        }
        const GridNode current = nodes[cursor];
        int found = -1;
        bool lookFurtherRight = false;
        if (current.risk < high) {
            edge.a = current;
            const float ax = current.x;
            positionB = forward(cursor, [&](const GridNode& n) { return n.risk >= level && n.x >= ax; });
            if (positionB < 0) {
                result.foundRisk = 0;
                break;
            }
            edge.b = nodes[positionB];
            const int below = nodes.find(edge.b.x, edge.b.y - s);
            if (below >= 0 && below < positionB) {
                edge.a = nodes[below];
                found = positionB;
            } else {
                lookFurtherRight = true;
            }
        } else {
            // the current node is B, with A directly below it
            edge.b = current;
            positionB = cursor;
            result.foundRisk = current.risk;
            const float startX = midpointSingle(edge.b.x, edge.a.x);
            const float startY = midpointSingle(edge.b.y, edge.a.y);
            ++traceCounter;
            if (!crossings.store(startX, startY)) {
                --traceCounter;
            } else {
                const CrossedEdge startEdge = edge;
                TraceDirection direction = TraceDirection::Right;
                bool endedOpen = false;
                if (traceRiskContour(nodes, step, level, edge, direction, crossings, sink, run, stopped, &endedOpen))
                    result.traced = true;
                if (stopped)
                    return result;
                // A walk that did not come back to its start left the grid (or met a part traced
                // twice) on one side: the contour also runs from the start the other way, and no
                // later start need lie on that part (a hill cut by the north edge above its
                // widest point has none there). Walk it from the same start, westwards.
                if (endedOpen) {
                    CrossedEdge back = startEdge;
                    TraceDirection backwards = TraceDirection::Left;
                    if (traceRiskContour(nodes, step, level, back, backwards, crossings, sink, run, stopped))
                        result.traced = true;
                    if (stopped)
                        return result;
                }
            }
            const GridNode& rowB = nodes[positionB];
            found = forward(positionB, [&](const GridNode& n) { return n.x == rowB.x && n.y > rowB.y && isLow(n); });
            lookFurtherRight = found < 0;
        }
        if (lookFurtherRight) {
            const float ax = edge.a.x;
            found = forward(positionB, [&](const GridNode& n) { return n.x > ax && isLow(n); });
        }
        cursor = found;
    }
    if (stopped)
        return result;

    // The search above starts only from edges parallel to y with the low node below. A contour
    // that crosses no such edge — a band of high risk along the west edge of the grid, a region
    // high towards the grid's south edge — was never traced, and the map showed nothing. Every
    // crossed edge whose crossing no walk has registered starts one more walk, both ways.
    for (int i = 0; i < count; ++i) {
        const GridNode a = nodes[i];
        for (const bool parallelToY : {true, false}) {
            const int j = parallelToY ? nodes.find(a.x, a.y + s) : nodes.find(a.x + s, a.y);
            if (j < 0 || !edgeCrossed(a, nodes[j], level))
                continue;
            const GridNode b = nodes[j];
            const float startX = midpointSingle(a.x, b.x);
            const float startY = midpointSingle(a.y, b.y);
            if (crossings.count(startX, startY) > 0)
                continue;
            if (run.appendDotAndYield(30, 17)) {
                stopped = true;
                return result;
            }
            crossings.store(startX, startY);
            result.foundRisk = std::max(a.risk, b.risk);
            CrossedEdge edge{a, b};
            TraceDirection direction = parallelToY ? TraceDirection::Right : TraceDirection::Down;
            bool endedOpen = false;
            if (traceRiskContour(nodes, step, level, edge, direction, crossings, sink, run, stopped, &endedOpen))
                result.traced = true;
            if (stopped)
                return result;
            if (endedOpen) {
                CrossedEdge back{a, b};
                TraceDirection backwards = parallelToY ? TraceDirection::Left : TraceDirection::Up;
                if (traceRiskContour(nodes, step, level, back, backwards, crossings, sink, run, stopped))
                    result.traced = true;
                if (stopped)
                    return result;
            }
        }
    }
    return result;
}

void writeTracedFlags(db::Database& db, const ContourSettings& settings, bool stopped)
{
    std::string sql = std::string("UPDATE ") + schema::RiskContour::table + " SET ";
    db::Params params;
    bool any = false;
    for (int k = 0; k < 5; ++k) {
        const ContourSlot& slot = settings.levelSlots[static_cast<std::size_t>(k)];
        std::string value;
        if (stopped)
            value = "0";
        else if (!slot.selected)
            continue;
        else if (*slot.selected == 1)
            value = slot.valueText;
        else
            value = "0";
        sql += std::string(any ? ", " : "") + db::quoteIdentifier(schema::RiskContour::traced[k]) + "=?";
        params.emplace_back(value);
        any = true;
    }
    if (any)
        db.execute(sql, params);
}

} // namespace

void traceRiskContours(db::Database& db, calc::RunControl& run, const ContourMessage& message)
{
    {
        db::Recordset scenarios = db.table(schema::Scenario::table);
        if (scenarios.empty()) {
            message("没有危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。");
            return;
        }
        if (!basedata::stageReached(scenarios.field(schema::Scenario::stage), basedata::kStageIndividualRiskDone)) {
            message("没有经过个人风险计算，不能进行等值线追踪！");
            return;
        }
    }
    const ContourSettings settings = readContourSettings(db);
    const std::vector<ContourLevel> levels = tracingLevels(settings);
    if (levels.empty()) {
        message("没有选择要绘制的风险等值线，请到风险值工具条中进行选择！");
        return;
    }
    if (std::all_of(levels.begin(), levels.end(),
                    [&](const ContourLevel& level) { return levelTraced(settings, level.value); })) {
        message("您选择的风险等值线已追踪过，请直接绘制风险等值线！");
        return;
    }
    // The node set is checked before the earlier curves are discarded, so that the
    // traced flags never claim a level whose curves are gone.
    const ContourNodeSet nodes(readNodes(db));
    if (nodes.empty()) {
        message("不存在风险点，请先执行风险计算后再执行本模块！");
        return;
    }
    const int step = settings.step > 0 ? settings.step : 2;
    {
        db::Database::Transaction discard(db);
        db.execute(std::string("UPDATE ") + schema::RiskCurvePoint::table + " SET yselect=0");
        db.execute(std::string("UPDATE ") + schema::RiskCurve::table + " SET yselect=0");
        discard.commit();
    }

    run.setBusyPointer(true);
    run.yieldNow();
    run.setStatusVisible(true);
    DatabaseContourSink sink(db);
    bool stopped = run.stopRequested();
    for (const ContourLevel& level : levels) {
        if (stopped)
            break;
        run.setStatusText("正在追踪" + levelText(level.value) + "的等值线.");
        run.yieldNow();
        if (run.stopRequested()) {
            stopped = true;
            break;
        }
        db::Database::Transaction write(db);
        const LevelResult result = traceLevel(nodes, step, level.value, sink, run, stopped);
        // curves traced up to a stop stay: they are committed like a finished level
        sink.flush();
        write.commit();
        if (stopped)
            break;
        if (!result.traced) {
            if (result.wholeRegionAbove)
                message("全区域个人风险均高于" + levelText(level.value) + "，没有" + levelText(level.value) + "等值线!");
            else if (result.foundRisk == 0)
                message("不存在风险值" + levelText(level.value) + "!");
            else
                message("风险值" + levelText(level.value) + "已经覆盖了整个地图!");
        }
    }
    writeTracedFlags(db, settings, stopped);
    run.setStatusText("");
    message(stopped ? "等值线追踪被中断！" : "等值线追踪完毕！");
    run.setBusyPointer(false);
    run.setStatusVisible(false);
}

} // namespace quarnel::risk
