#pragma once
// Which enterprise lies at a spot of the map: the first whose boundary covers it, or else
// the one whose boundary passes nearest. Plain C++ over the boundaries read from 企业.

#include <string>
#include <vector>

namespace quarnel {

//! One row of 企业 in table order: its boundary (point-list text, world metres; empty when
//! none was drawn).
struct EnterpriseBoundary {
    std::string boundary;
};

struct EnterpriseAtSpot {
    int row = -1;        //!< index into the rows given, -1 when no boundary qualifies
    bool inside = false; //!< the spot lies inside (at least half of the test square); else nearest
};

//! Side of the square around the spot that must lie mostly inside a boundary [m].
inline constexpr float enterpriseTestSquare = 4.0f;

//! The enterprise at (x, y) world metres. In table order, the first boundary for which at least
//! half of the 4 m square centred on the spot lies inside wins at once; otherwise the boundary
//! strictly nearest to the spot (the first among equals). Empty boundaries and boundaries of
//! fewer than three points are skipped: they enclose nothing and have no outline to be near.
//! A boundary text that does not read as numbers is skipped too.
EnterpriseAtSpot findEnterpriseAt(float x, float y, const std::vector<EnterpriseBoundary>& rows);

} // namespace quarnel
