#include "platform/commandguard.h"

#include "platform/db/database.h"
#include "platform/dialogs.h"

namespace quarnel {

QString failureReason(const std::exception& error)
{
    return QString::fromStdString(db::reasonText(error));
}

bool runCommand(Dialogs& dialogs, const std::function<void()>& command)
{
    QString reason;
    try {
        command();
        return true;
    } catch (const std::exception& error) {
        reason = failureReason(error);
    } catch (...) {
        reason = QStringLiteral("未知错误");
    }
    dialogs.inform(commandFailedPrefix + reason);
    return false;
}

} // namespace quarnel
