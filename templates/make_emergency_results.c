/* The emergency-capability result template: the region (column A) with its grade
 * cell B2, the five capabilities (column C) with their grade cells D2, D6, D10, D14,
 * D17, and the nineteen indicator groups (column E) with their grade cells F2 to F20.
 * The program colours the grade cells; a legend beside the table names the grades. */
#include <xlsxwriter.h>
#include <stdio.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s output.xlsx\n", argv[0]);
        return 2;
    }
    lxw_workbook* workbook = workbook_new(argv[1]);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "应急能力评价结果");

    lxw_format* heading = workbook_add_format(workbook);
    format_set_bold(heading);
    format_set_border(heading, LXW_BORDER_THIN);
    format_set_align(heading, LXW_ALIGN_CENTER);
    format_set_align(heading, LXW_ALIGN_VERTICAL_CENTER);
    format_set_text_wrap(heading);

    lxw_format* name = workbook_add_format(workbook);
    format_set_border(name, LXW_BORDER_THIN);
    format_set_align(name, LXW_ALIGN_CENTER);
    format_set_align(name, LXW_ALIGN_VERTICAL_CENTER);
    format_set_text_wrap(name);

    lxw_format* grade = workbook_add_format(workbook);
    format_set_border(grade, LXW_BORDER_THIN);

    const char* headings[] = {"评价对象", "等级", "一级指标", "等级", "二级指标", "等级"};
    worksheet_set_row(sheet, 0, 30, NULL);
    for (int column = 0; column < 6; ++column)
        worksheet_write_string(sheet, 0, (lxw_col_t)column, headings[column], heading);

    /* rows are 0-based here: row 1 is the sheet's row 2 */
    worksheet_merge_range(sheet, 1, 0, 19, 0, "区域应急能力", name);
    worksheet_merge_range(sheet, 1, 1, 19, 1, "", grade);

    const char* capabilities[] = {"危险识别控制能力", "应急准备能力", "应急处置能力", "事后恢复能力", "应急保障能力"};
    const int first[] = {1, 5, 9, 13, 16};
    const int last[] = {4, 8, 12, 15, 19};
    for (int i = 0; i < 5; ++i) {
        worksheet_merge_range(sheet, (lxw_row_t)first[i], 2, (lxw_row_t)last[i], 2, capabilities[i], name);
        worksheet_merge_range(sheet, (lxw_row_t)first[i], 3, (lxw_row_t)last[i], 3, "", grade);
    }

    const char* groups[] = {"危险辨识", "风险评价", "风险控制", "监测预警", "应急预案", "培训教育", "应急演习",
                            "机构与职责", "指挥与协调", "消防抢险", "医疗救护", "应急疏散和避难", "善后处理", "保险",
                            "事故调查", "资金保障", "技术保障", "通信保障", "物资保障"};
    for (int i = 0; i < 19; ++i) {
        worksheet_write_string(sheet, (lxw_row_t)(1 + i), 4, groups[i], name);
        worksheet_write_blank(sheet, (lxw_row_t)(1 + i), 5, grade);
        worksheet_set_row(sheet, (lxw_row_t)(1 + i), 20, NULL);
    }

    /* the legend: the colour of each grade */
    const char* grades[] = {"得分≤1.5：没有能力", "1.5<得分≤2.5：有一点能力", "2.5<得分≤3.5：有一定能力",
                            "3.5<得分≤4.5：很有能力", "得分>4.5：完全有能力"};
    const lxw_color_t colours[] = {0xFF0000, 0xFF8C01, 0xFFFF00, 0x0000FF, 0x00FF00};
    worksheet_write_string(sheet, 0, 7, "颜色说明", heading);
    for (int i = 0; i < 5; ++i) {
        lxw_format* swatch = workbook_add_format(workbook);
        format_set_pattern(swatch, LXW_PATTERN_SOLID);
        format_set_bg_color(swatch, colours[i]);
        format_set_border(swatch, LXW_BORDER_THIN);
        worksheet_write_blank(sheet, (lxw_row_t)(1 + i), 7, swatch);
        worksheet_write_string(sheet, (lxw_row_t)(1 + i), 8, grades[i], NULL);
    }

    worksheet_set_column(sheet, 0, 0, 14, NULL);
    worksheet_set_column(sheet, 1, 1, 8, NULL);
    worksheet_set_column(sheet, 2, 2, 18, NULL);
    worksheet_set_column(sheet, 3, 3, 8, NULL);
    worksheet_set_column(sheet, 4, 4, 16, NULL);
    worksheet_set_column(sheet, 5, 5, 8, NULL);
    worksheet_set_column(sheet, 7, 7, 8, NULL);
    worksheet_set_column(sheet, 8, 8, 26, NULL);

    lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) {
        fprintf(stderr, "cannot write %s: %s\n", argv[1], lxw_strerror(error));
        return 1;
    }
    return 0;
}
