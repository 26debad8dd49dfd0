/*
 * Reads an .xlsx package into memory entry by entry, parses its XML parts with pugixml only when
 * first needed, lets worksheets change cell texts, numbers and fill colours, and writes the whole
 * package back as a new zip. Workbook::open reads every entry within fixed size limits. It finds
 * the workbook part through the package relationships, then the shared strings and styles through
 * the workbook's relationships, and makes one Worksheet per <sheet> entry. Each Worksheet::Impl
 * points into the owning Workbook::Impl and keeps a map of row nodes built on load; every write
 * marks its part dirty. saveAs serialises only parts that are dirty and parsed, zips all parts in
 * archive order, replaces the target file, and only then adopts the new text as the parts' data.
 */
#include "platform/workbook/workbook.h"

#include "platform/core/replacingfile.h"
#include "platform/core/utf8text.h"

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <unordered_map>

namespace quarnel::workbook {

namespace {

// Bounds on what a file may hold, so that a damaged or hostile file cannot make
// the program loop or allocate without end.
constexpr zip_int64_t maxEntries = 10000;
// Checked against each entry's uncompressed size from the zip directory, before any buffer for it
// is allocated; maxTotalBytes bounds the sum over all entries.
constexpr zip_uint64_t maxPartBytes = 512ull * 1024 * 1024;
constexpr zip_uint64_t maxTotalBytes = 1024ull * 1024 * 1024;

// parse_declaration keeps the XML declaration, so a saved part still carries it;
// parse_ws_pcdata_single keeps whitespace-only text when it is an element's only child, so a <t>
// holding just a space survives a load and save.
constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Only the ASCII letters A to Z are folded; other bytes, including every byte of a multibyte UTF-8
// character, compare as they are.
std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

//! Folder part of a zip entry name ("xl/" of "xl/workbook.xml").
std::string folderOf(const std::string& partName)
{
    // For example "xl/worksheets/sheet1.xml" gives "xl/worksheets/", and a name without a slash
    // gives "", which is how relationships("") finds the package root.
    const auto slash = partName.rfind('/');
    return slash == std::string::npos ? std::string() : partName.substr(0, slash + 1);
}

//! The part a relationship target names, relative to the folder of its source part.
std::string resolveTarget(const std::string& sourceFolder, const std::string& target)
{
    // A target starting with '/' is taken from the package root, any other is appended to the
    // source folder; "." and empty pieces are then dropped and ".." removes the previous piece.
    // Example: folder "xl/" with "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and
    // with "../docProps/app.xml" gives "docProps/app.xml".
    std::string joined = !target.empty() && target[0] == '/' ? target.substr(1) : sourceFolder + target;
    std::vector<std::string> pieces;
    std::stringstream stream(joined);
    std::string piece;
    while (std::getline(stream, piece, '/')) {
        if (piece.empty() || piece == ".")
            continue;
        if (piece == "..") {
            // A ".." with nothing before it is dropped, so no resolved name climbs above the
            // package root.
            if (!pieces.empty())
                pieces.pop_back();
            continue;
        }
        pieces.push_back(piece);
    }
    std::string result;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        result += (i ? "/" : "") + pieces[i];
    return result;
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isEscapeAt(const std::string& text, std::size_t i)
{
    // The length test comes first so that the seven characters "_xHHHH_" are indexed only when
    // they all lie inside the text.
    return i + 7 <= text.size() && text[i] == '_' && text[i + 1] == 'x' && isHex(text[i + 2])
        && isHex(text[i + 3]) && isHex(text[i + 4]) && isHex(text[i + 5]) && text[i + 6] == '_';
}

//! A text as a cell stores it: control characters XML cannot carry become _xHHHH_,
//! and a literal "_xHHHH_" keeps its meaning by escaping its underscore.
std::string encodeCellText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Tab, newline and carriage return are kept as they are; every other byte below 0x20
        // becomes an escape, for example byte 0x01 becomes "_x0001_".
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "_x%04X_", unsigned(c));
            out += buffer;
        } else if (isEscapeAt(text, i)) {
            out += "_x005F_";
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string decodeCellText(const std::string& text)
{
    // Text without "_x" cannot hold an escape and is returned without copying byte by byte.
    if (text.find("_x") == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isEscapeAt(text, i)) {
            // The four hex digits give a code up to 0xFFFF, written as UTF-8 in one to three
            // bytes; for example "_x00E9_" gives 0xC3 0xA9.
            const unsigned code = unsigned(std::strtoul(text.substr(i + 2, 4).c_str(), nullptr, 16));
            if (code < 0x80) {
                out += char(code);
            } else if (code < 0x800) {
                out += char(0xC0 | (code >> 6));
                out += char(0x80 | (code & 0x3F));
            } else {
                out += char(0xE0 | (code >> 12));
                out += char(0x80 | ((code >> 6) & 0x3F));
                out += char(0x80 | (code & 0x3F));
            }
            // Together with the loop's increment this steps over all seven characters of the
            // escape.
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

//! All text of a string item (<si> or <is>): plain or rich text runs, without phonetic runs.
std::string stringItemText(pugi::xml_node item)
{
    // A direct <t> child wins; otherwise the texts of the <r> runs are joined, and phonetic <rPh>
    // elements are never read because only <r> children are visited.
    if (auto t = item.child("t"))
        return t.text().get();
    std::string text;
    for (auto run : item.children("r"))
        text += run.child("t").text().get();
    return text;
}

void setTextElement(pugi::xml_node parent, const std::string& stored)
{
    auto t = parent.append_child("t");
    // xml:space="preserve" is set for a leading or trailing space or any tab, newline or carriage
    // return, so readers do not trim or collapse them; an empty text gets a bare <t/>.
    const bool keepSpace = !stored.empty()
        && (stored.front() == ' ' || stored.back() == ' ' || stored.find_first_of("\n\r\t") != std::string::npos);
    if (keepSpace)
        t.append_attribute("xml:space") = "preserve";
    t.text().set(stored.c_str());
}

// The colour is held as 0x00BBGGRR and written as ARGB with alpha FF: 0x0000FF gives "FFFF0000".
std::string hexRgb(std::uint32_t colourBgr)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "FF%02X%02X%02X", unsigned(colourBgr & 0xFF),
                  unsigned((colourBgr >> 8) & 0xFF), unsigned((colourBgr >> 16) & 0xFF));
    return buffer;
}

// Accepts six or eight characters and reads only the last six, so an alpha byte is ignored and
// never checked: "FFFF0000" gives 0x0000FF, the reverse of hexRgb.
std::optional<std::uint32_t> bgrFromHexRgb(const std::string& rgb)
{
    if (rgb.size() != 8 && rgb.size() != 6)
        return std::nullopt;
    const std::string digits = rgb.substr(rgb.size() - 6);
    if (!std::all_of(digits.begin(), digits.end(), isHex))
        return std::nullopt;
    const auto value = std::uint32_t(std::strtoul(digits.c_str(), nullptr, 16));
    return ((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16);
}

int attributeInt(pugi::xml_node node, const char* name, int fallback)
{
    auto attribute = node.attribute(name);
    return attribute ? attribute.as_int(fallback) : fallback;
}

// Wraps the name in single quotes and doubles each quote inside, so "Bob's" becomes "'Bob''s'".
std::string quotedSheetName(const std::string& name)
{
    std::string out = "'";
    for (char c : name) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

bool isNameChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Bytes of 0x80 and above count as name characters, so a sheet name in UTF-8 is treated as one
    // word when checking what precedes a reference.
    return std::isalnum(u) || c == '_' || c == '.' || u >= 0x80;
}

//! A formula text with every reference to sheet `from` turned to sheet `to`.
std::string renameSheetReferences(const std::string& formula, const std::string& from, const std::string& to)
{
    // Both the quoted form 'from'! and the bare form from! are matched, and both are written in
    // the quoted form of the new name, which is always valid whatever characters it holds.
    const std::string quotedFrom = quotedSheetName(from) + "!";
    const std::string quotedTo = quotedSheetName(to) + "!";
    std::string out;
    std::size_t i = 0;
    while (i < formula.size()) {
        if (formula.compare(i, quotedFrom.size(), quotedFrom) == 0) {
            out += quotedTo;
            i += quotedFrom.size();
        } else if (formula.compare(i, from.size() + 1, from + "!") == 0 && (i == 0 || !isNameChar(formula[i - 1]))) {
            out += quotedTo;
            i += from.size() + 1;
        } else {
            out += formula[i++];
        }
    }
    return out;
}

} // namespace

std::string cellReference(std::int32_t row, std::int32_t column)
{
    std::string letters;
    // Bijective base 26: for column 28, (28-1)%26 gives 'B' and (28-1)/26 is 1, which gives 'A',
    // so row 5 becomes "AB5". A column of 0 or less gives no letters.
    for (std::int32_t c = column; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), char('A' + (c - 1) % 26));
    return letters + std::to_string(row);
}

std::optional<std::pair<std::int32_t, std::int32_t>> parseCellReference(const std::string& reference)
{
    std::size_t i = 0;
    std::int64_t column = 0;
    // At most three letters are read, case-insensitively; a fourth letter then fails the digit
    // test below. A '$' or any other leading non-letter leaves i at 0 and the reference is
    // refused.
    while (i < reference.size() && i < 3 && std::isalpha(static_cast<unsigned char>(reference[i]))) {
        column = column * 26 + (std::toupper(static_cast<unsigned char>(reference[i])) - 'A' + 1);
        ++i;
    }
    // Refused when there are no letters, no digits, or more than seven digits; seven digits cannot
    // overflow the 64-bit row. Example: "ab12" gives row 12, column 28.
    if (i == 0 || i == reference.size() || reference.size() - i > 7)
        return std::nullopt;
    std::int64_t row = 0;
    for (std::size_t j = i; j < reference.size(); ++j) {
        if (!std::isdigit(static_cast<unsigned char>(reference[j])))
            return std::nullopt;
        row = row * 10 + (reference[j] - '0');
    }
    if (row < 1 || row > maxRow || column < 1 || column > maxColumn)
        return std::nullopt;
    return std::make_pair(std::int32_t(row), std::int32_t(column));
}

// ---------------------------------------------------------------------------

struct Workbook::Impl {
    // data holds the entry's bytes as read; once doc is parsed and dirty, saveAs writes the
    // serialised tree instead. The tree sits behind a unique_ptr, so node handles cached elsewhere
    // stay valid when the vector of parts moves.
    struct Part {
        std::string name;
        std::string data;
        std::unique_ptr<pugi::xml_document> doc; //!< parsed on first use; written back when dirty
        bool dirty = false;
    };

    std::filesystem::path path;
    // Kept in archive order, which saveAs reproduces; findPart searches this list linearly.
    std::vector<Part> parts;
    std::string workbookPart;
    std::string sharedStringsPart; //!< empty: the workbook has none, texts are inline
    std::string stylesPart;
    // In the order of the <sheet> entries; Workbook::sheet(index) counts from 1 into this list.
    std::vector<std::unique_ptr<Worksheet>> sheets;

    bool sharedStringsLoaded = false;
    std::vector<std::string> sharedTexts;               //!< decoded texts, by index
    // Keyed by the encoded text as the part stores it, while sharedTexts holds the decoded text;
    // on duplicate items the first index is kept.
    std::unordered_map<std::string, int> sharedIndex;   //!< stored (encoded) text -> index
    // Set only by loadSharedStrings; shared-string writes rely on that call having been made.
    pugi::xml_node sharedRoot;

    bool stylesLoaded = false;
    pugi::xml_node fills, cellXfs;
    // The fill and format elements by position, so a fillId or a cell's style number is an index
    // into these vectors.
    std::vector<pugi::xml_node> fillNodes, xfNodes;
    // Colouring many cells with the same base style and colour reuses one new format instead of
    // appending a fill and a format per cell.
    std::map<std::pair<int, std::uint32_t>, int> filledStyles; //!< (style, colour) -> new style

    Part* findPart(const std::string& name)
    {
        for (auto& part : parts)
            if (part.name == name)
                return &part;
        return nullptr;
    }

    pugi::xml_document& document(const std::string& name)
    {
        // Parses a part on first request and keeps the tree; throws WorkbookError for an unknown
        // part name or XML that will not parse.
        Part* part = findPart(name);
        if (!part)
            throw WorkbookError("the workbook has no part " + name);
        if (!part->doc) {
            auto doc = std::make_unique<pugi::xml_document>();
            const auto result = doc->load_buffer(part->data.data(), part->data.size(), parseOptions);
            if (!result)
                throw WorkbookError("part " + name + " is not readable XML: " + result.description());
            part->doc = std::move(doc);
        }
        return *part->doc;
    }

    void markDirty(const std::string& name)
    {
        // An unknown part name is ignored.
        if (Part* part = findPart(name))
            part->dirty = true;
    }

    //! Relationships of a part: id -> (type, resolved target).
    std::map<std::string, std::pair<std::string, std::string>> relationships(const std::string& partName)
    {
        // The relationships of "xl/workbook.xml" are read from "xl/_rels/workbook.xml.rels", and
        // those of the package root from "_rels/.rels". A part without a relationships part gives
        // an empty map; external targets are skipped, and with a repeated Id the last one wins.
        std::map<std::string, std::pair<std::string, std::string>> result;
        const std::string folder = folderOf(partName);
        const std::string relsName = folder + "_rels/" + partName.substr(folder.size()) + ".rels";
        if (!findPart(relsName))
            return result;
        for (auto rel : document(relsName).child("Relationships").children("Relationship")) {
            if (std::string(rel.attribute("TargetMode").as_string()) == "External")
                continue;
            result[rel.attribute("Id").as_string()] = {rel.attribute("Type").as_string(),
                                                        resolveTarget(folder, rel.attribute("Target").as_string())};
        }
        return result;
    }

    void loadSharedStrings()
    {
        // Nothing happens once loaded or when the workbook has no shared-string part.
        if (sharedStringsLoaded || sharedStringsPart.empty())
            return;
        sharedRoot = document(sharedStringsPart).child("sst");
        if (!sharedRoot)
            throw WorkbookError("the shared-string table has no sst element");
        for (auto item : sharedRoot.children("si")) {
            const std::string stored = stringItemText(item);
            sharedIndex.emplace(stored, int(sharedTexts.size()));
            sharedTexts.push_back(decodeCellText(stored));
        }
        sharedStringsLoaded = true;
    }

    int sharedStringIndex(const std::string& stored)
    {
        // Precondition: the workbook has a shared-string part, as setText checks; otherwise
        // sharedRoot is null. An existing item is reused, a new one is appended as the last <si>.
        loadSharedStrings();
        if (auto found = sharedIndex.find(stored); found != sharedIndex.end())
            return found->second;
        const int index = int(sharedTexts.size());
        setTextElement(sharedRoot.append_child("si"), stored);
        sharedIndex.emplace(stored, index);
        sharedTexts.push_back(decodeCellText(stored));
        // Removing and appending moves the attribute to the end; its value is index + 1, the
        // number of <si> items after the append.
        sharedRoot.remove_attribute("uniqueCount");
        sharedRoot.append_attribute("uniqueCount") = index + 1;
        markDirty(sharedStringsPart);
        return index;
    }

    void countSharedReference()
    {
        // The count of all references is raised by one only when the table carries it; a missing
        // count is left missing.
        if (auto count = sharedRoot.attribute("count"))
            count.set_value(count.as_llong() + 1);
    }

    void loadStyles()
    {
        if (stylesLoaded)
            return;
        // Throws when the workbook has no style sheet, or when the sheet lacks either <fills> or
        // <cellXfs>.
        if (stylesPart.empty())
            throw WorkbookError("the workbook has no style sheet, so cells cannot be coloured");
        auto sheet = document(stylesPart).child("styleSheet");
        fills = sheet.child("fills");
        cellXfs = sheet.child("cellXfs");
        if (!fills || !cellXfs)
            throw WorkbookError("the style sheet has no fills or cell formats");
        for (auto fill : fills.children("fill"))
            fillNodes.push_back(fill);
        for (auto xf : cellXfs.children("xf"))
            xfNodes.push_back(xf);
        stylesLoaded = true;
    }

    int styleWithFill(int style, std::uint32_t colourBgr)
    {
        // The cache is looked up with the style number as given, before an out-of-range number
        // falls back to format 0.
        loadStyles();
        const auto key = std::make_pair(style, colourBgr);
        if (auto found = filledStyles.find(key); found != filledStyles.end())
            return found->second;
        if (style < 0 || style >= int(xfNodes.size()))
            style = 0;

        // A solid fill with the colour as foreground and indexed colour 64 as background is
        // appended. Example: with 2 fills and 5 formats, the new fill gets id 2 and the new format
        // number 5, which is returned.
        auto fill = fills.append_child("fill");
        auto pattern = fill.append_child("patternFill");
        pattern.append_attribute("patternType") = "solid";
        pattern.append_child("fgColor").append_attribute("rgb") = hexRgb(colourBgr).c_str();
        pattern.append_child("bgColor").append_attribute("indexed") = 64;
        fillNodes.push_back(fill);
        fills.remove_attribute("count");
        // Removing and then prepending keeps count as the first attribute, holding the new number
        // of fills.
        fills.prepend_attribute("count") = unsigned(fillNodes.size());

        // Copying the base format keeps its font, border and number format; only when no format
        // exists at all is a bare <xf> made.
        pugi::xml_node xf = xfNodes.empty() ? cellXfs.append_child("xf") : cellXfs.append_copy(xfNodes[std::size_t(style)]);
        for (const char* name : {"fillId", "applyFill"})
            xf.remove_attribute(name);
        xf.append_attribute("fillId") = unsigned(fillNodes.size() - 1);
        xf.append_attribute("applyFill") = 1;
        xfNodes.push_back(xf);
        cellXfs.remove_attribute("count");
        cellXfs.prepend_attribute("count") = unsigned(xfNodes.size());

        markDirty(stylesPart);
        const int newStyle = int(xfNodes.size() - 1);
        filledStyles.emplace(key, newStyle);
        return newStyle;
    }

    std::optional<std::uint32_t> fillOfStyle(int style)
    {
        // Gives no colour when there is no style sheet, the style number is out of range, the fill
        // is not solid, or its foreground is not a six- or eight-digit rgb value, such as a theme
        // colour. It throws, through loadStyles, when the style sheet lacks fills or cell formats.
        if (stylesPart.empty())
            return std::nullopt;
        loadStyles();
        if (style < 0 || style >= int(xfNodes.size()))
            return std::nullopt;
        // A format without fillId uses fill 0.
        const int fillId = attributeInt(xfNodes[std::size_t(style)], "fillId", 0);
        if (fillId < 0 || fillId >= int(fillNodes.size()))
            return std::nullopt;
        auto pattern = fillNodes[std::size_t(fillId)].child("patternFill");
        if (std::string(pattern.attribute("patternType").as_string()) != "solid")
            return std::nullopt;
        return bgrFromHexRgb(pattern.child("fgColor").attribute("rgb").as_string());
    }
};

// ---------------------------------------------------------------------------

struct Worksheet::Impl {
    // Points into the owning Workbook's Impl, so a Worksheet is usable only while that workbook
    // lives.
    Workbook::Impl* book = nullptr;
    // The name attribute of this element is what setName changes.
    pugi::xml_node entry; //!< the <sheet> element in the workbook part
    std::string partName;
    std::string name;
    bool loaded = false;
    pugi::xml_node sheetData;
    // Row number to <row> element, filled by load and extended by cellForWriting; its ascending
    // order matches the element order in <sheetData>.
    std::map<std::int32_t, pugi::xml_node> rows;

    void load()
    {
        // Runs once; the checks below set up the ordering that findCell and cellForWriting rely
        // on.
        if (loaded)
            return;
        auto root = book->document(partName).child("worksheet");
        sheetData = root.child("sheetData");
        if (!root || !sheetData)
            throw WorkbookError("sheet " + name + " has no cell data");
        std::int32_t previousRow = 0;
        for (auto row : sheetData.children("row")) {
            // A row without r takes the number after the previous one, so rows without numbers
            // after row 4 become 5, 6 and so on; the missing attribute is then written into the
            // tree.
            std::int32_t r = row.attribute("r").as_int(previousRow + 1);
            if (r <= previousRow || r > maxRow)
                throw WorkbookError("sheet " + name + " has rows out of order");
            if (!row.attribute("r"))
                row.append_attribute("r") = r;
            previousRow = r;
            std::int32_t previousColumn = 0;
            for (auto cell : row.children("c")) {
                std::int32_t column = previousColumn + 1;
                if (auto reference = cell.attribute("r")) {
                    const auto parsed = parseCellReference(reference.as_string());
                    // A cell reference that cannot be parsed, or whose row differs from its <row>,
                    // makes the whole sheet unreadable.
                    if (!parsed || parsed->first != r)
                        throw WorkbookError("sheet " + name + " has a cell with a bad reference");
                    column = parsed->second;
                } else {
                    // Missing cell references are written in, so every cell has an r that columnOf
                    // can read. Like the row numbers, these additions reach a file only if the
                    // part is marked dirty.
                    cell.append_attribute("r") = cellReference(r, column).c_str();
                }
                // Columns must rise strictly within a row, and row numbers strictly across rows; a
                // repeat or a step back throws.
                if (column <= previousColumn || column > maxColumn)
                    throw WorkbookError("sheet " + name + " has cells out of order");
                previousColumn = column;
            }
            rows.emplace(r, row);
        }
        loaded = true;
    }

    static void checkAddress(std::int32_t row, std::int32_t column)
    {
        if (row < 1 || row > maxRow || column < 1 || column > maxColumn)
            throw WorkbookError("cell (" + std::to_string(row) + ", " + std::to_string(column)
                                + ") lies outside a worksheet");
    }

    static std::int32_t columnOf(pugi::xml_node cell)
    {
        const auto parsed = parseCellReference(cell.attribute("r").as_string());
        // 0 when the reference cannot be read; after load every cell has one.
        return parsed ? parsed->second : 0;
    }

    // Because load checked the order, the scan stops at the first cell past the wanted column.
    pugi::xml_node findCell(std::int32_t row, std::int32_t column) const
    {
        auto found = rows.find(row);
        if (found == rows.end())
            return {};
        for (auto cell : found->second.children("c")) {
            const auto c = columnOf(cell);
            if (c == column)
                return cell;
            if (c > column)
                break;
        }
        return {};
    }

    pugi::xml_node cellForWriting(std::int32_t row, std::int32_t column)
    {
        // The part is marked dirty even when the cell already exists. A missing row is inserted
        // before the next higher row; a missing cell is inserted before the first cell with a
        // higher column, so writing B5 into a row holding A5 and C5 puts it between them.
        checkAddress(row, column);
        load();
        book->markDirty(partName);
        pugi::xml_node rowNode;
        if (auto found = rows.find(row); found != rows.end()) {
            rowNode = found->second;
        } else {
            auto next = rows.upper_bound(row);
            rowNode = next == rows.end() ? sheetData.append_child("row") : sheetData.insert_child_before("row", next->second);
            rowNode.append_attribute("r") = row;
            rows.emplace(row, rowNode);
        }
        pugi::xml_node before;
        for (auto cell : rowNode.children("c")) {
            const auto c = columnOf(cell);
            if (c == column)
                return cell;
            if (c > column) {
                before = cell;
                break;
            }
        }
        // the row's span hint would no longer cover the new cell
        rowNode.remove_attribute("spans");
        auto cell = before ? rowNode.insert_child_before("c", before) : rowNode.append_child("c");
        cell.append_attribute("r") = cellReference(row, column).c_str();
        return cell;
    }

    static void clearCellValue(pugi::xml_node cell)
    {
        // The style attribute s is kept, so a fill survives a new value.
        for (const char* child : {"f", "v", "is"})
            while (auto node = cell.child(child))
                cell.remove_child(node);
        cell.remove_attribute("t");
    }

    void updateDimension()
    {
        auto dimension = book->document(partName).child("worksheet").child("dimension");
        // Nothing changes when the sheet has no <dimension> element.
        if (!dimension)
            return;
        std::int32_t firstColumn = maxColumn + 1, lastColumn = 0;
        for (const auto& [r, row] : rows)
            for (auto cell : row.children("c")) {
                const auto c = columnOf(cell);
                firstColumn = std::min(firstColumn, c);
                lastColumn = std::max(lastColumn, c);
            }
        // The range runs from the first to the last <row> element, including rows that hold no
        // cell, and from the lowest to the highest column; rows 2 to 10 with cells in columns B to
        // E give "B2:E10", a single cell C3 gives "C3", and a sheet without cells gives "A1".
        std::string reference = "A1";
        if (lastColumn > 0) {
            reference = cellReference(rows.begin()->first, firstColumn);
            const std::string last = cellReference(rows.rbegin()->first, lastColumn);
            if (last != reference)
                reference += ":" + last;
        }
        dimension.attribute("ref").set_value(reference.c_str());
    }
};

Worksheet::Worksheet(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Worksheet::~Worksheet() = default;

const std::string& Worksheet::name() const { return impl_->name; }

void Worksheet::setName(const std::string& newName)
{
    if (newName == impl_->name)
        return;
    const auto length = characterCount(newName);
    if (length == 0 || length > 31 || newName.find_first_of("\\/?*[]:") != std::string::npos
        || newName.front() == '\'' || newName.back() == '\'')
        throw WorkbookError("\"" + newName + "\" cannot name a worksheet");
    // Other sheets' names are compared with ASCII case folded, so "Data" and "DATA" clash.
    for (const auto& other : impl_->book->sheets)
        if (other.get() != this && lowerAscii(other->name()) == lowerAscii(newName))
            throw WorkbookError("the workbook already has a sheet named \"" + newName + "\"");

    const std::string oldName = impl_->name;
    impl_->entry.attribute("name").set_value(newName.c_str());
    auto workbookRoot = impl_->book->document(impl_->book->workbookPart).child("workbook");
    // Only defined names are rewritten here; each one that referred to the old sheet name gets the
    // new one.
    for (auto definedName : workbookRoot.child("definedNames").children("definedName")) {
        const std::string formula = definedName.text().get();
        const std::string renamed = renameSheetReferences(formula, oldName, newName);
        if (renamed != formula)
            definedName.text().set(renamed.c_str());
    }
    impl_->book->markDirty(impl_->book->workbookPart);

    // the document properties list the sheet names too
    if (impl_->book->findPart("docProps/app.xml")) {
        auto& app = impl_->book->document("docProps/app.xml");
        bool changed = false;
        // local-name() finds the lpstr elements whatever namespace prefix the part uses; every one
        // whose text equals the old name is changed.
        for (auto node : app.select_nodes("//*[local-name()='lpstr']")) {
            auto element = node.node();
            if (oldName == element.text().get()) {
                element.text().set(newName.c_str());
                changed = true;
            }
        }
        if (changed)
            impl_->book->markDirty("docProps/app.xml");
    }
    impl_->name = newName;
}

void Worksheet::setText(std::int32_t row, std::int32_t column, const std::string& text)
{
    // Any formula, value and type is removed first; the cell keeps its style.
    auto cell = impl_->cellForWriting(row, column);
    Impl::clearCellValue(cell);
    const std::string stored = encodeCellText(text);
    // With a shared-string table the text goes there as an index; without one it is written inline
    // in the cell.
    if (!impl_->book->sharedStringsPart.empty()) {
        const int index = impl_->book->sharedStringIndex(stored);
        impl_->book->countSharedReference();
        cell.append_attribute("t") = "s";
        cell.append_child("v").text().set(index);
    } else {
        cell.append_attribute("t") = "inlineStr";
        setTextElement(cell.append_child("is"), stored);
    }
}

namespace {

//! The shortest decimal that reads back as `value` in its own precision.
template <typename Number>
std::string shortestDecimal(std::int32_t row, std::int32_t column, Number value)
{
    if (!std::isfinite(value))
        throw WorkbookError("cell " + cellReference(row, column) + " cannot hold a number that is not finite");
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

void Worksheet::setNumber(std::int32_t row, std::int32_t column, double value)
{
    const std::string text = shortestDecimal(row, column, value);
    auto cell = impl_->cellForWriting(row, column);
    Impl::clearCellValue(cell);
    // No t attribute is written, which marks the cell as numeric.
    cell.append_child("v").text().set(text.c_str());
}

void Worksheet::setSingle(std::int32_t row, std::int32_t column, float value)
{
    // The float overload of shortestDecimal is used, so the text is the shortest one at float
    // precision.
    const std::string text = shortestDecimal(row, column, value);
    auto cell = impl_->cellForWriting(row, column);
    Impl::clearCellValue(cell);
    cell.append_child("v").text().set(text.c_str());
}

void Worksheet::clearValue(std::int32_t row, std::int32_t column)
{
    // A cell that does not exist is not created and the part stays clean.
    Impl::checkAddress(row, column);
    impl_->load();
    if (auto cell = impl_->findCell(row, column)) {
        Impl::clearCellValue(cell);
        impl_->book->markDirty(impl_->partName);
    }
}

void Worksheet::setFillColour(std::int32_t row, std::int32_t column, std::uint32_t colourBgr)
{
    // Only the low 24 bits, blue, green and red, are kept.
    colourBgr &= 0xFFFFFF;
    auto cell = impl_->cellForWriting(row, column);
    // The cell's current style, 0 when it has none, becomes the base of the new format, so font
    // and borders stay.
    const int style = impl_->book->styleWithFill(cell.attribute("s").as_int(0), colourBgr);
    cell.remove_attribute("s");
    // a cell's attributes are r, s, t in that order
    cell.insert_attribute_after("s", cell.attribute("r")) = style;
}

// The t attribute picks the kind: inline string, shared string, formula string result, boolean,
// error, and otherwise a number. A missing cell, a shared string without <v>, or an untyped cell
// without <v> gives a default CellValue.
CellValue Worksheet::value(std::int32_t row, std::int32_t column) const
{
    Impl::checkAddress(row, column);
    impl_->load();
    CellValue result;
    auto cell = impl_->findCell(row, column);
    if (!cell)
        return result;
    const std::string type = cell.attribute("t").as_string();
    auto v = cell.child("v");
    if (type == "inlineStr") {
        result.kind = CellValue::Kind::Text;
        result.text = decodeCellText(stringItemText(cell.child("is")));
    } else if (type == "s") {
        if (!v)
            return result;
        impl_->book->loadSharedStrings();
        const int index = v.text().as_int(-1);
        // A shared-string index outside the table throws rather than returning an empty text.
        if (index < 0 || index >= int(impl_->book->sharedTexts.size()))
            throw WorkbookError("cell " + cellReference(row, column) + " names a missing shared text");
        result.kind = CellValue::Kind::Text;
        result.text = impl_->book->sharedTexts[std::size_t(index)];
    } else if (type == "str") {
        result.kind = CellValue::Kind::Text;
        result.text = decodeCellText(v.text().get());
    } else if (type == "b") {
        result.kind = CellValue::Kind::Boolean;
        // Any non-zero stored value reads as 1.
        result.number = v.text().as_int() != 0 ? 1 : 0;
    } else if (type == "e") {
        result.kind = CellValue::Kind::Error;
        result.text = v.text().get();
    } else if (v) {
        const std::string text = v.text().get();
        double number = 0;
        // from_chars reads the stored text in the C locale, whatever the program's locale; a text
        // with no readable number throws.
        const auto parsed = std::from_chars(text.data(), text.data() + text.size(), number);
        if (parsed.ec != std::errc())
            throw WorkbookError("cell " + cellReference(row, column) + " holds no readable number");
        result.kind = CellValue::Kind::Number;
        result.number = number;
    }
    return result;
}

std::optional<std::uint32_t> Worksheet::fillColour(std::int32_t row, std::int32_t column) const
{
    Impl::checkAddress(row, column);
    impl_->load();
    auto cell = impl_->findCell(row, column);
    if (!cell)
        return std::nullopt;
    // A cell without s uses format 0.
    return impl_->book->fillOfStyle(cell.attribute("s").as_int(0));
}

std::int32_t Worksheet::lastRow() const
{
    impl_->load();
    // The highest number of a <row> element, even one holding no cell; 0 when the sheet has no
    // rows.
    return impl_->rows.empty() ? 0 : impl_->rows.rbegin()->first;
}

// ---------------------------------------------------------------------------

Workbook::Workbook(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Moving hands over the Impl pointer itself, so the worksheets' book pointers stay valid in the
// moved-to workbook.
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

Workbook Workbook::open(const std::filesystem::path& path)
{
    auto impl = std::make_unique<Impl>();
    impl->path = path;

    int errorCode = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &errorCode);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        std::string message = "cannot open workbook " + path.string() + ": " + zip_error_strerror(&error);
        zip_error_fini(&error);
        throw WorkbookError(message);
    }
    // The archive is opened read-only and is discarded on every way out of open, including each
    // throw below.
    struct Closer {
        zip_t* archive;
        ~Closer() { zip_discard(archive); }
    } closer{archive};

    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || count > maxEntries)
        throw WorkbookError(path.string() + " holds too many parts to be a workbook");
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // Each entry must report both its name and its size, since the size is checked and
        // allocated before reading.
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)
            || !(stat.valid & ZIP_STAT_SIZE))
            throw WorkbookError("cannot read the parts of " + path.string());
        std::string name = stat.name;
        // Folder entries carry no data and are not kept, so they are not written again on save.
        if (endsWith(name, "/"))
            continue; // folder entry
        total += stat.size;
        if (stat.size > maxPartBytes || total > maxTotalBytes)
            throw WorkbookError(path.string() + " is too large to be a workbook");
        Impl::Part part;
        part.name = name;
        part.data.resize(stat.size);
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!file)
            throw WorkbookError("cannot read part " + name + " of " + path.string());
        // An empty entry is not read, and reads as complete.
        const zip_int64_t read = stat.size ? zip_fread(file, part.data.data(), stat.size) : 0;
        zip_fclose(file);
        if (read < 0 || zip_uint64_t(read) != stat.size)
            throw WorkbookError("cannot read part " + name + " of " + path.string());
        impl->parts.push_back(std::move(part));
    }

    // the package's relationships name the workbook part
    for (const auto& [id, rel] : impl->relationships(""))
        if (endsWith(rel.first, "/officeDocument"))
            impl->workbookPart = rel.second;
    if (impl->workbookPart.empty() || !impl->findPart(impl->workbookPart))
        throw WorkbookError(path.string() + " is not a workbook");

    // A shared-string or style relationship counts only when its part is present; otherwise the
    // workbook is treated as having none, so texts go inline and colouring throws.
    const auto workbookRels = impl->relationships(impl->workbookPart);
    for (const auto& [id, rel] : workbookRels) {
        if (endsWith(rel.first, "/sharedStrings") && impl->findPart(rel.second))
            impl->sharedStringsPart = rel.second;
        else if (endsWith(rel.first, "/styles") && impl->findPart(rel.second))
            impl->stylesPart = rel.second;
    }

    auto sheetsNode = impl->document(impl->workbookPart).child("workbook").child("sheets");
    for (auto entry : sheetsNode.children("sheet")) {
        std::string relId;
        // The relationship id is a namespaced attribute such as r:id, so any attribute ending in
        // ":id" is taken, the last one winning.
        for (auto attribute : entry.attributes())
            if (endsWith(attribute.name(), ":id"))
                relId = attribute.as_string();
        auto rel = workbookRels.find(relId);
        // A sheet whose relationship or part is missing makes the whole workbook unreadable.
        if (rel == workbookRels.end() || !impl->findPart(rel->second.second))
            throw WorkbookError("sheet " + std::string(entry.attribute("name").as_string()) + " of "
                                + path.string() + " has no data");
        auto sheetImpl = std::make_unique<Worksheet::Impl>();
        sheetImpl->book = impl.get();
        sheetImpl->entry = entry;
        sheetImpl->partName = rel->second.second;
        sheetImpl->name = entry.attribute("name").as_string();
        impl->sheets.push_back(std::unique_ptr<Worksheet>(new Worksheet(std::move(sheetImpl))));
    }
    if (impl->sheets.empty())
        throw WorkbookError(path.string() + " has no worksheet");
    return Workbook(std::move(impl));
}

const std::filesystem::path& Workbook::path() const { return impl_->path; }

int Workbook::sheetCount() const { return int(impl_->sheets.size()); }

Worksheet& Workbook::sheet(int index)
{
    // Counts from 1. The sheet is loaded here, so its row and cell checks throw at this call
    // rather than at a later read or write.
    if (index < 1 || index > sheetCount())
        throw WorkbookError("the workbook has no sheet " + std::to_string(index));
    Worksheet& sheet = *impl_->sheets[std::size_t(index - 1)];
    sheet.impl_->load();
    return sheet;
}

Worksheet& Workbook::sheet(const std::string& name)
{
    // Names are compared with ASCII case folded, and the first match is returned.
    for (int i = 1; i <= sheetCount(); ++i)
        if (lowerAscii(impl_->sheets[std::size_t(i - 1)]->name()) == lowerAscii(name))
            return sheet(i);
    throw WorkbookError("the workbook has no sheet named \"" + name + "\"");
}

std::vector<std::string> Workbook::sheetNames() const
{
    std::vector<std::string> names;
    for (const auto& sheet : impl_->sheets)
        names.push_back(sheet->name());
    return names;
}

void Workbook::save() { saveAs(impl_->path); }

namespace {

//! The zip archive of the parts, built in memory.
std::string zipParts(const std::vector<std::pair<std::string, const std::string*>>& parts)
{
    // The archive is built into a growing memory buffer. zip_source_buffer with no free flag does
    // not own the part strings, so they must stay alive until zip_close, which reads them.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer)
        throw WorkbookError("cannot make the workbook archive");
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer);
        throw WorkbookError("cannot make the workbook archive");
    }
    // An extra reference keeps the buffer alive after zip_close, so its bytes can be read back.
    zip_source_keep(buffer);
    // Discarding the archive and freeing the extra reference releases both objects before the
    // error is thrown.
    auto fail = [&](const std::string& what) {
        zip_discard(archive);
        zip_source_free(buffer);
        throw WorkbookError(what);
    };
    for (const auto& [name, data] : parts) {
        zip_source_t* source = zip_source_buffer(archive, data->data(), data->size(), 0);
        if (!source)
            fail("cannot add part " + name);
        if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // After a failed zip_file_add the source still belongs to the caller and is freed
            // here.
            zip_source_free(source);
            fail("cannot add part " + name);
        }
    }
    if (zip_close(archive) != 0)
        fail(std::string("cannot write the workbook archive: ") + zip_strerror(archive));

    std::string bytes;
    if (zip_source_open(buffer) != 0) {
        zip_source_free(buffer);
        throw WorkbookError("cannot read the workbook archive back");
    }
    // The size comes from seeking to the end; reading then starts again from the start.
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    if (size > 0) {
        bytes.resize(std::size_t(size));
        if (zip_source_read(buffer, bytes.data(), zip_uint64_t(size)) != size)
            bytes.clear();
    }
    zip_source_close(buffer);
    zip_source_free(buffer);
    // A short read clears the bytes above, so an empty result covers both a failed read and an
    // empty archive.
    if (bytes.empty())
        throw WorkbookError("cannot read the workbook archive back");
    return bytes;
}

} // namespace

void Workbook::saveAs(const std::filesystem::path& target)
{
    // Only sheets that were loaded can have been changed, so only their ranges are recomputed.
    for (const auto& sheet : impl_->sheets)
        if (sheet->impl_->loaded)
            sheet->impl_->updateDimension();

    // Sized once before any pointer is taken, so the pointers into it stay valid; the parts' own
    // data is left untouched until the write succeeds.
    std::vector<std::string> serialised(impl_->parts.size());
    std::vector<std::pair<std::string, const std::string*>> parts;
    for (std::size_t i = 0; i < impl_->parts.size(); ++i) {
        auto& part = impl_->parts[i];
        if (part.dirty && part.doc) {
            std::ostringstream stream;
            // Written raw, without added indentation, so whitespace-sensitive text is not altered.
            part.doc->save(stream, "", pugi::format_raw, pugi::encoding_utf8);
            serialised[i] = stream.str();
            parts.emplace_back(part.name, &serialised[i]);
        } else {
            parts.emplace_back(part.name, &part.data);
        }
    }
    const std::string bytes = zipParts(parts);
    try {
        // A failed write is reported as a WorkbookError, leaving every part dirty, so a later save
        // writes the same changes again.
        writeFileReplacing(target, bytes);
    } catch (const FileWriteError& error) {
        throw WorkbookError(error.what());
    }
    // what was saved is now the workbook's own content
    for (std::size_t i = 0; i < impl_->parts.size(); ++i)
        if (impl_->parts[i].dirty && impl_->parts[i].doc) {
            impl_->parts[i].data = std::move(serialised[i]);
            impl_->parts[i].dirty = false;
        }
    // Later calls to save() write to the new file.
    impl_->path = target;
}

} // namespace quarnel::workbook
