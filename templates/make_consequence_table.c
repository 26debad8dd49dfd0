/* The consequence table template: title in row 1, the seven column headings in
 * row 2; the program writes one row per outcome from row 3 on. */
#include <xlsxwriter.h>
#include <stdio.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s output.xlsx\n", argv[0]);
        return 2;
    }
    lxw_workbook* workbook = workbook_new(argv[1]);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "事故后果表");

    lxw_format* title = workbook_add_format(workbook);
    format_set_bold(title);
    format_set_font_size(title, 14);
    format_set_align(title, LXW_ALIGN_CENTER);
    format_set_align(title, LXW_ALIGN_VERTICAL_CENTER);

    lxw_format* heading = workbook_add_format(workbook);
    format_set_bold(heading);
    format_set_border(heading, LXW_BORDER_THIN);
    format_set_align(heading, LXW_ALIGN_CENTER);
    format_set_text_wrap(heading);

    worksheet_set_row(sheet, 0, 24, NULL);
    worksheet_merge_range(sheet, 0, 0, 0, 6, "事故后果表", title);
    const char* headings[] = {"危险源",       "事故情景",     "灾害模式",      "死亡半径(m)",
                              "重伤半径(m)", "轻伤半径(m)", "多米诺半径(m)"};
    for (int column = 0; column < 7; ++column)
        worksheet_write_string(sheet, 1, (lxw_col_t)column, headings[column], heading);
    worksheet_set_column(sheet, 0, 0, 36, NULL);
    worksheet_set_column(sheet, 1, 1, 24, NULL);
    worksheet_set_column(sheet, 2, 2, 22, NULL);
    worksheet_set_column(sheet, 3, 6, 14, NULL);
    worksheet_freeze_panes(sheet, 2, 0);

    lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) {
        fprintf(stderr, "cannot write %s: %s\n", argv[1], lxw_strerror(error));
        return 1;
    }
    return 0;
}
