#pragma once
// The ranking workbook of the potential loss of life: the hazard sources ranked by the
// expected deaths per year that the societal-risk step stored (危险源.pll), and the sum
// per enterprise, filled into a copy of the template "pll表.xlsx".

#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}
namespace quarnel::workbook {
class Workbook;
}

namespace quarnel::risk {

struct RankedSource {
    std::string label; //!< 企业名称 "：" 危险源名称, or the source's name alone
    double pll = 0;    //!< as stored
};

struct EnterpriseLoss {
    std::string name;
    float pll = 0; //!< sum over the enterprise's sources
};

struct RankingTable {
    //! Sources with a loss of life above 0, the largest first (ties in table order).
    std::vector<RankedSource> sources;
    //! Every enterprise in table order.
    std::vector<EnterpriseLoss> enterprises;
};

RankingTable readRankingTable(db::Database& projectDb);

//! Sheet 1 "危险源PLL排序表": the ranked sources from row 3 on (label, pll). With
//! `enterpriseSheet`, sheet 2 "企业PLL累计": the header row and one row per enterprise.
//! Throws WorkbookError when a sheet is missing or a cell cannot be written.
void fillRankingWorkbook(workbook::Workbook& book, const RankingTable& table, bool enterpriseSheet);

} // namespace quarnel::risk
