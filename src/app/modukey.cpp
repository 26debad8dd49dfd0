#include "app/modukey.h"

#include "app/formtest.h"
#include "app/singleinstance.h"
#include "app/systemdatabase.h"
#include "platform/qtdialogs.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QTimer>

namespace quarnel {

bool refuseSecondCopy(SingleInstanceLock& lock, Dialogs& dialogs)
{
    if (lock.acquire())
        return true;
    dialogs.message(QStringLiteral("Quarnel") + QStringLiteral("在运行中, 不允许再次调用!"),
                    QStringLiteral("Quarnel"), MessageButtons::Ok);
    return false;
}

void announceSystemDatabaseRebuild(Dialogs& dialogs, const QString& programFolder)
{
    if (const std::optional<std::string> notice = takeRebuildNotice(programFolder.toStdString()))
        dialogs.inform(QString::fromStdString(*notice));
}

bool loadMainWindow(Formtest& window, Dialogs& dialogs, const QString& programFolder)
{
    if (window.Form_Load())
        return true;
    // a rebuild that stopped with no system database in place says where the old one is kept
    announceSystemDatabaseRebuild(dialogs, programFolder);
    return false;
}

QRect clientAreaOverScreen(const QRect& available, const QMargins& frame)
{
    return available.marginsRemoved(frame);
}

namespace {

//! What the frame (title bar, borders) adds around the window's client area, as known now.
QMargins frameMargins(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

//! The window manager adds its frame some time after the window is shown: the window is
//! fitted again whenever the frame it reports has changed, for the first seconds.
class FitWhileDecorated : public QObject {
public:
    FitWhileDecorated(Formtest& window, const QScreen& screen) : QObject(&window), window_(window), screen_(screen)
    {
        window.installEventFilter(this);
        QTimer::singleShot(3000, this, &QObject::deleteLater);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto type = event->type();
        if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) &&
            frameMargins(window_) != fitted_) {
            fitted_ = frameMargins(window_);
            placeOverScreen(window_, screen_);
        }
        return false;
    }

private:
    Formtest& window_;
    const QScreen& screen_;
    QMargins fitted_;
};

} // namespace

void placeOverScreen(Formtest& window, const QScreen& screen)
{
    // the whole frame, title bar included, inside the screen less its panels
    const QRect client = clientAreaOverScreen(screen.availableGeometry(), frameMargins(window));
    window.resize(client.size());
    window.move(screen.availableGeometry().topLeft()); // the frame's top left corner
}

void keepOverScreen(Formtest& window, const QScreen& screen)
{
    placeOverScreen(window, screen);
    new FitWhileDecorated(window, screen);
}

int Main(const QString& programFolder)
{
    QtDialogs dialogs;
    SingleInstanceLock lock;
    if (!refuseSecondCopy(lock, dialogs))
        return 0;

    Formtest window(dialogs, programFolder);
    dialogs.setParentWindow(&window);
    if (!loadMainWindow(window, dialogs, programFolder))
        return 1;
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    keepOverScreen(window, *screen);
    window.show();
    window.loadAboutBox();
    announceSystemDatabaseRebuild(dialogs, programFolder);
    return QApplication::exec();
}

} // namespace quarnel
