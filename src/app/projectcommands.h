#pragma once
// The project commands of the file menu: New, Open and Save as. They choose or make a
// project folder and hand its database to the window's loader. The window is reached
// through ProjectCommandHost, so the commands can run without the whole window.

#include <filesystem>

namespace quarnel {

class Dialogs;

class ProjectCommandHost {
public:
    virtual ~ProjectCommandHost() = default;
    virtual Dialogs& dialogs() = 0;
    //! A calculation run is active (the stop button is enabled).
    virtual bool runActive() const = 0;
    //! Before the command goes on: a record panel in edit mode is given up only when the
    //! analyst agrees (and then discarded). False: the command does nothing.
    virtual bool mayDiscardRecordEdits() = 0;
    virtual std::filesystem::path programFolder() const = 0;
    //! A project is open, in this folder.
    virtual bool projectOpen() const = 0;
    virtual std::filesystem::path projectFolder() const = 0;
    //! Closes the open project's database before another project is loaded or copied.
    virtual void closeProjectDatabase() = 0;
    //! The regional map, origin 0, scale 0: the map view of a project not loaded yet.
    virtual void resetMapViewState() = 0;
    //! Loads the project of `projectDatabase` into the window. Reports its own failure
    //! and then brings the window back to the project loaded before, or to the
    //! no-project state. Returns whether `projectDatabase` was loaded.
    virtual bool loadProject(const std::filesystem::path& projectDatabase) = 0;
    //! Loads again the project whose database was closed for a command that failed.
    virtual void reloadPreviousProject() = 0;
    //! Save as and loading a new map picture become available.
    virtual void enableProjectFileCommands() = 0;
};

// Messages of the commands.
inline constexpr const char* runActiveMessage = "请先中断或结束计算模块！";
inline constexpr const char* badProjectNameMessage = "项目名称不符合要求！";
// After badProjectNameMessage, what is wrong with the typed name; the prompt is shown again.
inline constexpr const char* nameHasSeparatorReason =
    "项目名称就是项目文件夹的名称，不能含有“/”或“\\”。请重新输入项目名称。";
inline constexpr const char* nameIsHiddenReason =
    "以“.”开头的名称是隐藏的名称，留给程序自己的文件夹使用。请重新输入项目名称。";
inline constexpr const char* nameHasControlCharacterReason =
    "项目名称不能含有制表符、换行符等控制字符。请重新输入项目名称。";
inline constexpr const char* nameTooLongReason = "项目名称太长，不能作为文件夹的名称。请重新输入项目名称。";
inline constexpr const char* projectExistsSuffix = "已存在，请重新输入项目名称！";
inline constexpr const char* noProjectChosenMessage = "没有找到符合要求的项目！请重新选择。";
inline constexpr const char* saveAsCopyFailedMessage = "项目另存过程中复制文件失败！原因可能是您没有关闭相应的文件。";
//! After the folder's path: a folder of the name appeared while Save as copied; it is kept.
inline constexpr const char* saveAsFolderExistsSuffix = "已存在，项目没有另存！请重新另存并输入其他项目名称。";
//! New: the template voxdba.mdb of the program folder is missing, no plain file or unreadable.
inline constexpr const char* templateUnreadableMessage = "新建项目的模板voxdba.mdb无法读取，不能新建项目！";

//! New: asks for a name, makes the folder inside the program folder with a copy of the
//! template, and loads it.
void newProject(ProjectCommandHost& host);
//! Open: asks for a voxdball.mdb anywhere and loads it.
void openProject(ProjectCommandHost& host);
//! Save as: asks for a name, copies the open project's files into a hidden build folder
//! of the program folder, renames it to the name when the copy is complete, and loads the
//! copy. A failed copy leaves no folder of that name.
void saveProjectAs(ProjectCommandHost& host);

} // namespace quarnel
