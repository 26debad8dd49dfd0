#pragma once
// The substance form: the one window onto the substance catalogue. It lists the
// catalogue, searches it by one identification column, shows the properties of the
// selected substance, lets the analyst correct them, and hands a picked substance to
// the hazard-source panel. Modeless; it keeps its recordset open while it is open.

#include "platform/db/recordset.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace quarnel {
class Dialogs;
namespace db {
class Database;
}
}

namespace basedata {

//! Where a picked substance goes: the substance-number field and the substance-name
//! label of the hazard-source panel.
class SubstancePickTarget {
public:
    virtual ~SubstancePickTarget() = default;
    virtual void substancePicked(const QString& number, const QString& chineseName) = 0;
};

class Formwhp : public QWidget {
public:
    //! Rows the grid lists at most below its header.
    static constexpr int kMaxListedRows = 50;

    //! Builds the form's controls; nothing is read before Form_Load.
    Formwhp(quarnel::Dialogs& dialogs, quarnel::db::Database& systemDb,
            std::shared_ptr<SubstancePickTarget> target, QWidget* parent = nullptr);
    ~Formwhp() override;

    //! The substance to show first; 0 or less: none. Read once, by Form_Load.
    int preselectSubstanceNo = -1;

    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void Cmdfind_Click();
    void Grid1_SelChange();
    void Grid1_MouseUp(Qt::MouseButton button, double x, double y);
    void Lblxuanqu_Click();
    void Cmdedit_Click();
    void cmdCancel_Click();

    //! The form's recordset on the catalogue (the whole table, or the last search's rows).
    const quarnel::db::Recordset& substanceRs() const { return substanceRs_; }

    // controls (objectName = member name; arrays `Name(i)`)
    QGroupBox* Framefind = nullptr;
    QComboBox* Combo1 = nullptr;
    QListWidget* List1 = nullptr;
    QLineEdit* Textkey = nullptr;
    QPushButton* Cmdfind = nullptr;
    QTableWidget* Grid1 = nullptr;
    QLabel* Lbltishi = nullptr;
    QGroupBox* Framewh = nullptr;
    std::vector<QLineEdit*> Textwz; //!< bound to the column named by each box's "tag" property
    std::vector<QLabel*> Lblwz;     //!< caption of Textwz(k) for k ≤ 13; then those of boxes 15 and 16
    QPushButton* Cmdedit = nullptr;
    QPushButton* cmdCancel = nullptr;
    QFrame* Pictxuan = nullptr;
    QLabel* Lblxuanqu = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    //! Writes the recordset's rows from the current one into the grid, at most 50.
    //! Returns the number of rows listed.
    int listSubstances();
    //! Makes (row, column) the grid's current cell without raising the selection procedure.
    void setCurrentCell(int row, int column);
    void showProperties();
    void setEditing(bool editing);
    //! The caption of the label beside property box `box`.
    QString captionOfBox(int box) const;

    quarnel::Dialogs& dialogs_;
    quarnel::db::Database& systemDb_;
    std::shared_ptr<SubstancePickTarget> target_;
    quarnel::db::Recordset substanceRs_;
    bool recordsetOpen_ = false;
    bool settingCell_ = false;
    bool unloaded_ = false;
};

}  // namespace basedata
