/* The ranking template: sheet 1 with its title in row 1 and the column headings in
 * row 2 (the program writes the ranked hazard sources from row 3 on), and an empty
 * sheet 2 that the program fills with the sums per enterprise. */
#include <xlsxwriter.h>
#include <stdio.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s output.xlsx\n", argv[0]);
        return 2;
    }
    lxw_workbook* workbook = workbook_new(argv[1]);
    lxw_worksheet* ranking = workbook_add_worksheet(workbook, "Sheet1");
    lxw_worksheet* sums = workbook_add_worksheet(workbook, "Sheet2");

    lxw_format* title = workbook_add_format(workbook);
    format_set_bold(title);
    format_set_font_size(title, 14);
    format_set_align(title, LXW_ALIGN_CENTER);
    format_set_align(title, LXW_ALIGN_VERTICAL_CENTER);

    lxw_format* heading = workbook_add_format(workbook);
    format_set_bold(heading);
    format_set_border(heading, LXW_BORDER_THIN);
    format_set_align(heading, LXW_ALIGN_CENTER);

    lxw_format* scientific = workbook_add_format(workbook);
    format_set_num_format(scientific, "0.00E+00");

    worksheet_set_row(ranking, 0, 24, NULL);
    worksheet_merge_range(ranking, 0, 0, 0, 1, "危险源潜在生命损失(PLL)排序表", title);
    worksheet_write_string(ranking, 1, 0, "危险源", heading);
    worksheet_write_string(ranking, 1, 1, "PLL(人/年)", heading);
    worksheet_set_column(ranking, 0, 0, 48, NULL);
    worksheet_set_column(ranking, 1, 1, 16, scientific);
    worksheet_freeze_panes(ranking, 2, 0);

    worksheet_set_column(sums, 0, 0, 36, NULL);
    worksheet_set_column(sums, 1, 1, 16, scientific);

    lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) {
        fprintf(stderr, "cannot write %s: %s\n", argv[1], lxw_strerror(error));
        return 1;
    }
    return 0;
}
