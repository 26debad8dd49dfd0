#include "app/formtest.h"

#include "app/controlfactory.h"
#include "app/frmabout.h"
#include "app/helpwindow.h"
#include "app/projectloader.h"
#include "emergency/questionnairewindow.h"
#include "map/maptooltable.h"
#include "platform/commandguard.h"
#include "platform/core/twips.h"
#include "platform/dialogs.h"
#include "platform/disabledtext.h"
#include "platform/hintlabel.h"
#include "platform/listselection.h"
#include "platform/longrun.h"
#include "platform/picturebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QShortcut>

namespace quarnel {

namespace {

//! The designed width of the hint label Lbltishi [twips], up to the stop button.
constexpr double hintLabelDesignWidth = 5800;
//! The top of the hint label [twips]: its first line is the bar's second row; the label reaches
//! down to the bar's bottom, so that a long hint goes on in the third row.
constexpr double hintLabelTop = 480;
//! The pointer read-out's row in the top bar [twips] and its gap to the bar's right edge.
constexpr double readoutTop = 840;
constexpr double readoutHeight = 270;
constexpr double readoutRightGap = 200;

//! Room for the widest read-out of the pointer (a position, a segment length) [twips].
double readoutWidth(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int widest = std::max(metrics.horizontalAdvance(QStringLiteral("x=-000000.00m  y=-000000.00m")),
                                metrics.horizontalAdvance(QStringLiteral("当前线段实际长度=000000.00m")));
    return pixelsToTwips(widest + 4);
}

//! The pointer read-out at the right end of the bar's third row, for a bar `barWidth` wide.
void placeReadout(QLabel& readout, double barWidth)
{
    const double width = readoutWidth(readout.font());
    setTwipsGeometry(&readout, {barWidth - readoutRightGap - width, readoutTop, width, readoutHeight});
}

//! The banner of the top bar (1048 × 71 pixels): the program's title on a blue
//! ground, continued in its last colour so that a wide bar does not repeat it.
QPixmap bannerPicture()
{
    QPixmap banner(4096, 75);
    QPainter p(&banner);
    const QColor end(0x9c, 0xc0, 0xe8);
    p.fillRect(banner.rect(), end);
    QLinearGradient ground(0, 0, 1048, 0);
    ground.setColorAt(0, QColor(0x10, 0x3a, 0x78));
    ground.setColorAt(1, end);
    p.fillRect(QRect(0, 0, 1048, 75), ground);
    QFont title(QStringLiteral("WenQuanYi Zen Hei"));
    title.setPixelSize(22);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(16, 8, 340, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("区域重大危险源"));
    title.setPixelSize(15);
    title.setBold(false);
    p.setFont(title);
    p.drawText(QRect(16, 40, 340, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("定量风险评价与管理系统"));
    return banner;
}

} // namespace

QString Formtest::windowCaption()
{
    return QStringLiteral("Quarnel 区域重大危险源定量风险评价与管理系统");
}

Formtest::Formtest(Dialogs& dialogs, QString programFolder, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), programFolder_(std::move(programFolder))
{
    setObjectName(QStringLiteral("Formtest"));
    setWindowTitle(windowCaption());
    buildFrame();
    buildMenus();
    buildMapControls();
    buildAppPanels();
    buildBaseDataPanels();
    buildHazardPanels();
    buildCalcPanels();
    buildRiskPanels();
    buildMapPanels();
    buildMapTools();
    wireFrame();
    // the property pane lies over the map picture
    Pictshuxing->raise();
    longRuns_ = std::make_unique<LongRunControl>(CMDBREAK, [this](bool on) { EnableMainCommands(on); });
}

Formtest::~Formtest() = default;

bool Formtest::runActive() const { return longRuns_->runActive(); }
bool Formtest::breakRequested() const { return longRuns_->breakRequested(); }

namespace {

//! The project line: "当前项目：" and the folder (kept whole in the label's tooltip). The
//! folder is shown whole where the top bar has room, up to its right edge, or up to the
//! progress bars while they show; where it does not fit it is elided in its middle.
void fitProjectCaption(QLabel& label, const QWidget& progressBar)
{
    const QString folder = label.toolTip();
    if (folder.isEmpty())
        return;
    const QWidget& bar = *label.parentWidget();
    const int end = progressBar.isHidden() ? bar.width() - twipsToWholePixels(120) : progressBar.x();
    const int free = std::max(0, end - label.x());
    label.resize(free, label.height());
    const QString prefix = QString::fromUtf8(currentProjectPrefix);
    const QFontMetrics metrics(label.font());
    const int room = std::max(0, free - metrics.horizontalAdvance(prefix));
    label.setText(prefix + metrics.elidedText(folder, Qt::ElideMiddle, room));
}

//! Fits the project line again when the progress bars come and go.
class ProjectCaptionFitter : public QObject {
public:
    ProjectCaptionFitter(QLabel& label, QWidget& progressBar) : QObject(&label), label_(label), progressBar_(progressBar)
    {
        progressBar.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            fitProjectCaption(label_, progressBar_);
        return false;
    }

private:
    QLabel& label_;
    QWidget& progressBar_;
};

} // namespace

// The frame as designed: top bar, left pane with its splitter strip, map frame
// with the property pane, two scroll bars.
void Formtest::buildFrame()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    // the panes show records in view mode with disabled controls: their text must stay readable
    useReadableDisabledText(*client);

    Pictbar = makeControl<PictureBox>(client, QStringLiteral("Pictbar"), {0, 0, 15780, 1125});
    {
        QPalette p = Pictbar->palette();
        p.setBrush(QPalette::Window, QBrush(bannerPicture()));
        Pictbar->setPalette(p);
    }
    CMDBREAK = makeButton(Pictbar, QStringLiteral("CMDBREAK"), QStringLiteral("中断"), {11280, 600, 1095, 375});
    CMDBREAK->setEnabled(false);
    CMDBREAK->setVisible(false); // shown only while a long run can be stopped
    Progress1 = makeControl<QProgressBar>(Pictbar, QStringLiteral("Progress1"), {9120, 0, 4935, 255});
    Progress2 = makeControl<QProgressBar>(Pictbar, QStringLiteral("Progress2"), {9120, 240, 4935, 255});
    for (QProgressBar* bar : {Progress1, Progress2}) {
        bar->setTextVisible(false);
        bar->setValue(0);
        bar->setVisible(false); // shown only while a calculation step runs
    }
    // The labels size themselves to their captions in the design; here the hint gets the bar's
    // second and third rows, where a long one wraps, and the pointer read-out sits at the right
    // end of the third row, where the hint's second line leaves room for it.
    auto* hint = makeControl<HintLabel>(Pictbar, QStringLiteral("Lbltishi"),
                                        {5400, hintLabelTop, hintLabelDesignWidth, 1125 - hintLabelTop});
    hint->setText(QStringLiteral("提示"));
    Lbltishi = hint;
    Lbltishi->setVisible(false);
    Lblxmname = makeLabel(Pictbar, QStringLiteral("Lblxmname"), QStringLiteral("项目名称"), {5400, 120, 3700, 300});
    Lblnddhy = makeLabel(Pictbar, QStringLiteral("Lblnddhy"), QStringLiteral(" "), {5400, readoutTop, 5800, readoutHeight});
    Lblnddhy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeReadout(*Lblnddhy, 15780);
    Lblnddhy->setVisible(false);
    for (QLabel* label : {Lbltishi, Lblxmname, Lblnddhy}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(p);
    }
    new ProjectCaptionFitter(*Lblxmname, *Progress1);
    // the hint label reaches across the bar (see layoutPanes): the stop button stays above it,
    // and the hint's text flows around it and the other controls in its rows
    CMDBREAK->raise();
    hint->flowAround({Lblnddhy, CMDBREAK, Progress1, Progress2});

    Pictleft = makeControl<PictureBox>(client, QStringLiteral("Pictleft"), {0, 840, 3855, 9615});
    Pictleft->setVisible(false);
    Pictright = makeControl<PictureBox>(Pictleft, QStringLiteral("Pictright"), {3720, -120, 135, 7815});
    Pictright->setBackColor(QColor(0xab, 0xab, 0xab)); // the application workspace colour
    Pictright->setCursor(Qt::SplitHCursor);

    Pickuang = makeControl<PictureBox>(client, QStringLiteral("Pickuang"), {360, 840, 15015, 9615});
    Pickuang->setBackColor(Qt::white);
    Pictshuxing = makeControl<PictureBox>(Pickuang, QStringLiteral("Pictshuxing"), {3360, 1800, 12015, 7455});
    Pictshuxing->setBackColor(QColor(0xa6, 0xca, 0xf0));
    Pictshuxing->setVisible(false);

    HS = makeControl<QScrollBar>(client, QStringLiteral("HS"), {0, 10320, 15015, 255}, Qt::Horizontal);
    VS = makeControl<QScrollBar>(client, QStringLiteral("VS"), {15000, 840, 255, 9615}, Qt::Vertical);
}

void Formtest::wireFrame()
{
    connect(Pictright, &PictureBox::mousePressed, this, &Formtest::Pictright_MouseDown);
    connect(Pictright, &PictureBox::mouseReleased, this, &Formtest::Pictright_MouseUp);
    // the press, not the click: the request registers while a run keeps the loop busy
    connect(CMDBREAK, &QPushButton::pressed, this, &Formtest::CMDBREAK_MouseDown);
    connect(HS, &QScrollBar::valueChanged, this, &Formtest::HS_Change);
    connect(VS, &QScrollBar::valueChanged, this, &Formtest::VS_Change);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::ApplicationShortcut);
    connect(help, &QShortcut::activated, this, &Formtest::showHelp);
}

// ---------------------------------------------------------------- start-up

bool runReportingFailure(Dialogs& dialogs, const std::function<bool()>& step)
{
    bool ok = false;
    try {
        ok = step();
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok)
        dialogs.inform(QStringLiteral("主数据库voxmdbsy打开失败！"));
    return ok;
}

std::function<void()> Formtest::command(void (Formtest::*handler)())
{
    return [this, handler] { runCommand([this, handler] { (this->*handler)(); }); };
}

std::function<void()> Formtest::command(std::function<void()> handler)
{
    return [this, handler = std::move(handler)] { runCommand(handler); };
}

bool Formtest::runCommand(const std::function<void()>& handler)
{
    const bool eventsEnabled = controlEventsEnabled;
    if (quarnel::runCommand(dialogs_, handler))
        return true;
    // a handler that switched the control events off for its own changes did not get
    // to switch them on again
    controlEventsEnabled = eventsEnabled;
    return false;
}

std::function<void(const std::function<void()>&)> Formtest::choiceGuard()
{
    return [this](const std::function<void()>& handler) { runCommand(handler); };
}

void Formtest::runGuarded(bool (Formtest::*step)())
{
    runReportingFailure(dialogs_, [this, step] { return (this->*step)(); });
}

bool Formtest::Form_Load()
{
    // 1. start values of the map and the CAD export
    regionalMapShown = true;
    mapOriginX = 0;
    mapOriginY = 0;
    pickCalibratesScale = true;
    cadOffsetX = 63965.58f;
    cadOffsetY = 192963.29f;
    // 2. fixed items of the other panels' lists
    Cmbkuan->clear();
    for (const char* width : {"1", "2", "3", "4"})
        Cmbkuan->addItem(QString::fromUtf8(width));
    Cmbkuan->setCurrentIndex(2);
    Chkhg[0]->setEnabled(true);
    // the three preset lists hold their item with nothing selected
    Cmbwd->addItem(QStringLiteral("常温"));
    clearSelection(Cmbwd);
    CmbYL->addItem(QStringLiteral("常压"));
    clearSelection(CmbYL);
    Cmbqy->addItem(QStringLiteral("整个区域的危险源"));
    clearSelection(Cmbqy);
    // 3.
    cadExportArmed = false;
    projectOpen = false;
    controlEventsEnabled = false;
    // 4. the help file
    helpFile = QDir(programFolder_).filePath(QStringLiteral("help/index.html"));
    // A program file's fault is said beneath the start's message: what the message names (the
    // library, the system database) may itself be sound.
    const auto endStart = [this](const QString& message, const std::string& fileProblem) {
        dialogs_.inform(fileProblem.empty() ? message
                                            : message + QLatin1Char('\n') + QString::fromStdString(fileProblem));
        return false;
    };
    // 5. the model objects; without them there is nothing to compute
    std::string registryProblem;
    if (!createModelObjects(registryProblem))
        return endStart(QStringLiteral("动态链接voxfxDLL库打开失败！"), registryProblem);
    // 6.
    Lblxmname->setText(QStringLiteral("请新建或打开项目！"));
    // 7. the system database
    std::string settingsProblem;
    if (!openSystemDatabase(settingsProblem))
        return endStart(QStringLiteral("主数据库voxmdbsy打开失败！"), settingsProblem);
    // 8. to 11.: a failing operation is reported and start-up goes on
    runGuarded(&Formtest::upgradeSubstanceTable);
    hideScaleBar();
    EnableMainCommands(false);
    Lblnddhy->setVisible(false);
    runGuarded(&Formtest::listPopulationAreaTypes);
    runGuarded(&Formtest::placePanelsAndFillFixedLists);
    return true;
}

// ---------------------------------------------------------------- layout

void Formtest::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void Formtest::Form_Resize()
{
    const QRect outer = frameGeometry();
    layoutPanes(pixelsToTwips(outer.width()), pixelsToTwips(outer.height()));
}

void Formtest::layoutPanes(double windowWidth, double windowHeight)
{
    // 1. height part, only for a window taller than 3000
    if (windowHeight > 3000) {
        setTwipsTop(Pickuang, twipsTop(Pictbar) + twipsHeight(Pictbar));
        setTwipsTop(Pictleft, twipsTop(Pickuang));
        HS->setVisible(true);
        setTwipsTop(HS, windowHeight - twipsHeight(HS) - 1100);
        setTwipsHeight(Pickuang, twipsTop(HS) - twipsTop(Pickuang));
        setTwipsTop(VS, twipsTop(Pickuang) + 10);
        setTwipsHeight(VS, twipsTop(HS) - twipsTop(VS));
    }
    // 2. the left pane, always
    if (Pictleft->isHidden()) {
        setTwipsLeft(Pickuang, 0);
    } else {
        setTwipsLeft(Pictright, twipsWidth(Pictleft) - twipsWidth(Pictright));
        setTwipsHeight(Pictleft, twipsHeight(HS) + twipsHeight(Pickuang) + 50);
        setTwipsHeight(Pictright, twipsHeight(Pictleft) + 100);
        setTwipsLeft(Pickuang, twipsLeft(Pictleft) + twipsWidth(Pictleft));
    }
    // 3. width part, only for a window wider than 6000
    if (windowWidth > 6000) {
        setTwipsWidth(Pictbar, windowWidth);
        fitProjectCaption(*Lblxmname, *Progress1);
        // a hint over the map (a zone that covers the whole map and where it was cut) may be
        // longer than the label's designed width: it gets the bar's width
        setTwipsWidth(Lbltishi, std::max(hintLabelDesignWidth, windowWidth - twipsLeft(Lbltishi) - 200));
        placeReadout(*Lblnddhy, windowWidth);
        setTwipsLeft(VS, windowWidth - twipsWidth(VS) - 100);
        setTwipsWidth(Pickuang, twipsLeft(VS) - twipsLeft(Pickuang));
        setTwipsLeft(HS, twipsLeft(Pickuang));
        setTwipsWidth(HS, twipsLeft(VS) - twipsLeft(HS));
    }
}

void Formtest::Pictright_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, double x, double)
{
    splitterDownX = static_cast<float>(x);
}

void Formtest::Pictright_MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, double x, double)
{
    // The strip stays between the window's left edge and the vertical scroll bar:
    // beyond them the pane or the map frame would get a negative width.
    const double minimumLeft = 0;
    const double maximumLeft = std::max(minimumLeft, twipsLeft(VS) - twipsLeft(Pictleft) - 90);
    double stripLeft = twipsLeft(Pictright) + (x - splitterDownX);
    stripLeft = std::clamp(stripLeft, minimumLeft, maximumLeft);
    setTwipsLeft(Pictright, stripLeft);
    setTwipsWidth(Pictleft, stripLeft + 90);
    setTwipsLeft(Pickuang, twipsWidth(Pictleft));
    setTwipsLeft(HS, twipsLeft(Pickuang));
    setTwipsWidth(Pickuang, twipsLeft(VS) - twipsLeft(Pickuang));
    setTwipsWidth(HS, twipsLeft(VS) - twipsLeft(HS));
    if (stripLeft > 2800) {
        setTwipsWidth(Framewxyname, stripLeft - twipsLeft(Framewxyname));
        setTwipsWidth(Listwxy, twipsWidth(Framewxyname) - twipsLeft(Listwxy) - 40);
        setTwipsWidth(Listqy, twipsWidth(Listwxy));
        setTwipsWidth(Framerenname, twipsWidth(Framewxyname));
        setTwipsWidth(Listren, twipsWidth(Listwxy));
    }
}

// ---------------------------------------------------------------- stop, close, help

void Formtest::showProjectCaption(const QString& folder)
{
    Lblxmname->setToolTip(folder);
    fitProjectCaption(*Lblxmname, *Progress1);
}

void Formtest::CMDBREAK_MouseDown()
{
    longRuns_->requestBreak();
}

void Formtest::Form_Unload(int& cancel)
{
    if (runActive()) {
        cancel = 1;
        dialogs_.inform(QStringLiteral("系统正在计算不能关闭，请先中断或结束计算模块！"));
        return;
    }
    if (!mayDiscardRecordEdits()) {
        cancel = 1;
        return;
    }
    try {
        closeDatabases();
    } catch (...) {
        // closing goes on whatever the databases say
    }
    // the questionnaire goes without asking, like the window's other forms
    emergency::unloadQuestionnaire(*this);
    // the other windows, the most recently created first
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget* w = *it;
        if (w == this || w->isAncestorOf(this))
            continue;
        w->close();
    }
}

void Formtest::closeEvent(QCloseEvent* event)
{
    int cancel = 0;
    Form_Unload(cancel);
    if (cancel != 0)
        event->ignore();
    else
        event->accept();
}

void Formtest::mnu_exit_Click()
{
    if (runActive()) {
        dialogs_.inform(QStringLiteral("系统正在计算不能关闭，请先中断或结束计算模块！"));
        return;
    }
    close();
}

void Formtest::mnu_hlphlp_Click()
{
    showHelp();
}

void Formtest::showHelp()
{
    if (!helpWindow_)
        helpWindow_ = new HelpWindow(this);
    helpWindow_->showPage(helpFile.isEmpty() ? QDir(programFolder_).filePath(QStringLiteral("help/index.html"))
                                             : helpFile);
}

HelpWindow* Formtest::helpWindow() const { return helpWindow_; }
FrmAbout* Formtest::frmAbout() const { return frmAbout_; }

void Formtest::loadAboutBox()
{
    if (!frmAbout_)
        frmAbout_ = new FrmAbout(this);
}

void Formtest::mnu_about_Click()
{
    loadAboutBox();
    frmAbout_->show();
    frmAbout_->raise();
}

} // namespace quarnel
