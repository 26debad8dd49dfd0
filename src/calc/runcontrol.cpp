/*
 * Holds the out-of-line members of the run controls: the dot-and-yield progress step, the failure
 * status text, and the silent control's counted yields.
 */
#include "calc/runcontrol.h"

#include "platform/core/utf8text.h"
#include "platform/db/database.h"

namespace quarnel::calc {

bool RunControl::appendDotAndYield(std::size_t limit, std::size_t keep)
{
    setStatusText(cutStatusText(statusText() + ".", limit, keep));
    yieldNow();
    return stopRequested();
}

std::string stepFailureText(const std::exception& error)
{
    return stepFailedPrefix + db::reasonText(error);
}

void SilentRunControl::yieldNow()
{
    ++yields_;
    // With stopAfter_ 3, the third yield and every later one report a stop.
    if (stopAfter_ > 0 && yields_ >= stopAfter_)
        stop_ = true;
}

} // namespace quarnel::calc
