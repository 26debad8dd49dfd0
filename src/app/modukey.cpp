#include "app/modukey.h"

#include "app/formtest.h"
#include "app/singleinstance.h"
#include "platform/core/twips.h"
#include "platform/qtdialogs.h"

#include <QApplication>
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

void placeOverScreen(Formtest& window, const QScreen& screen)
{
    const QRect area = screen.geometry();
    const int height = area.height() - twipsToWholePixels(100);
    // Outer size: what the frame adds around the client area is known once shown.
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    const int extraWidth = outer.width() - inner.width();
    const int extraHeight = outer.height() - inner.height();
    window.resize(area.width() - extraWidth, height - extraHeight);
    window.move(area.topLeft());
}

int Main(const QString& programFolder)
{
    QtDialogs dialogs;
    SingleInstanceLock lock;
    if (!refuseSecondCopy(lock, dialogs))
        return 0;

    Formtest window(dialogs, programFolder);
    dialogs.setParentWindow(&window);
    if (!window.Form_Load())
        return 1;
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    placeOverScreen(window, *screen);
    window.show();
    // the window manager adds its frame only now: fit the outer size once more
    QTimer::singleShot(0, &window, [&window, screen] { placeOverScreen(window, *screen); });
    window.loadAboutBox();
    return QApplication::exec();
}

} // namespace quarnel
