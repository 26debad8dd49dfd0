#include "calc/runcontrol.h"

#include "platform/core/utf8text.h"

namespace quarnel::calc {

bool RunControl::appendDotAndYield(std::size_t limit, std::size_t keep)
{
    setStatusText(cutStatusText(statusText() + ".", limit, keep));
    yieldNow();
    return stopRequested();
}

void SilentRunControl::yieldNow()
{
    ++yields_;
    if (stopAfter_ > 0 && yields_ >= stopAfter_)
        stop_ = true;
}

} // namespace quarnel::calc
