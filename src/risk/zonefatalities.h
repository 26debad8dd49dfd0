#pragma once
// Counting the people of the population areas that the harm zones of one outcome reach.
//
// For every zone (in index order) and every area (in table order) the counter decides
// whether the zone reaches the area, how much of the area lies inside the zone (scanning
// vertical lines across the overlap of their boxes), how many of its people that makes, and
// how much the area shields them from the kind of harm. Each zone reaching an area gives
// one result row and adds the expected deaths times the row's frequency to the hazard
// source's potential loss of life.
//
// Inside and outside along a scan line follow the polygon kernel: the crossings sorted
// along the line, inside where the outline winds around the stretch. So an area or zone
// that a line cuts more than twice (an L-shaped estate, a turned cloud) is measured by its
// true overlap on every line.

#include "calc/runcontrol.h"
#include "risk/routezones.h"
#include "risk/societalriskrows.h"
#include "risk/sourceroute.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::risk {

//! The kind of harm of an outcome; it chooses the protection factor of an area.
enum class HarmKind {
    Blast, //!< "爆炸": whole and vapour-cloud explosions; 抗冲击波系数
    Fire,  //!< "火灾": fireball and pool fire; 抗热辐射系数
    Toxic, //!< "中毒": toxic and flash-fire clouds; 0.01 on site, 0.5 off site
};

//! The stored text of a kind; any other text reads as "火灾".
HarmKind harmKindFromText(std::string_view text);
const char* harmKindText(HarmKind kind);

//! The protection factor of `area` against `kind`. For blast and fire it applies only
//! with a source point (not both coordinates 0) lying outside the area; otherwise 1.
float protectionFactor(const PopulationArea& area, HarmKind kind, float sourceX, float sourceY);

//! Area in m² of the overlap of a zone (outline with its box) and a population area, by
//! the vertical scan columns of the counter: columns at x0 + step, x0 + 2·step, … while
//! not beyond x1, over the overlap x0..x1 of the two boxes, step = Int((x1 − x0) / 50)
//! and at least 1; each column adds the length its zone and area stretches share times
//! the step. `stretches` are working buffers, kept between calls.
float ZoneAreaOverlap(std::span<const float> zoneXs, std::span<const float> zoneYs,
                      const geometry::PolygonBox& zoneBox, const PopulationArea& area,
                      std::vector<geometry::LineStretch>& zoneStretches,
                      std::vector<geometry::LineStretch>& areaStretches);

//! The counter of one run: the population areas, the result rows and the working
//! buffers, which only grow.
class ZoneFatalityCounter {
public:
    ZoneFatalityCounter(const std::vector<PopulationArea>& areas, SocietalRiskRows& results,
                        calc::RunControl& run);

    //! Counts zones 0..3 (point-list texts, empty = no zone; each point moved by the source
    //! point) with their values [1/year] over the areas; the results' current row must be
    //! pre-filled. A source point of (0, 0) means none: the zones are in world metres and
    //! no blast or fire protection applies. Adds to pll [deaths/year]. A progress dot per
    //! zone; a stop ends the call after a zone when the caption is cut and the event loop
    //! runs, and before the next area while a large zone (an outline of thousands of points)
    //! is laid over the areas. A coordinate that is not a number throws PointListError.
    void count(std::span<const std::string> zones, std::span<const float> values, float sourceX,
               float sourceY, HarmKind kind, float& pll);

    //! Counts zones placed at every piece of a route: zone k's points are moved by the piece's
    //! middle plus (moveX, moveY), which point is also the place of the harm for the protection
    //! factor, as for a point source there. Each value written is the zone's value times the
    //! piece's share; the area tests are made on the zone's own value, as at a point. Within
    //! the call, the rows of the same area (涉及区域, 厂内否) with the same deaths become one row
    //! whose frequency is their sum (in double, rounded once); pll takes the unrounded sum of
    //! every piece's share × value × expected deaths. The results' current row must be
    //! pre-filled. The stop is asked once per piece (the event loop once every so many pieces);
    //! a stop ends the call with nothing of it written or added to pll. After the last piece
    //! the call gives the progress dots of a point source's zone set.
    void countAlongRoute(std::span<const ZoneOutline> zones, float moveX, float moveY, const RoutePieces& pieces,
                         HarmKind kind, float& pll);

private:
    //! The progress dot of a zone; true when the call must end (stop requested).
    bool progressDot();
    //! The dots a zone set of four zones gives; true when the call must end.
    bool progressDots();
    //! A people count of one area reached by one zone: the value [1/year] as the zone and the
    //! area's shielding make it, the deaths written and the expected deaths.
    struct Reach {
        std::size_t area;
        float value;
        float deaths;
        float expected;
    };
    //! Lays the zone in zoneXs_/zoneYs_ (world metres, its box `zoneBox`) over the areas of
    //! `areas` still to be counted, calling reached(Reach) for every area it reaches. False
    //! when a stop asked before an area of a large zone ends the call.
    template <class Reached>
    bool countZone(std::span<const std::size_t> areas, const geometry::PolygonBox& zoneBox, float value,
                   float sourceX, float sourceY, HarmKind kind, bool pollStop, Reached&& reached);

    const std::vector<PopulationArea>& areas_;
    SocietalRiskRows& results_;
    calc::RunControl& run_;
    //! Asked before each area a large zone (an outline of thousands of points) is laid over.
    calc::StopPoll stop_;
    std::vector<char> toCount_;
    std::vector<std::size_t> allAreas_;
    std::vector<std::size_t> areasNear_;
    std::vector<float> zoneXs_;
    std::vector<float> zoneYs_;
    std::vector<geometry::LineStretch> zoneStretches_;
    std::vector<geometry::LineStretch> areaStretches_;
};

} // namespace quarnel::risk
