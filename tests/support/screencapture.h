#pragma once
// For the screenshot tests run under Xvfb: let the window finish drawing, then capture the
// whole screen with imagemagick's `import`.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QThread>

namespace quarnel::test {

//! Handles events for `milliseconds`, so that queued paints and layouts are done.
inline void settleEvents(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

//! Settles, then writes the screen to `file`; true when `import` succeeded.
inline bool captureScreen(const QString& file, int settleMilliseconds = 1500)
{
    settleEvents(settleMilliseconds);
    return QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}) == 0;
}

} // namespace quarnel::test
