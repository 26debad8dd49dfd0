#include "risk/riskreadout.h"

#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

namespace quarnel::risk {

std::string riskReadout(db::Database& db, float x, float y, int step)
{
    const std::string noRisk = "没有风险!";
    if (step <= 0)
        return noRisk;
    db::Recordset node = db.query(std::string("SELECT x, y, risk FROM ") + db::schema::RiskPoint::table +
                                      " WHERE yselect<>0 AND x>=? AND y>=? ORDER BY x, y LIMIT 1",
                                  {x, y});
    if (node.empty())
        return noRisk;
    const double nodeX = node.field(0).toDouble();
    const double nodeY = node.field(1).toDouble();
    if (nodeX - x > step || nodeY - y > step)
        return noRisk;
    return numtext::format(static_cast<float>(node.field(2).toDouble()), "0.00E+");
}

} // namespace quarnel::risk
