// The two-point pick on the map, with what a completed pick is for: measuring a distance
// and calibrating the regional map's scale, or the two stages of registering an enterprise
// layout drawing; and opening a registered drawing in place of the regional map. The
// arithmetic and the stored rows are plain code (scalecalibration.h, layoutregistration.h).
#include "app/controlfactory.h"
#include "app/formtest.h"

#include "map/layoutregistration.h"
#include "map/mappicture.h"
#include "map/maptransform.h"
#include "map/pictureimport.h"
#include "map/scalecalibration.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <array>
#include <cmath>
#include <filesystem>

namespace quarnel {

namespace {

const QString pickFirstPointHint = QStringLiteral("提示：请用鼠标在图上确定线段起始点。");
const QString pickSecondPointHint = QStringLiteral("提示：请用鼠标在图上确定第二点， [ESC]重新选取第一点。");
const QString pickAgainHint = QStringLiteral("提示：请用鼠标在图上确定第一点。");
const QString inputError = QStringLiteral("输入错误！");
const QString pointsCoincideMessage = QStringLiteral("所选的两点重合，无法量出长度，请重新在图上选取两个不同的点！");

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

std::filesystem::path toPath(const QString& text) { return std::filesystem::path(QFile::encodeName(text).toStdString()); }

float segmentLength(const MapOverlayLine* line)
{
    const float dx = line->x1() - line->x2();
    const float dy = line->y1() - line->y2();
    return std::sqrt(dx * dx + dy * dy);
}

//! The first point of the pick is taken: the measuring line is shown and blue.
bool firstPointTaken(const MapOverlayLine* line)
{
    return line->isVisible() && line->color() == QColor(Qt::blue);
}

} // namespace

// ---------------------------------------------------------------- panels

void Formtest::buildCalibrationPanels()
{
    makeCaption(Frcd, QStringLiteral("长度"), {120, 120, 1200, 270});
    makeCaption(Frcd, QStringLiteral("实际长度（米）"), {120, 480, 1800, 270});
    txtchangdu = makeTextBox(Frcd, QStringLiteral("txtchangdu"), {120, 800, 1500, 330});
    txtchangdu->setText(QStringLiteral("Text2"));
    yuanchangdu = makeLabel(Frcd, QStringLiteral("yuanchangdu"), QStringLiteral("Label34"), {1750, 830, 1200, 270});
    Cmdgaibili = makeButton(Frcd, QStringLiteral("Cmdgaibili"), QStringLiteral("确定修改"), {3000, 380, 1100, 360});
    Cmdbugaibili = makeButton(Frcd, QStringLiteral("Cmdbugaibili"), QStringLiteral("关闭"), {3000, 900, 1100, 360});
    connect(Cmdgaibili, &QPushButton::clicked, this, command(&Formtest::Cmdgaibili_Click));
    connect(Cmdbugaibili, &QPushButton::clicked, this, command(&Formtest::Cmdbugaibili_Click));

    const char* pointCaptions[2] = {"第一点  相对坐标X(m)：", "第二点  相对坐标X(m)："};
    for (int i = 0; i < 2; ++i) {
        const double top = 400 + i * 600;
        makeCaption(FrameZB, QString::fromUtf8(pointCaptions[i]), {120, top + 30, 2100, 270});
        TxTx.push_back(makeTextBox(FrameZB, arrayName("TxTx", i), {2200, top, 900, 330}));
        makeCaption(FrameZB, QStringLiteral("Y(m)："), {3140, top + 30, 660, 270});
        TxTy.push_back(makeTextBox(FrameZB, arrayName("TxTy", i), {3800, top, 900, 330}));
    }
    CmdZBok = makeButton(FrameZB, QStringLiteral("CmdZBok"), QStringLiteral("确定"), {900, 1750, 1100, 360});
    CmdZBno = makeButton(FrameZB, QStringLiteral("CmdZBno"), QStringLiteral("重选两点"), {2700, 1750, 1100, 360});
    connect(CmdZBok, &QPushButton::clicked, this, command(&Formtest::CmdZBok_Click));
    connect(CmdZBno, &QPushButton::clicked, this, command(&Formtest::CmdZBno_Click));
}

// ---------------------------------------------------------------- mode

void Formtest::clearMapMode()
{
    mapMode.clear();
    // a registration is only ever continued by its own pick and panel: whatever else
    // ends the mode abandons it, and the next pick measures again
    pickCalibratesScale = true;
}

void Formtest::mnu_mapbili_Click()
{
    clearMapMode();
    Pictleft->setVisible(false);
    currentStateEditing = true;
    Form_Resize();
    CloseAllPanels();
    Pic1->setCursor(Qt::CrossCursor);
    mapMode = QStringLiteral("bili");
    Lbltishi->setVisible(true);
    Lbltishi->setText(pickFirstPointHint);
}

// ---------------------------------------------------------------- the pick

void Formtest::twoPointPickPress(float x, float y)
{
    if (!firstPointTaken(Linejuli)) {
        Linejuli->setPoints(x, y, x + 100, y + 100);
        Linejuli->show();
        Linejuli->setColor(Qt::blue);
        Lbltishi->setVisible(true);
        Lbltishi->setText(pickSecondPointHint);
        return;
    }
    // the segment ends where the pointer was last moved, not at this press
    const PicturePoint first{Linejuli->x1(), Linejuli->y1()};
    const PicturePoint second{Linejuli->x2(), Linejuli->y2()};

    if (!pickCalibratesScale && regionalMapShown) {
        // registration, stage 1: the two reference points on the regional map
        const float height = Pic1->heightTwips();
        const WorldPoint ref0 = regionalMapWorldPoint(first, height, mapScale);
        const WorldPoint ref1 = regionalMapWorldPoint(second, height, mapScale);
        layoutRefX[0] = ref0.x;
        layoutRefY[0] = ref0.y;
        layoutRefX[1] = ref1.x;
        layoutRefY[1] = ref1.y;
        regionalMapShown = false;
        Linejuli->hide();
        if (LoadMapImage()) {
            Lbltishi->setText(QString());
            dialogs().inform(QStringLiteral("点击确定后，用鼠标选取两个点，与上一步确定的两个参考点按顺序一一对应！"));
            Lbltishi->setVisible(true);
            Lbltishi->setText(pickAgainHint);
        } else {
            Lbltishi->setText(QString());
            clearMapMode();
            regionalMapShown = true;
        }
        return;
    }
    if (!pickCalibratesScale) {
        // registration, stage 2: the same two points on the drawing
        for (int i = 0; i < 2; ++i) {
            TxTx[i]->setText(fromUtf8(numtext::singleText(layoutRefX[i])));
            TxTy[i]->setText(fromUtf8(numtext::singleText(layoutRefY[i])));
        }
        FrameZB->setVisible(true);
        sizePropertyPaneAround(FrameZB);
        Pictshuxing->setVisible(true);
        Lbltishi->setVisible(true);
        Lbltishi->setText(QStringLiteral("请点击确定或取消。"));
        mapMode.clear(); // the registration goes on in the panel
        return;
    }

    // measuring
    const float length = segmentLength(Linejuli);
    // two clicks on one spot (with or without the pointer moved in between) measure nothing,
    // and no length typed for them could give a scale: the pick starts again
    if (length == 0 || (x == first.x && y == first.y)) {
        dialogs().inform(pointsCoincideMessage);
        twoPointPickEscape();
        return;
    }
    // without a scale the length cannot be converted: the panel shows none
    const QString metres =
        mapScale > 0 ? fromUtf8(numtext::format(length / mapScale, "0.00")) : QString();
    txtchangdu->setText(metres);
    yuanchangdu->setText(metres);
    Frcd->setVisible(true);
    sizePropertyPaneAround(Frcd);
    Pictshuxing->setVisible(true);
    if (regionalMapShown) {
        Cmdgaibili->setVisible(true);
        clearMapMode();
        Lbltishi->setText(QString());
        Pic1->setCursor(Qt::ArrowCursor);
    } else {
        // on a layout drawing it only measures, again and again from the same first point
        Cmdgaibili->setVisible(false);
    }
}

void Formtest::twoPointPickMove(float x, float y)
{
    if (firstPointTaken(Linejuli)) {
        Linejuli->setEnd(x, y);
        if (mapScale > 0) {
            const float dx = x - Linejuli->x1();
            const float dy = y - Linejuli->y1();
            Lblnddhy->setText(QStringLiteral("两点间实际距离=") +
                              fromUtf8(numtext::format(std::sqrt(dx * dx + dy * dy) / mapScale, "0.000")) +
                              QStringLiteral("m"));
        }
        return;
    }
    showPointerPosition(x, y);
}

void Formtest::twoPointPickEscape()
{
    Linejuli->hide();
    Lbltishi->setVisible(true);
    Lbltishi->setText(pickAgainHint);
}

// ---------------------------------------------------------------- scale calibration

void Formtest::Cmdgaibili_Click()
{
    const CalibrationDecision decision =
        decideCalibration(txtchangdu->text().toStdString(), yuanchangdu->text().toStdString(),
                          segmentLength(Linejuli), mapZoom, imageScale);
    switch (decision.check) {
    case CalibrationCheck::NotANumber:
        dialogs().inform(inputError);
        return;
    case CalibrationCheck::ScaleTooSmall:
        dialogs().inform(QStringLiteral("输入的长度值太大，导致地图比例超出系统允许的范围，请重新输入！"));
        return;
    case CalibrationCheck::Unchanged:
        break;
    case CalibrationCheck::Rescale:
        try {
            if (projectDb == nullptr)
                throw std::runtime_error("no project");
            rescaleProjectGeometry(*projectDb, decision.factor, decision.newScale);
        } catch (const std::exception&) {
            // nothing was written: the scale and every position stay as they were
            dialogs().inform(inputError);
            return;
        }
        imageScale = decision.newScale;
        RefreshMapView();
        [[fallthrough]];
    case CalibrationCheck::WithinTolerance:
        clearMapMode();
        Lbltishi->setText(QString());
        break;
    }
    Frcd->setVisible(false);
    Linejuli->hide();
    Pictshuxing->setVisible(false);
}

void Formtest::Cmdbugaibili_Click()
{
    Lbltishi->setText(QString());
    Linejuli->hide();
    Frcd->setVisible(false);
    Pictshuxing->setVisible(false);
    clearMapMode();
    Pic1->setCursor(Qt::ArrowCursor);
}

// ---------------------------------------------------------------- layout drawings

void Formtest::openOrRegisterLayoutDrawing()
{
    if (!regionalMapShown || projectDb == nullptr)
        return;
    const int row = Listqy->currentRow();
    if (row < 1 || row >= static_cast<int>(enterpriseIds.size()))
        return;
    const int enterpriseId = enterpriseIds[static_cast<std::size_t>(row)];

    std::optional<LayoutDrawingToOpen> drawingToOpen;
    try {
        drawingToOpen = layoutDrawingToOpen(*projectDb, toPath(projectFolder), enterpriseId);
        if (!drawingToOpen)
            return;
    } catch (const std::exception& failure) {
        dialogs().inform(fromUtf8(db::reasonText(failure)));
        return;
    }
    const StoredLayout* layout = &drawingToOpen->layout;
    const QString fileName = fromUtf8(drawingToOpen->fileName);
    mapImagePath.clear();

    if (!drawingToOpen->copyFailure.empty())
        dialogs().inform(fromUtf8(drawingToOpen->copyFailure));
    if (fileName.isEmpty()) {
        // no drawing yet, or its file is gone: register one
        mapOriginX = 0;
        mapOriginY = 0;
        // a measuring line left on the map would make the first press a second point
        Linejuli->setColor(Qt::red);
        Linejuli->hide();
        dialogs().inform(QStringLiteral("点击确定后，用鼠标选取两个参考点，以备下一步与企业内部布局图的两点来对应！"));
        mapMode = QStringLiteral("bili");
        Lbltishi->setVisible(true);
        Lbltishi->setText(pickFirstPointHint);
        pickCalibratesScale = false;
        Pic1->setCursor(Qt::CrossCursor);
        return;
    }

    QImage drawing;
    const QString path = projectFolder + QLatin1Char('/') + fileName;
    if (PictureImport::readPictureFile(path, drawing) != PictureImport::Problem::None) {
        dialogs().inform(QStringLiteral("图片加载错误！"));
        return;
    }
    regionalMapShown = false;
    Pictditu->removePicture();
    Pictditu->setSizeTwips(twipsWidth(this) / 2, twipsHeight(this) / 2);
    if (!Pictditu->setPicture(drawing)) {
        dialogs().inform(QStringLiteral("地图图片太大，系统内存不够，请将地图图片实际尺寸减小再试！"));
        CMDbuju->setText(QStringLiteral("调出整个区域地图"));
        showRegionalMap();
        CMDbuju->setText(QStringLiteral("打开企业内布局图"));
        return;
    }
    mapImagePath = fileName;
    mapZoom = 1;
    // a registration whose fields are empty shows the drawing unregistered
    imageScale = layout->scale.value_or(0);
    mapOriginX = layout->left.value_or(0);
    mapOriginY = layout->bottom.value_or(0);
    RefreshMapView();
    if (!layout->boundary.empty()) {
        LineDK[0]->setColor(PicTC[0]->backColor());
        LineDK[0]->setBorderWidth(3);
        try {
            DrawSelectedBoundary(0, layout->boundary);
        } catch (const std::exception&) {
            // an unreadable boundary is not outlined; the drawing stays shown
        }
    }
}

void Formtest::CmdZBno_Click()
{
    FrameZB->setVisible(false);
    Linejuli->hide();
    Pictshuxing->setVisible(false);
    mapMode = QStringLiteral("bili");
    Lbltishi->setVisible(true);
    Lbltishi->setText(pickFirstPointHint);
}

void Formtest::CmdZBok_Click()
{
    const std::array<std::string, 4> texts = {TxTx[0]->text().toStdString(), TxTy[0]->text().toStdString(),
                                              TxTx[1]->text().toStdString(), TxTy[1]->text().toStdString()};
    const RegistrationResult result =
        computeLayoutRegistration(texts, {Linejuli->x1(), Linejuli->y1()}, {Linejuli->x2(), Linejuli->y2()},
                                  Pic1->heightTwips(), mapZoom);
    if (result.problem != RegistrationProblem::None) {
        dialogs().inform(fromUtf8(registrationMessage(result.problem)));
        return;
    }
    const int row = Listqy->currentRow();
    try {
        if (projectDb == nullptr || row < 1 || row >= static_cast<int>(enterpriseIds.size()))
            throw std::runtime_error("no enterprise is selected");
        storeLayoutRegistration(*projectDb, enterpriseIds[static_cast<std::size_t>(row)],
                                mapImagePath.toStdString(), result.placement);
    } catch (const std::exception& failure) {
        // nothing stored: the panel stays open
        dialogs().inform(fromUtf8(db::reasonText(failure)));
        return;
    }
    imageScale = result.placement.imageScale;
    mapOriginX = result.placement.originX;
    mapOriginY = result.placement.originY;
    clearMapMode();
    FrameZB->setVisible(false);
    Linejuli->hide();
    Pictshuxing->setVisible(false);
    CMDbuju->setText(QStringLiteral("打开企业内布局图"));
    mapZoom = 1;
    Lbltishi->setVisible(false);
    unsetCursor();
    RefreshMapView();
}

} // namespace quarnel
