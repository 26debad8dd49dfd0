#pragma once
// One running copy per user: a lock file in the user's runtime folder, held
// for the life of the program. A lock left by a copy that died is taken over.

#include <QLockFile>
#include <QString>
#include <memory>

namespace quarnel {

class SingleInstanceLock {
public:
    //! `lockPath` empty: "Quarnel.lock" in the user's runtime folder.
    explicit SingleInstanceLock(QString lockPath = {});
    //! True when this copy is now the running one; false when another copy holds the lock.
    bool acquire();
    bool held() const;
    const QString& path() const { return path_; }

    static QString defaultLockPath();

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace quarnel
