#pragma once
// The emergency-capability questionnaire: the five capabilities with their groups and
// completion boxes; a chosen group's leaves are scored in a grid and saved.

#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace quarnel {
class Dialogs;
struct FormtestState;
}

namespace quarnel::emergency {

class FormYJNL : public QWidget {
    Q_OBJECT

public:
    //! The project database is taken from `state` at each operation.
    FormYJNL(Dialogs& dialogs, FormtestState& state, QWidget* parent = nullptr);

    void Form_Load();
    //! A click on group label `index` of capability column `capability` (1 to 5).
    void LblC_Click(int capability, int index);
    void GridYJ_Click();
    void Cmbyj_Click();
    void CMDsave_Click();
    void LblC_MouseMove(int capability, int index);
    void Form_MouseMove();
    //! Closes the form without asking, whatever it holds (a project load, the main
    //! window's unload); unsaved scores are dropped.
    void unload();
    //! The form has been closed and awaits its deletion.
    bool unloaded() const { return unloaded_; }

    //! Group labels per capability column: LblC[0] is the array LblC1, … LblC[4] LblC5.
    std::vector<std::vector<QLabel*>> LblC;
    std::vector<QLabel*> LblZB1;
    std::vector<QCheckBox*> ChckNL;
    QGroupBox* FrameNL = nullptr;
    QTableWidget* GridYJ = nullptr;
    QPushButton* CMDsave = nullptr;
    QComboBox* Cmbyj = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void setLabelColour(QLabel* label, const QColor& colour);

    Dialogs& dialogs_;
    FormtestState& state_;
    bool unloading_ = false;
    bool unloaded_ = false;
};

}  // namespace quarnel::emergency
