#pragma once
// The ten hazard-source categories: their list texts, stored texts and the panel
// layout each one gets. One table drives the captions, the visible rows, the
// containment block, the component boxes and the fixed substances.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace hazards {

enum class Category {
    VerticalTank = 0,   // 柱形罐
    Sphere = 1,         // 球形罐
    HorizontalTank = 2, // 卧罐
    Explosives = 3,     // 爆炸品箱包
    Pipeline = 4,       // 长压力管道
    Boiler = 5,         // 锅炉
    Cylinder = 6,       // 压力钢瓶
    ContinuousUnit = 7, // 连续进料工艺装置
    BatchUnit = 8,      // 间歇进料工艺装置
    PressureVessel = 9, // 压力容器
};

inline constexpr int categoryCount = 10;
inline constexpr int textBoxCount = 10;  // Textwxy(0..9)
inline constexpr int componentCount = 11; // Chkbj(0..10)

//! Substance numbers with a fixed meaning.
inline constexpr int ammoniaNumber = 1535;
inline constexpr int waterSteamNumber = 4050;
inline constexpr int inertGasNumber = 4053;

//! How a category treats the component boxes.
enum class ComponentRule {
    TankBoxes,     //!< 0, 1 and 4 free; the others unchecked and locked; box 4 "罐体本身"
    NoneChecked,   //!< frame hidden, every box unchecked (packaged explosives)
    PipeOnly,      //!< frame hidden, every box locked, only box 0 checked
    VesselOnly,    //!< frame hidden, every box unchecked, then box 4 checked
    UnitBoxes,     //!< all free except box 4: unchecked, locked, "装置本身"
};

struct CategoryLayout {
    const char* itemText;   //!< the item of Combwxy
    const char* storedText; //!< what 危险源类别 holds
    //! Textwxy(i) with its label shown.
    std::array<bool, textBoxCount> rowShown;
    //! Caption of Lblfushu(i); nullptr keeps the caption the box has (rows 2, 3, 6, 9, and
    //! rows whose caption the category does not set).
    std::array<const char*, textBoxCount> caption;
    bool containmentShown; //!< Cmbrqtype and its label
    ComponentRule components;
    bool findEnabled;             //!< Cmdfind
    int fixedSubstance;           //!< 0 = the analyst picks one
    const char* fixedSubstanceName;
    bool pointSource;             //!< false: a route (the pipeline)
};

//! The layout of category k (0..9).
const CategoryLayout& categoryLayout(Category k);
inline const CategoryLayout& categoryLayout(int k) { return categoryLayout(static_cast<Category>(k)); }

//! The category whose list text is `itemText`; a text that equals no item is laid out as
//! 压力钢瓶 (the fall-through of the layout), so callers that need "no match" use this.
std::optional<Category> categoryOfItem(std::string_view itemText);

//! The list item of a stored 危险源类别 text: the stored text itself, or the full item
//! that starts with it literally ("连续进料" -> "连续进料工艺装置"). A text with
//! pattern characters ("[", "*", "?") is compared literally. The empty text (and a Null
//! read as text) starts no item: it stays empty, which categoryOfItem finds no category for.
std::string itemOfStoredCategory(std::string_view stored);

//! What 危险源类别 stores for a list text: the two process units keep their first four
//! characters, every other text is stored as shown.
std::string storedCategoryText(std::string_view itemText);

//! `MediumState`, 介质状态, as every step reads it: by its first character, "0" a liquid and "1" a
//! gas (the list's "0液态" and "1气态"); any other text, and a Null read as "", is neither (the
//! "2固态" the panel stores for packaged explosives).
enum class Medium { Liquid, Gas, Neither };
Medium storedMedium(std::string_view medium);
//! The 介质状态 the panel shows and stores for packaged explosives, which are no list item.
inline constexpr const char* solidMediumState = "2固态";

//! Whether a stored 介质状态 `medium` is one the panel saves for a source of stored 危险源类别
//! `category`, which the steps compute as such: neither a liquid nor a gas on packaged explosives
//! (only their exposure rows are computed, which read no medium), a liquid or a gas on every other
//! category. False for a category none of the list's.
bool mediumFitsCategory(std::string_view category, std::string_view medium);

//! Whether category k lets component box `box` (Chkbj index 0..10) be checked: the boxes
//! its layout leaves free or checks itself (ComponentRule).
bool componentAllowed(Category k, int box);

//! The caption component box `box` carries in category k's layout (box 4 is "罐体本身" on
//! a tank and "装置本身" on a process unit).
std::string componentCaption(Category k, int box);

//! The start captions of Lblfushu(0..9).
const std::array<const char*, textBoxCount>& startCaptions();

//! Captions of the component boxes Chkbj(0..10) (box 4 as designed).
const std::array<const char*, componentCount>& componentCaptions();

} // namespace hazards
