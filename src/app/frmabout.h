#pragma once
// The about box: a picture filling the dialog with an OK button on it.

#include <QDialog>

class QPushButton;

namespace quarnel {

class PictureBox;

class FrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit FrmAbout(QWidget* parent = nullptr);
    void cmdaboutOK_Click();

    PictureBox* picIcon = nullptr;
    QPushButton* cmdaboutOK = nullptr;
};

} // namespace quarnel
