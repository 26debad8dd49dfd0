/*
 * Collects the hazard sources that calculation steps met without a map position, keeping one entry
 * per source id with a flag for each step that met it, and turns the collection into one message
 * for the analyst. Steps call add as they meet a source, and merge folds one collection into
 * another. message reads enterprise names from the project database, lists the sources in the
 * order first met, and then says what each flagged step did with them.
 */
#include "calc/unplacedsources.h"

#include "hazards/sourcelabel.h"
#include "platform/core/texttrim.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <algorithm>
#include <unordered_map>

namespace quarnel::calc {

namespace {

namespace s = db::schema;

//! The enterprise name of every hazard source, by source id; empty when it cannot be read.
std::unordered_map<std::int64_t, std::string> enterpriseNames(db::Database& projectDb)
{
    // The LEFT JOIN keeps sources that have no matching enterprise row. emplace never overwrites,
    // so for a repeated source id the first row read wins.
    std::unordered_map<std::int64_t, std::string> names;
    try {
        const std::string source = db::quoteIdentifier(s::HazardSource::table);
        const std::string enterprise = db::quoteIdentifier(s::Enterprise::table);
        db::Recordset rows = projectDb.query(
            "SELECT " + source + "." + db::quoteIdentifier(s::HazardSource::id) + ", " + enterprise + "."
            + db::quoteIdentifier(s::Enterprise::name) + " FROM " + source + " LEFT JOIN " + enterprise + " ON "
            + enterprise + "." + db::quoteIdentifier(s::Enterprise::id) + "=" + source + "."
            + db::quoteIdentifier(s::HazardSource::enterpriseId));
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            names.emplace(rows.field(0).toInt64(), trimBlanks(rows.field(1).toText()));
    } catch (const db::DbError&) {
        // the message names the sources without their enterprises
        names.clear();
    }
    return names;
}

} // namespace

void UnplacedSources::add(UnplacedStep step, std::int64_t id, const std::string& name)
{
    // A linear search by id. A second add for the same id only sets another flag: the entry keeps
    // its place and the name from the first add.
    auto found = std::find_if(sources_.begin(), sources_.end(), [id](const Source& s) { return s.id == id; });
    if (found == sources_.end()) {
        sources_.push_back({id, name, {}});
        // The iterator still points at end after the push_back, so it is moved back onto the new
        // last entry.
        found = sources_.end() - 1;
    }
    // The step's enum value indexes metBy: Consequences 0, IndividualRisk 1, SocietalRisk 2.
    found->metBy[static_cast<int>(step)] = true;
}

void UnplacedSources::merge(const UnplacedSources& other)
{
    // Each set flag is replayed through add. Sources already here keep their position and name,
    // and new ones are appended in the other collection's order.
    for (const Source& source : other.sources_)
        for (int step = 0; step < 3; ++step)
            if (source.metBy[step])
                add(static_cast<UnplacedStep>(step), source.id, source.name);
}

std::string UnplacedSources::message(db::Database& projectDb) const
{
    if (sources_.empty())
        return {};
    // A step is reported if any source has its flag set; this alone decides which sentences follow
    // the list.
    bool met[3] = {false, false, false};
    for (const Source& source : sources_)
        for (int step = 0; step < 3; ++step)
            met[step] = met[step] || source.metBy[step];

    const auto enterprises = enterpriseNames(projectDb);
    std::string text = "以下危险源没有在地图上标定位置：\n";
    // For example, 25 sources with a limit of 20 list the first 20 by name and then add the count
    // line with 25.
    const int listed = std::min(static_cast<int>(sources_.size()), unplacedListedAtMost);
    for (int i = 0; i < listed; ++i) {
        const Source& source = sources_[static_cast<std::size_t>(i)];
        const auto enterprise = enterprises.find(source.id);
        text += "  ";
        // The enterprise prefix appears only when the source id was found and its trimmed name is
        // not empty. A failed read leaves the map empty, which drops every prefix.
        if (enterprise != enterprises.end() && !enterprise->second.empty())
            text += enterprise->second + "：";
        text += hazards::sourceLabel(source.id, source.name);
        text += "\n";
    }
    if (static_cast<int>(sources_.size()) > listed)
        text += "  ……等共" + std::to_string(sources_.size()) + "个危险源\n";

    std::string done;
    // For example, with Consequences and SocietalRisk met the text reads
    // "事故后果计算没有计算这些危险源；社会风险计算把它们放在地图坐标(0,0)处计算。".
    if (met[static_cast<int>(UnplacedStep::Consequences)] || met[static_cast<int>(UnplacedStep::IndividualRisk)]) {
        std::string steps;
        if (met[static_cast<int>(UnplacedStep::Consequences)])
            steps = "事故后果计算";
        if (met[static_cast<int>(UnplacedStep::IndividualRisk)])
            steps += (steps.empty() ? "" : "和") + std::string("个人风险计算");
        done = steps + "没有计算这些危险源";
    }
    if (met[static_cast<int>(UnplacedStep::SocietalRisk)])
        done += (done.empty() ? "" : "；") + std::string("社会风险计算把它们放在地图坐标(0,0)处计算");
    text += done + "。\n";
    text += "请到[信息管理]->[企业与危险源信息]中选中危险源，在危险源列表上点击鼠标右键，选择“在图上标定位置”，"
            "在地图上标定后再进行风险计算。";
    return text;
}

} // namespace quarnel::calc
