// The map's part of the main window: the map picture and the controls over it, the zoom
// panel and the scroll bars, and loading a new map picture.
#include "app/controlfactory.h"
#include "app/formtest.h"

#include "map/mappicture.h"
#include "map/mapviewrules.h"
#include "map/pictureimport.h"
#include "map/regionalmaprecord.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace quarnel {

namespace {

const QString pictureLoadError = QStringLiteral("图片加载错误！");
const QString pictureTooLarge =
    QStringLiteral("地图图片太大，系统内存不够，请将地图图片实际尺寸减小再试！");
// Besides being a caption, this string marks state: CMDbuju_Click compares the button's text with
// it to choose showRegionalMap over the layout-drawing path, so mnu_mapinput_Click sets it before
// calling the click.
const QString regionalMapCaption = QStringLiteral("调出整个区域地图");

// The path goes through QFile::encodeName, so std::filesystem receives it in the local 8-bit
// file-name encoding rather than as UTF-16 text.
std::filesystem::path toFsPath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

//! The enterprise selected in the list whose drawing is being registered; 0 without one.
int selectedEnterpriseId(const Formtest& w)
{
    const int row = w.Listqy->currentRow();
    // Row 0, no selection (-1) and rows past the id list all give 0. For example, with five ids,
    // row 3 returns enterpriseIds[3].
    return row >= 1 && row < static_cast<int>(w.enterpriseIds.size()) ? w.enterpriseIds[static_cast<std::size_t>(row)] : 0;
}

// The caller keeps the returned pointer. The line belongs to the picture that created it.
MapOverlayLine* makeLine(MapPicture* picture, const QString& name, QColor colour, int width)
{
    MapOverlayLine* line = picture->addLine(name);
    line->setColor(colour);
    line->setBorderWidth(width);
    return line;
}

} // namespace

// ---------------------------------------------------------------- controls

void Formtest::buildMapControls()
{
    Pic1 = new MapPicture(Pickuang);
    Pic1->setObjectName(QStringLiteral("Pic1"));
    Pic1->setBackColor(Qt::white);
    Pic1->moveTwips(3840, 0);
    Pic1->setSizeTwips(13215, 7575);
    // the property pane lies in the same frame and must stay above the picture
    Pic1->lower();
    // Pictditu is never shown. It holds the loaded picture at full size, and its auto-size makes
    // its twips size follow that picture. fitZoom and RefreshMapView read this size to build Pic1.
    Pictditu = new MapPicture(centralWidget());
    Pictditu->setObjectName(QStringLiteral("Pictditu"));
    Pictditu->setAutoSize(true);
    Pictditu->setSizeTwips(600, 600);
    Pictditu->setVisible(false);

    // overlay controls, in their design order: the scale bar first
    Line3.push_back(makeLine(Pic1, arrayName("Line3", 0), Qt::blue, 2));
    // RefreshMapView treats Line3[0] as the horizontal scale bar and Line3[2] and Line3[1] as its
    // left and right ticks.
    Line3.push_back(makeLine(Pic1, arrayName("Line3", 1), Qt::black, 1));
    Line3.push_back(makeLine(Pic1, arrayName("Line3", 2), Qt::black, 1));
    Lblbili = Pic1->addLabel(QStringLiteral("Lblbili"));
    // LineDK[0] is the model line. prepareMapMarkers and DrawSelectedBoundary copy its colour and
    // width onto every later LineDK element.
    LineDK.push_back(makeLine(Pic1, arrayName("LineDK", 0), Qt::blue, 2));
    LineGD.push_back(makeLine(Pic1, arrayName("LineGD", 0), Qt::red, 2));
    Linebd = makeLine(Pic1, QStringLiteral("Linebd"), Qt::blue, 2);
    Linejuli = makeLine(Pic1, QStringLiteral("Linejuli"), Qt::red, 2);
    // drawMapLayers takes half of this shape's width as the radius of each hazard-source circle.
    Shapewxy = Pic1->addShape(QStringLiteral("Shapewxy"), MapOverlayShape::Kind::Circle);
    Shapewxy->setBorderColor(Qt::red);
    Shapewxy->setFillColor(Qt::red);
    Shapebdwxy = Pic1->addShape(QStringLiteral("Shapebdwxy"), MapOverlayShape::Kind::Circle);
    Shapebdwxy->setBorderColor(Qt::yellow);
    Shapebdwxy->setFillColor(Qt::red);
}

void Formtest::buildMapPanels()
{
    Framemapsf = makeFrame(Pictshuxing, "Framemapsf", {}, {40, 40, 4300, 2000});
    Framemapsf->setVisible(false);
    makeCaption(Framemapsf, QStringLiteral("地图缩放选择"), {240, 200, 3000, 300});
    Optsf.push_back(makeControl<QRadioButton>(Framemapsf, arrayName("Optsf", 0), {240, 600, 2000, 300},
                                              QStringLiteral("全屏显示")));
    Optsf.push_back(makeControl<QRadioButton>(Framemapsf, arrayName("Optsf", 1), {240, 960, 2000, 300},
                                              QStringLiteral("指定比例缩放")));
    makeCaption(Framemapsf, QStringLiteral("缩放倍数："), {2300, 960, 1100, 300});
    Textsfbl = makeTextBox(Framemapsf, QStringLiteral("Textsfbl"), {3400, 930, 700, 330});
    // The text is set before the textChanged connection below, so the starting "1" does not check
    // Optsf[1].
    Textsfbl->setText(QStringLiteral("1"));
    Cmdblok = makeButton(Framemapsf, QStringLiteral("Cmdblok"), QStringLiteral("确定"), {900, 1440, 1100, 360});
    Cmdblcancel = makeButton(Framemapsf, QStringLiteral("Cmdblcancel"), QStringLiteral("关闭"), {2300, 1440, 1100, 360});
    // Typing a factor checks the "specified zoom" option, so Cmdblok_Click then uses the typed
    // value instead of the fit.
    connect(Textsfbl, &QLineEdit::textChanged, this, &Formtest::Textsfbl_Change);
    connect(Cmdblok, &QPushButton::clicked, this, command(&Formtest::Cmdblok_Click));
    connect(Cmdblcancel, &QPushButton::clicked, this, command(&Formtest::Cmdblcancel_Click));
    // a click in the trough moves 50 steps, whatever the picture's size
    for (QScrollBar* bar : {HS, VS})
        bar->setPageStep(ScrollRange::largeStep);

    Frcd = makeFrame(Pictshuxing, "Frcd", {}, {40, 40, 4200, 1500});
    Frcd->setVisible(false);
    FrameZB = makeFrame(Pictshuxing, "FrameZB", QStringLiteral("布局图形对坐标输入"), {30, 30, 4800, 2400});
    FrameZB->setVisible(false);
    buildCalibrationPanels();

    wireLayerPanel();
}

void Formtest::hideScaleBar()
{
    Lblbili->hide();
    // All four scale-bar parts are hidden here. RefreshMapView shows them again at its start.
    Line3[0]->hide();
    Line3[2]->hide();
    Line3[1]->hide();
}

void Formtest::prepareMapMarkers()
{
    Shapebdwxy->hide();
    Linebd->hide();
    Shapewxy->hide();
    LineGD[0]->hide();
    LineDK[0]->hide();
    // This grows LineDK to nine elements, indices 0 to 8, each copying LineDK[0]'s colour, width
    // and style. With one element it adds LineDK1 to LineDK8. With nine or more it adds nothing,
    // so a repeated call creates no extras.
    for (int k = static_cast<int>(LineDK.size()); k <= 8; ++k) {
        MapOverlayLine* line = Pic1->addLine(arrayName("LineDK", k));
        line->setColor(LineDK[0]->color());
        line->setBorderWidth(LineDK[0]->borderWidth());
        line->setBorderStyle(LineDK[0]->borderStyle());
        line->hide();
        LineDK.push_back(line);
    }
    Linejuli->hide();
}

void Formtest::sizeMapMarkers()
{
    // Each marker keeps its top-left corner and becomes 100 by 100, which makes the hazard circles
    // drawn later 50 in radius.
    Shapebdwxy->setGeometry(Shapebdwxy->left(), Shapebdwxy->top(), 100, 100);
    Shapewxy->setGeometry(Shapewxy->left(), Shapewxy->top(), 100, 100);
}

void Formtest::hideMapMarkers()
{
    // The colour is put back to red so the next showing starts red, whatever colour was set since.
    Linejuli->setColor(Qt::red);
    Linejuli->hide();
    Shapebdwxy->hide();
    Linebd->hide();
    for (MapOverlayLine* line : LineDK)
        line->hide();
    Pic1->setCursor(Qt::ArrowCursor);
}

// ---------------------------------------------------------------- zoom and scrolling

void Formtest::HS_Change()
{
    // RefreshMapView sets both bars to 0 after each rebuild, so a new picture starts at the offset
    // for value 0.
    Pic1->setLeftTwips(pictureOffsetForScrollValue(HS->value()));
}

void Formtest::VS_Change()
{
    Pic1->setTopTwips(pictureOffsetForScrollValue(VS->value()));
}

void Formtest::Textsfbl_Change()
{
    Optsf[1]->setChecked(true);
}

void Formtest::mnu_masf_Click()
{
    clearMapMode();
    Pictleft->setVisible(false);
    currentStateEditing = true;
    Form_Resize();
    CloseAllPanels();
    // The pane is fitted around the zoom frame before either becomes visible.
    sizePropertyPaneAround(Framemapsf);
    Pictshuxing->setVisible(true);
    Framemapsf->setVisible(true);
}

void Formtest::Cmdblok_Click()
{
    // RefreshMapView restores mapScale on failure but not mapZoom, so the zoom is saved here to
    // put back.
    const float shownZoom = mapZoom;
    if (Optsf[0]->isChecked()) {
        // The fit compares the frame's size with the full-size picture. If no fit is found, a
        // message appears and the zoom stays as it is.
        const std::optional<float> fit =
            fitZoom(twipsWidth(Pickuang), twipsHeight(Pickuang), Pictditu->widthTwips(),
                    Pictditu->heightTwips());
        if (!fit) {
            dialogs().inform(QStringLiteral("缩放倍数输入错误！"));
            return;
        }
        mapZoom = *fit;
    } else {
        float typed = 0;
        // typed holds a usable value only in the Accepted case. The other two cases return and
        // leave mapZoom untouched.
        switch (checkTypedZoom(Textsfbl->text().toStdString(), typed)) {
        case ZoomCheck::NotANumber:
            dialogs().inform(QStringLiteral("缩放倍数输入错误！"));
            return;
        case ZoomCheck::OutOfRange:
            dialogs().inform(
                QStringLiteral("经验告诉我们：实用的缩放倍数应该在0.2至2.5之间！请重新输入。"));
            return;
        case ZoomCheck::Accepted:
            mapZoom = typed;
            break;
        }
    }
    // a zoom whose picture could not be built leaves the zoom that is shown
    if (!RefreshMapView())
        mapZoom = shownZoom;
}

void Formtest::Cmdblcancel_Click()
{
    // Closing leaves the zoom that was last applied.
    Framemapsf->setVisible(false);
    Pictshuxing->setVisible(false);
}

// ---------------------------------------------------------------- map picture

void Formtest::mnu_mapinput_Click()
{
    clearMapMode();
    Pictleft->setVisible(false);
    Form_Resize();
    currentStateEditing = true;
    CloseAllPanels();
    // a new map belongs to the whole region: a layout drawing on display gives way first,
    // as for the other region-wide commands
    if (!regionalMapShown) {
        CMDbuju->setText(regionalMapCaption);
        CMDbuju_Click();
    }
    // true asks recordRegionalMapPicture to clear the stored region corners.
    LoadMapImage(true);
}

bool Formtest::LoadMapImage(bool clearRegionCorners)
{
    const std::optional<QString> chosen = dialogs().openFileName(
        {}, projectFolder, QStringLiteral("*.bmp;*.jpg|*.bmp;*.jpg"), QString());
    // A cancelled dialog or an empty name returns false without a message.
    if (!chosen || chosen->isEmpty())
        return false;

    // a picture never takes the file of the regional map or of another enterprise's drawing
    const PictureOwner owner = regionalMapShown ? PictureOwner::map() : PictureOwner::drawingOf(selectedEnterpriseId(*this));
    QString name;
    try {
        // A missing database is thrown so that it reaches the same catch and message as a failed
        // naming.
        if (projectDb == nullptr)
            throw std::runtime_error("no project");
        // The stored name depends on the database, the chosen file's name, the project folder and
        // the owner worked out above.
        name = QString::fromStdString(importedPictureName(*projectDb, PictureImport::importFileName(*chosen).toStdString(),
                                                          toFsPath(projectFolder), owner));
    } catch (const std::exception&) {
        dialogs().inform(pictureLoadError);
        return false;
    }
    PictureImport import(*chosen, projectFolder, name);
    // Import problems other than TooLarge all show the general load error.
    if (!import.ok()) {
        dialogs().inform(import.problem() == PictureImport::Problem::TooLarge ? pictureTooLarge
                                                                               : pictureLoadError);
        return false;
    }

    // The tables and the file change together: the picture replaces an older one of its
    // name only when the rows are written, and the rows are kept only when it has.
    float regionalScale = imageScale;
    try {
        if (regionalMapShown) {
            regionalScale = recordRegionalMapPicture(*projectDb, import, clearRegionCorners);
        } else {
            if (!import.commit())
                throw std::runtime_error("copy failed");
            import.keep();
        }
    } catch (const std::exception&) {
        dialogs().inform(pictureLoadError);
        return false;
    }

    Pictditu->removePicture();
    // setPicture returning false is treated as a picture too large for memory.
    if (!Pictditu->setPicture(import.image())) {
        dialogs().inform(pictureTooLarge);
        return false;
    }
    mapImagePath = import.fileName();
    // A new picture always starts at zoom 1, that is, at natural size. The result of
    // RefreshMapView is not checked here.
    mapZoom = 1;
    if (regionalMapShown)
        imageScale = regionalScale;
    RefreshMapView();
    EnableMainCommands(true);
    // The project counts as open from the first picture loaded.
    projectOpen = true;
    return true;
}

void Formtest::CMDbuju_Click()
{
    if (CMDbuju->text() == regionalMapCaption) {
        showRegionalMap();
        return;
    }
    openOrRegisterLayoutDrawing();
}

void Formtest::showRegionalMap()
{
    // bringing the regional map back ends a registration that was not finished
    pickCalibratesScale = true;
    if (regionalMapShown)
        return;
    regionalMapShown = true;
    // The regional map is drawn with its origin at 0, 0.
    mapOriginX = 0;
    mapOriginY = 0;
    Pictditu->removePicture();
    // The holder takes the window's size first, so it keeps that size when no picture is found.
    Pictditu->setSizeTwips(twipsWidth(this), twipsHeight(this));

    QString path;
    try {
        // The reopen gives a file, which may be empty, and an optional scale. A scale is applied
        // even when no file is named.
        const RegionalMapReopen reopen = reopenRegionalMap(*projectDb, toFsPath(projectFolder), imageScale);
        if (!reopen.file.empty()) {
            path = QFile::decodeName(QByteArray::fromStdString(reopen.file.native()));
            QImage picture;
            // A named file that cannot be read leaves the holder empty, but path is still set, so
            // the view is still refreshed below.
            if (PictureImport::readPictureFile(path, picture) == PictureImport::Problem::None)
                Pictditu->setPicture(picture);
        }
        if (reopen.scale)
            imageScale = *reopen.scale;
    } catch (const std::exception& failure) {
        // A database failure is reported, and the code falls through to the prompt when no path
        // was found.
        dialogs().inform(QString::fromStdString(db::reasonText(failure)));
    }

    if (!path.isEmpty()) {
        mapZoom = 1;
        RefreshMapView();
        return;
    }
    // no picture named: the prompt in place of the map
    const double fontSize = Pic1->fontSize();
    const QColor colour = Pic1->foreColor();
    // The picture is cleared to the frame's width and its own current height before the prompt is
    // printed.
    Pic1->replacePicture(twipsWidth(Pickuang), Pic1->heightTwips(), QImage());
    Pic1->setFontSize(28);
    Pic1->setForeColor(Qt::black);
    Pic1->print(QStringLiteral("项目缺少地图图片，请点击[信息管理]->[地图管理]菜单"));
    Pic1->print(QStringLiteral(" ->[加载新的地图图片]！"));
    Pic1->setFontSize(fontSize);
    Pic1->setForeColor(colour);
}

std::pair<double, double> Formtest::mapSizeMetres() const
{
    // without a map picture the box shows the prompt to load one, whose size is no map's
    if (!Pic1 || !(mapScale > 0) || mapImagePath.isEmpty())
        return {0, 0};
    // mapScale is picture twips per metre. For example, 12000 by 9000 twips at a scale of 2 gives
    // 6000 by 4500 m. A NaN scale also fails the test above and gives 0, 0.
    return {Pic1->widthTwips() / mapScale, Pic1->heightTwips() / mapScale};
}

} // namespace quarnel
