#include "app/singleinstance.h"

#include <QDir>
#include <QStandardPaths>

namespace quarnel {

SingleInstanceLock::SingleInstanceLock(QString lockPath)
    : path_(lockPath.isEmpty() ? defaultLockPath() : std::move(lockPath))
{
}

QString SingleInstanceLock::defaultLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("Quarnel.lock"));
}

bool SingleInstanceLock::acquire()
{
    if (held())
        return true;
    lock_ = std::make_unique<QLockFile>(path_);
    // a copy that is still starting has the lock already; only a dead owner's lock is stale
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return true;
    lock_.reset();
    return false;
}

bool SingleInstanceLock::held() const
{
    return lock_ && lock_->isLocked();
}

} // namespace quarnel
