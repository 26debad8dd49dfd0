#pragma once
// Reads a saved .xlsx back with an independent reader (tests/support/xlsxdump.py:
// Python's zipfile and xml modules), never with the program's own workbook layer.

#include <QString>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace quarnel::test {

struct ReadBackCell {
    QString type;   //!< "n" number, "s" text, "b" boolean, "e" error, "empty"
    QString text;   //!< text of a text cell
    double number = 0;
    QString fill;   //!< solid fill as "RRGGBB", empty when none
};

struct ReadBackSheet {
    QString name;
    std::map<QString, ReadBackCell> cells; //!< by "A1" reference
    //! The cell at the reference, or an empty cell.
    ReadBackCell cell(const QString& reference) const
    {
        auto found = cells.find(reference);
        return found == cells.end() ? ReadBackCell{QStringLiteral("none"), {}, 0, {}} : found->second;
    }
};

struct ReadBackWorkbook {
    std::vector<ReadBackSheet> sheets;
    QString error; //!< the reader's complaint; empty when the file was read
};

ReadBackWorkbook readWorkbookIndependently(const std::filesystem::path& path);

} // namespace quarnel::test
