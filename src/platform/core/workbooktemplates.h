#pragma once
// The workbook templates the build puts into the program folder, by file name: the commands
// that fill a copy of them and the check that keeps an export from replacing them name them
// from here.

namespace quarnel {

//! The consequence table; its filled copy in the project folder is consequenceTableCopyName
//! (calc/consequencetable.h).
inline constexpr const char* consequenceTableTemplateName = "事故后果表.xlsx";
//! The ranking workbook of the potential loss of life; its filled copy in the project folder is
//! risk::rankingWorkbookFile (risk/societalrisk.h).
inline constexpr const char* rankingTemplateFile = "pll表.xlsx";
//! The emergency-capability result workbook: the template and its filled copy in the project
//! folder carry the same name.
inline constexpr const char* resultWorkbookFile = "应急能力评价结果.xlsx";

} // namespace quarnel
