// Build-time tool: makes the example project in the program folder.
//   quarnel_examplebuild <program folder> <project folder name> <hazard-sources.tsv> <script.sql>...
// The project database is a copy of the program folder's template voxdba.mdb; the SQL
// scripts fill its base data (region, weather, enterprises, population areas), then every
// hazard source of the table is saved through the hazard-source panel's own save (checks,
// substance classification, record write, scenario generation) against the program
// folder's system database, and the map picture is drawn at the scale the map record
// holds. The folder is built under a hidden name (no project can take one) and renamed into
// place when complete; a folder left under that name by a build that was killed is moved
// aside, never deleted.
// An example is replaced only when it holds exactly the files this tool wrote, each of the
// size and time the stamp beside it records; any other (a changed database, a note or a
// picture the analyst saved there) is never deleted: it is moved aside under a dated name
// before the fresh one takes its place. The empty folder that the build system makes for
// the output is simply replaced. `make example` runs this tool on demand to get a fresh example back.

#include "hazards/hazardcategory.h"
#include "hazards/hazardsourcesave.h"
#include "map/geometry/pointlist.h"
#include "platform/core/replacingfile.h"
#include "platform/core/settings.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;
namespace schema = quarnel::db::schema;
using quarnel::db::Database;

namespace {

//! What the build left: the name, size and modification time of every file in the folder,
//! one line each, in name order. Nothing when the folder holds anything but plain files
//! (a link, a subfolder): the tool writes none, so such a folder was worked in.
std::optional<std::string> folderStamp(const fs::path& folder)
{
    std::error_code ec;
    std::vector<std::string> lines;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_status status = it->symlink_status(ec);
        if (ec || !fs::is_regular_file(status))
            return std::nullopt;
        const auto size = fs::file_size(it->path(), ec);
        if (ec)
            return std::nullopt;
        const auto time = fs::last_write_time(it->path(), ec);
        if (ec)
            return std::nullopt;
        lines.push_back(it->path().filename().string() + "\t" + std::to_string(size) + "\t" +
                        std::to_string(time.time_since_epoch().count()));
    }
    if (ec)
        return std::nullopt;
    std::sort(lines.begin(), lines.end());
    std::string stamp;
    for (const std::string& line : lines)
        stamp += line + "\n";
    return stamp;
}

fs::path stampFile(const fs::path& output)
{
    fs::path stamp = output.parent_path() / ("." + output.filename().string() + ".built");
    return stamp;
}

//! Renames `folder` to a free name beside it, its own with the date and time after it;
//! returns that name. Throws when it cannot.
fs::path moveAside(const fs::path& folder)
{
    std::error_code ec;
    const std::time_t t = std::time(nullptr);
    char when[32];
    std::strftime(when, sizeof when, "%Y%m%d-%H%M%S", std::localtime(&t));
    fs::path aside = folder;
    aside += std::string("-") + when;
    // two renewals within one second: the second gets a numbered name
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)) && n < 100; ++n) {
        aside = folder;
        aside += std::string("-") + when + "-" + std::to_string(n);
    }
    fs::rename(folder, aside);
    return aside;
}

//! Replaces the example only when it is exactly what this tool made: the same files, each of
//! the size and time the stamp records, and nothing else. Anything else (a changed database,
//! a note or a picture the analyst saved there, a missing stamp) moves the folder aside. The
//! build system makes the example's folder before this tool runs, so a fresh build finds it
//! empty: an empty folder holds no work and is removed.
void keepWorkedExample(const fs::path& output)
{
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(output, ec)))
        return;
    if (fs::is_directory(fs::symlink_status(output, ec)) && fs::is_empty(output, ec) && !ec) {
        fs::remove(output, ec);
        return;
    }
    std::string built;
    {
        std::ifstream in(stampFile(output), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        built = text.str();
    }
    const std::optional<std::string> now =
        fs::is_directory(fs::symlink_status(output, ec)) ? folderStamp(output) : std::nullopt;
    if (now && !now->empty() && *now == built) {
        fs::remove_all(output, ec);
        return;
    }
    // worked in, or not made by this tool: the analyst's, kept
    const fs::path aside = moveAside(output);
    std::cerr << "quarnel_examplebuild: the example had been worked in; kept as " << aside.string() << "\n";
}

// The picture: 4000 m x 3000 m at 2.5 m per pixel; 15 twips per pixel gives the map
// record's scale of 6 twips per metre.
constexpr double metresPerPixel = 2.5;
constexpr int pictureWidth = 1600;
constexpr int pictureHeight = 1200;
constexpr double twipsPerPixel = 15;

struct SourceLine {
    std::string enterprise, category, mediumState;
    std::array<std::string, hazards::textBoxCount> texts;
    int containment = 0;
    std::string components;
    std::string place;
};

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    return parts;
}

std::vector<SourceLine> readSources(const fs::path& file)
{
    std::vector<SourceLine> sources;
    std::istringstream in(readFile(file));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const auto parts = splitTabs(line);
        if (parts.size() != 16)
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": 16 columns expected");
        const auto text = [](const std::string& s) { return s == "-" ? std::string() : s; };
        SourceLine s;
        s.enterprise = parts[0];
        s.category = parts[1];
        s.mediumState = parts[2];
        for (int i = 0; i < hazards::textBoxCount; ++i)
            s.texts[static_cast<std::size_t>(i)] = text(parts[static_cast<std::size_t>(3 + i)]);
        s.containment = std::stoi(parts[13]);
        s.components = text(parts[14]);
        s.place = parts[15];
        sources.push_back(s);
    }
    return sources;
}

//! The panel as it stands for the source: the category's captions and visible rows.
hazards::HazardSourceForm formOf(const SourceLine& s)
{
    const auto category = hazards::categoryOfItem(s.category);
    if (!category)
        throw std::runtime_error("unknown category " + s.category);
    const auto& layout = hazards::categoryLayout(*category);
    hazards::HazardSourceForm form;
    form.texts = s.texts;
    for (int i = 0; i < hazards::textBoxCount; ++i) {
        const auto u = static_cast<std::size_t>(i);
        form.captions[u] = layout.caption[u] ? layout.caption[u] : hazards::startCaptions()[u];
        form.shown[u] = layout.rowShown[u] && i != 6;
    }
    if (layout.fixedSubstance != 0)
        form.texts[6] = std::to_string(layout.fixedSubstance);
    form.categoryText = layout.itemText;
    form.mediumState = s.mediumState;
    form.containmentIndex = s.containment;
    form.mitigationText = "0";
    form.mitigationShown = false;
    for (char c : s.components) {
        const int box = c == 'a' ? 10 : c - '0';
        if (box < 0 || box >= hazards::componentCount)
            throw std::runtime_error("unknown component box in " + s.components);
        form.components[static_cast<std::size_t>(box)] = true;
    }
    return form;
}

int enterpriseIdOf(Database& db, const std::string& name)
{
    namespace t = schema::Enterprise;
    const auto id = db.scalar(std::string("SELECT ") + t::id + " FROM " + t::table + " WHERE " + t::name +
                                  "=? ORDER BY rowid LIMIT 1",
                              {name});
    if (id.isNull())
        throw std::runtime_error("no enterprise " + name);
    return id.toInt();
}

void saveSources(Database& projectDb, Database& systemDb, const std::vector<SourceLine>& sources)
{
    const std::string meanTemperature =
        projectDb.scalar(std::string("SELECT ") + schema::Map::meanTemperature + " FROM " + schema::Map::table)
            .toText();
    for (const SourceLine& s : sources) {
        hazards::HazardSourceForm form = formOf(s);
        hazards::HazardSourcePlacement placement;
        const auto category = hazards::categoryOfItem(s.category);
        if (hazards::categoryLayout(*category).pointSource) {
            const auto points = quarnel::geometry::ParsePointList(s.place);
            if (points.count() != 1)
                throw std::runtime_error(s.texts[3] + ": one point expected");
            placement.x1 = points.xs[0];
            placement.y1 = points.ys[0];
        } else {
            // a route is placed by its points; its first point is the source's position
            const auto points = quarnel::geometry::ParsePointList(s.place);
            if (points.count() < 2)
                throw std::runtime_error(s.texts[3] + ": a route of two points or more expected");
            placement.x1 = points.xs[0];
            placement.y1 = points.ys[0];
            placement.route = s.place;
        }
        const auto outcome = hazards::saveHazardSourceForm(projectDb, systemDb, form, meanTemperature, std::nullopt,
                                                           enterpriseIdOf(projectDb, s.enterprise), placement);
        if (outcome.refusal)
            throw std::runtime_error(s.texts[3] + ": the save refuses: " + *outcome.refusal);
        std::cout << "  " << outcome.saved.name << ": " << outcome.saved.scenarios.size() << " scenarios\n";
    }
}

// ------------------------------------------------------------------ the map picture

QPointF pixel(double x, double y)
{
    return {x / metresPerPixel, pictureHeight - y / metresPerPixel};
}

QPolygonF polygonOf(const std::string& pointList)
{
    const auto points = quarnel::geometry::ParsePointList(pointList);
    QPolygonF polygon;
    for (int i = 0; i < points.count(); ++i)
        polygon << pixel(points.xs[static_cast<std::size_t>(i)], points.ys[static_cast<std::size_t>(i)]);
    return polygon;
}

QRectF rectOf(double x0, double y0, double x1, double y1)
{
    return QRectF(pixel(x0, y1), pixel(x1, y0));
}

//! A small deterministic sequence for the scatter of houses and fields.
class Scatter {
public:
    double next()
    {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<double>((state_ >> 8) & 0xFFFF) / 65536.0;
    }

private:
    unsigned state_ = 20261214u;
};

//! The river's centre line [m] and its half width.
double riverCentre(double x)
{
    return 330 + 60 * std::sin(x / 700) + 0.02 * x;
}
constexpr double riverHalfWidth = 70;

void drawLabel(QPainter& p, double x, double y, const QString& text, int pointSize, const QColor& colour,
               bool bold = false)
{
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(pointSize);
    font.setBold(bold);
    p.setFont(font);
    const QPointF at = pixel(x, y);
    const QRectF box = p.fontMetrics().boundingRect(text);
    // a light halo keeps the text readable over roads and blocks
    p.setPen(QColor(255, 255, 255, 200));
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            p.drawText(at + QPointF(dx - box.width() / 2, dy + box.height() / 4), text);
    p.setPen(colour);
    p.drawText(at + QPointF(-box.width() / 2, box.height() / 4), text);
}

void drawRoad(QPainter& p, const std::vector<QPointF>& metres, double widthMetres, const QString& name,
              double labelX, double labelY)
{
    QPainterPath path;
    path.moveTo(pixel(metres[0].x(), metres[0].y()));
    for (std::size_t i = 1; i < metres.size(); ++i)
        path.lineTo(pixel(metres[i].x(), metres[i].y()));
    const double w = widthMetres / metresPerPixel;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 150, 150), w + 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(QColor(252, 250, 240), w, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path);
    if (!name.isEmpty())
        drawLabel(p, labelX, labelY, name, 13, QColor(90, 90, 90));
}

void drawMap(const fs::path& file, Database& db, const std::vector<SourceLine>& sources)
{
    QImage image(pictureWidth, pictureHeight, QImage::Format_RGB32);
    image.fill(QColor(233, 238, 218));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Scatter scatter;

    // farmland patches west of the park and south of the river
    p.setPen(QPen(QColor(205, 214, 180), 1));
    for (double x = 0; x < 4000; x += 250)
        for (double y = 0; y < 3000; y += 200) {
            const double shade = scatter.next();
            p.setBrush(QColor(static_cast<int>(218 + 20 * shade), static_cast<int>(230 + 10 * shade), 196));
            p.drawRect(rectOf(x + 6, y + 6, x + 244, y + 194));
        }

    // hills in the north-east, around the magazine
    for (int ring = 0; ring < 5; ++ring) {
        const double r = 650 - ring * 110;
        p.setPen(QPen(QColor(160, 140, 100), 1));
        p.setBrush(QColor(200 - ring * 8, 205 - ring * 6, 165 - ring * 8));
        p.drawEllipse(pixel(3800, 2850), r / metresPerPixel, r * 0.7 / metresPerPixel);
    }
    drawLabel(p, 3350, 2960, QStringLiteral("北山"), 16, QColor(110, 90, 50), true);

    // the river
    {
        QPolygonF river;
        for (double x = 0; x <= 4000; x += 20)
            river << pixel(x, riverCentre(x) + riverHalfWidth);
        for (double x = 4000; x >= 0; x -= 20)
            river << pixel(x, riverCentre(x) - riverHalfWidth);
        p.setPen(QPen(QColor(110, 150, 190), 2));
        p.setBrush(QColor(170, 205, 235));
        p.drawPolygon(river);
        drawLabel(p, 1000, riverCentre(1000), QStringLiteral("临 江"), 22, QColor(40, 90, 150), true);
    }

    // roads
    drawRoad(p, {{0, 700}, {4000, 700}}, 30, QStringLiteral("滨江大道"), 600, 735);
    drawRoad(p, {{1750, 700}, {1750, 3000}}, 24, QStringLiteral("园区一路"), 1700, 2850);
    drawRoad(p, {{1750, 1650}, {4000, 1650}}, 24, QStringLiteral("园区二路"), 3500, 1685);
    drawRoad(p, {{3350, 700}, {3350, 2600}}, 20, QStringLiteral("园区三路"), 3400, 1250);
    drawRoad(p, {{0, 2600}, {3350, 2600}, {3600, 2700}}, 20, QStringLiteral("北环路"), 500, 2635);
    drawRoad(p, {{2500, 700}, {2500, 360}, {2520, 100}}, 16, {}, 0, 0); // the river bridge
    drawRoad(p, {{0, 2000}, {1750, 2000}}, 14, {}, 0, 0);
    drawRoad(p, {{975, 700}, {975, 2600}}, 14, {}, 0, 0);
    drawRoad(p, {{400, 1400}, {1750, 1400}}, 10, {}, 0, 0);

    // the town's blocks: rows of buildings between the streets
    p.setPen(QPen(QColor(170, 150, 130), 1));
    p.setBrush(QColor(222, 205, 185));
    for (double x = 420; x < 1540; x += 60)
        for (double y = 920; y < 1890; y += 45) {
            if (std::abs(x + 25 - 975) < 40 || std::abs(y + 15 - 1400) < 30)
                continue; // the streets
            p.drawRect(rectOf(x, y, x + 45, y + 22));
        }
    drawLabel(p, 975, 1650, QStringLiteral("临江镇"), 22, QColor(120, 60, 30), true);

    // school: teaching block and sports ground
    p.setBrush(QColor(230, 200, 170));
    p.drawRect(rectOf(1170, 2170, 1260, 2235));
    p.setBrush(QColor(196, 120, 90));
    p.drawEllipse(QRectF(pixel(1280, 2230), pixel(1390, 2070)));
    p.setBrush(QColor(150, 190, 120));
    p.drawEllipse(QRectF(pixel(1295, 2215), pixel(1375, 2085)));
    drawLabel(p, 1275, 2030, QStringLiteral("中心小学"), 13, QColor(80, 40, 20));

    // hospital: ward block with a red cross
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(rectOf(820, 2070, 980, 2180));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 30, 30));
    p.drawRect(rectOf(890, 2110, 910, 2150));
    p.drawRect(rectOf(880, 2120, 920, 2140));
    drawLabel(p, 900, 2030, QStringLiteral("卫生院"), 13, QColor(80, 40, 20));

    // the park's service centre
    p.setPen(QPen(QColor(170, 150, 130), 1));
    p.setBrush(QColor(225, 215, 200));
    p.drawRect(rectOf(1820, 1080, 1930, 1220));
    drawLabel(p, 1875, 1020, QStringLiteral("管委会"), 12, QColor(80, 40, 20));

    // the village south of the river: scattered houses
    p.setBrush(QColor(222, 205, 185));
    for (int i = 0; i < 70; ++i) {
        const double x = 2110 + 770 * scatter.next(), y = 70 + 150 * scatter.next();
        p.drawRect(rectOf(x, y, x + 14, y + 10));
    }
    drawLabel(p, 2500, 30, QStringLiteral("江南村"), 15, QColor(120, 60, 30), true);

    // enterprise plots with their fences and names
    {
        namespace t = schema::Enterprise;
        auto rows = db.query(std::string("SELECT ") + t::name + "," + t::outline + " FROM " + t::table +
                             " ORDER BY rowid");
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            const QPolygonF plot = polygonOf(rows.field(1).toText());
            p.setPen(QPen(QColor(110, 110, 110), 1.5, Qt::DashLine));
            p.setBrush(QColor(218, 218, 214));
            p.drawPolygon(plot);
            const QRectF box = plot.boundingRect();
            const double x = (box.center().x()) * metresPerPixel;
            const double y = (pictureHeight - box.top()) * metresPerPixel - 40;
            drawLabel(p, x, y, QString::fromStdString(rows.field(0).toText()), 14, QColor(40, 40, 40), true);
        }
    }

    // the installations at the hazard sources' places
    p.setPen(QPen(QColor(90, 90, 90), 1));
    for (const SourceLine& s : sources) {
        const auto points = quarnel::geometry::ParsePointList(s.place);
        if (points.count() != 1)
            continue; // the pipeline is buried: the program draws its route
        const double x = points.xs[0], y = points.ys[0];
        if (s.category == "球形罐") {
            p.setBrush(QColor(245, 245, 245));
            for (int k = 0; k < 2; ++k)
                p.drawEllipse(pixel(x - 15 + 30 * k, y), 12.4 / 2 / metresPerPixel * 1.6, 12.4 / 2 / metresPerPixel * 1.6);
        } else if (s.category == "柱形罐") {
            p.setBrush(QColor(200, 200, 190));
            p.drawRect(rectOf(x - 40, y - 37.5, x + 40, y + 37.5)); // the bund, 6000 m²
            p.setBrush(QColor(245, 245, 245));
            for (int k = 0; k < 4; ++k)
                p.drawEllipse(pixel(x - 18 + 36 * (k % 2), y - 18 + 36 * (k / 2)), 10.5 / metresPerPixel, 10.5 / metresPerPixel);
        } else if (s.category == "卧罐") {
            p.setBrush(QColor(245, 245, 245));
            for (int k = 0; k < 2; ++k)
                p.drawRoundedRect(rectOf(x - 12, y - 8 + 10 * k, x + 12, y - 3 + 10 * k), 2, 2);
        } else if (s.category == "压力钢瓶" || s.category == "锅炉") {
            p.setBrush(QColor(190, 180, 170));
            p.drawRect(rectOf(x - 20, y - 12, x + 20, y + 12));
            if (s.category == "锅炉") {
                p.setBrush(QColor(120, 120, 120));
                p.drawEllipse(pixel(x + 26, y), 3, 3); // the chimney
            }
        } else if (s.category == "爆炸品箱包") {
            p.setBrush(QColor(170, 160, 120));
            p.drawEllipse(pixel(x, y), 30 / metresPerPixel, 30 / metresPerPixel); // the earth mound
            p.setBrush(QColor(200, 190, 170));
            p.drawRect(rectOf(x - 12, y - 8, x + 12, y + 8));
        } else {
            // a process unit: pipe rack with columns and vessels
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(rectOf(x - 50, y - 6, x + 50, y + 6));
            p.setBrush(QColor(245, 245, 245));
            for (int k = 0; k < 4; ++k)
                p.drawEllipse(pixel(x - 36 + 24 * k, y + 20), 2.5, 2.5);
        }
    }

    // north arrow
    {
        const QPointF tip(pictureWidth - 50, pictureHeight - 105); // south of the river, clear of the magazine
        QPolygonF arrow;
        arrow << tip << tip + QPointF(-14, 42) << tip + QPointF(0, 32) << tip + QPointF(14, 42);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::black);
        p.drawPolygon(arrow);
        QFont font(QStringLiteral("WenQuanYi Zen Hei"));
        font.setPixelSize(18);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(tip.x() - 20, tip.y() + 44, 40, 24), Qt::AlignCenter, QStringLiteral("N"));
    }

    // scale bar: 0 - 500 - 1000 m, the check of the picture's calibration
    {
        const QPointF origin(30, pictureHeight - 30);
        const double k = 1 / metresPerPixel;
        p.setPen(QPen(Qt::black, 1));
        for (int i = 0; i < 4; ++i) {
            p.setBrush(i % 2 == 0 ? Qt::black : Qt::white);
            p.drawRect(QRectF(origin.x() + i * 250 * k, origin.y() - 8, 250 * k, 8));
        }
        QFont font(QStringLiteral("WenQuanYi Zen Hei"));
        font.setPixelSize(13);
        p.setFont(font);
        p.drawText(QPointF(origin.x() - 4, origin.y() - 12), QStringLiteral("0"));
        p.drawText(QPointF(origin.x() + 500 * k - 10, origin.y() - 12), QStringLiteral("500"));
        p.drawText(QPointF(origin.x() + 1000 * k - 14, origin.y() - 12), QStringLiteral("1000 m"));
    }

    // title
    {
        QFont font(QStringLiteral("WenQuanYi Zen Hei"));
        font.setPixelSize(22);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(40, 40, 40));
        // top middle, clear of the scale box the program draws at the top left
        p.drawText(QPointF(760, 36), QStringLiteral("临江化工园区（示例区域，虚构）"));
    }
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPG", 90))
        throw std::runtime_error("cannot encode the map picture " + file.string());
    quarnel::writeFileReplacing(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void runScript(Database& db, const fs::path& script)
{
    Database::Transaction tx(db);
    db.executeScript(readFile(script));
    tx.commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::cerr << "usage: quarnel_examplebuild <program folder> <project folder name> <hazard-sources.tsv> "
                     "<script.sql>...\n";
        return 2;
    }
    // the picture's text needs fonts, not a screen
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    const fs::path programFolder = argv[1];
    const fs::path output = programFolder / fs::u8path(argv[2]);
    // hidden: the analyst cannot name a project so (a project named "示例化工园区.partial" is
    // the analyst's and never touched)
    const fs::path partial = programFolder / ("." + output.filename().string() + ".partial");
    std::error_code ec;
    bool made = false;
    try {
        std::string problem;
        const auto settings = quarnel::readDeploymentSettings(quarnel::settingsFile(programFolder), &problem);
        if (!settings)
            throw std::runtime_error(problem);
        if (fs::exists(fs::symlink_status(partial, ec))) {
            // a killed build's, or anything else of that name: kept, only out of the way
            const fs::path aside = moveAside(partial);
            std::cerr << "quarnel_examplebuild: " << partial.string() << " was there; kept as " << aside.string()
                      << "\n";
        }
        if (!fs::create_directory(partial))
            throw std::runtime_error("the build folder " + partial.string() + " was taken meanwhile");
        made = true;
        quarnel::copyFileReplacing(programFolder / schema::projectTemplateFile, partial / schema::projectDatabaseFile,
                                   quarnel::SourceLink::Follow);
        const auto sources = readSources(argv[3]);
        {
            auto projectDb = Database::open(partial / schema::projectDatabaseFile, settings->databasePassword);
            auto systemDb = Database::open(programFolder / schema::systemDatabaseFile, settings->databasePassword);
            for (int i = 4; i < argc; ++i)
                runScript(projectDb, argv[i]);
            saveSources(projectDb, systemDb, sources);
            const std::string pictureName =
                projectDb.scalar(std::string("SELECT ") + schema::Map::picture + " FROM " + schema::Map::table)
                    .toText();
            const double scale =
                projectDb.scalar(std::string("SELECT ") + schema::Map::scale + " FROM " + schema::Map::table)
                    .toDouble();
            if (std::abs(scale - twipsPerPixel / metresPerPixel) > 1e-9)
                throw std::runtime_error("the map record's scale does not match the picture drawn");
            drawMap(partial / fs::u8path(pictureName), projectDb, sources);
        }
        keepWorkedExample(output);
        fs::rename(partial, output);
        made = false;
        const std::optional<std::string> stamp = folderStamp(output);
        if (!stamp)
            throw std::runtime_error("the example just built cannot be listed");
        quarnel::writeFileReplacing(stampFile(output), *stamp);
    } catch (const std::exception& e) {
        std::cerr << "quarnel_examplebuild: " << output.string() << " not built: " << e.what() << "\n";
        if (made)
            fs::remove_all(partial, ec); // this run's own, not yet renamed
        return 1;
    }
    return 0;
}
