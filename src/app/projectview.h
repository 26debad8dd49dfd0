#pragma once
// What loading a project puts into the main window, read from the project database into
// plain values before any control is touched: contour levels, F-N criteria, the weather
// grids, the map record with its picture, the enterprise and population-area lists and
// the layers. Reading writes nothing: the writes that loading owes the project (the bare
// picture name of an old picture path with the copy of its file, a map scale of 0 written
// as 10) are gathered in MapView::repairs and made by commitLoadWrites once the whole load
// has been read successfully.

#include "platform/db/database.h"

#include <QByteArray>
#include <QImage>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quarnel {

//! A project that cannot be loaded: a table, field or first row is missing, or a value
//! cannot go into its control. The message names the table and column and says what is
//! wrong, in the analyst's words (shown after "数据库打开失败！").
class ProjectLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

//! One contour level of the individual-risk panel.
struct ContourLevelView {
    int selected = 0;            //!< Chkfx(i): the level's 线选, 0 when Null
    std::string mantissaLabel;   //!< Lblqian(i): "1*10"
    std::string exponentLabel;   //!< Lblhou(i): "-5"
    int exponent = 0;            //!< HS1(i), -10 ... -1
    int mantissa = 0;            //!< HS2(i), 1 ... 9
    std::uint32_t colour = 0;    //!< Piccolor(i), 0x00BBGGRR
};

//! The F-N criteria of the societal-risk panel.
struct CriteriaView {
    int risk1 = 0, risk2 = 0;     //!< VSFE(0), VSFE(1), 1 ... 100
    int people1 = 0, people2 = 0; //!< HSfRen(0) 1 ... 4, HSfRen(1) 3 ... 7
    std::string frequency1Label;  //!< LblfE(1): 1E-5 × 风险1, "0.00E+"
    std::string frequency2Label;  //!< LblfE(2): 1E-3 × 风险2, "0.00E+"
    std::string people1Label;     //!< LblfRen(1): 10^人数1
    std::string people2Label;     //!< LblfRen(2): 10^人数2
};

//! One row of the weather grids (grid row = index + 1).
struct WeatherRowView {
    std::string speed;                    //!< gdqx column 1
    std::string frequency;                //!< gdqx column 2, percent "0.000"
    std::optional<std::string> stability; //!< GDdqwd column 1, rows 1-6 only
};

//! What loading owes the map record and the project folder, written only after a load
//! that succeeded (commitLoadWrites).
struct MapRecordRepairs {
    //! The bare file name that replaces a stored path in 地图名, when the migration of the
    //! older version's picture has been accepted (storedpicturename.h).
    std::optional<std::string> pictureName;
    //! An older version's picture file, to be copied into the project folder as pictureName
    //! (a free name); empty when the folder holds the picture already.
    std::filesystem::path copyFrom;
    //! The bytes read from copyFrom and checked, copied as they are (the file is not read again).
    QByteArray pictureBytes;
    //! The picture those bytes hold.
    QImage picture;
    //! bili is 0 or Null: 10 is written.
    bool scaleOfTen = false;
};

struct MapView {
    bool hasRow = false;          //!< without a 地图 row nothing of the map changes
    std::string pictureName;      //!< mapImagePath: the bare file name, "" without a picture
    std::filesystem::path picturePath;
    QImage picture;               //!< null without a (readable) picture
    float imageScale = 0;         //!< twips per metre at zoom 1
    // The weather boxes show this project's weather, also where it stores none (a Null value,
    // or no 地图 row): what another project showed before would be computed with and saved
    // as this one's. A Null leaves its box empty, which the steps and the save refuse.
    int terrain = -1;              //!< Combo4 index 0 ... 4; −1 for none: the box shows "周边地形"
    std::string meanWindSpeed;     //!< Textpjfs; empty for a Null 平均风速
    std::string meanTemperature;   //!< Textpjwd; empty for a Null 平均气温 (the steps refuse it)
    std::string offsetAngle = "0"; //!< Txtjiaodu
    MapRecordRepairs repairs;
    bool hasPicture() const { return !picture.isNull(); }
};

struct ListItemView {
    std::string text;
    int id = 0;
};

struct LayerView {
    int shown = 0;             //!< CheckTC(i): 1 drawn, 0 not
    std::uint32_t colour = 0;  //!< PicTC(i)
};

struct ProjectView {
    std::array<ContourLevelView, 5> contourLevels;
    CriteriaView criteria;
    std::vector<WeatherRowView> weatherRows; //!< at most 17
    //! After a full wind rose (17 rows) the calm speed cell shows "1" whatever is stored.
    bool calmSpeedShownAsOne = false;
    MapView map;
    //! Listqy with enterpriseIds: a header item (id 0), then one item per enterprise.
    std::vector<ListItemView> enterprises;
    //! Listren with populationAreaIds, no header.
    std::vector<ListItemView> populationAreas;
    std::vector<LayerView> layers; //!< at most 3, in table order
};

//! Reads the window's contents from an open project database whose folder is
//! `projectFolder`; writes nothing. Throws ProjectLoadError or db::DbError.
ProjectView readProjectView(db::Database& projectDb, const std::filesystem::path& projectFolder);

// The stages, for tests and for the window's own refreshes.
std::array<ContourLevelView, 5> readContourLevels(db::Database& projectDb);
CriteriaView readCriteria(db::Database& projectDb);
std::vector<WeatherRowView> readWeatherRows(db::Database& projectDb, bool& calmSpeedShownAsOne);
MapView readMapRecord(db::Database& projectDb, const std::filesystem::path& projectFolder);
std::vector<ListItemView> readEnterpriseList(db::Database& projectDb);
std::vector<ListItemView> readPopulationAreaList(db::Database& projectDb);
std::vector<LayerView> readLayers(db::Database& projectDb);

} // namespace quarnel
