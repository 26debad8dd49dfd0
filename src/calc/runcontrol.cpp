#include "calc/runcontrol.h"

#include "platform/db/database.h"

namespace quarnel::calc {

namespace {

//! Byte length of the first `count` UTF-8 characters of `text`.
std::size_t prefixBytes(const std::string& text, std::size_t count)
{
    std::size_t bytes = 0;
    std::size_t characters = 0;
    while (bytes < text.size() && characters < count) {
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
            ++bytes;
        ++characters;
    }
    return bytes;
}

std::size_t characterCount(const std::string& text)
{
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

} // namespace

bool RunControl::appendDotAndYield(std::size_t limit, std::size_t keep)
{
    std::string text = statusText() + ".";
    if (characterCount(text) > limit)
        text.resize(prefixBytes(text, keep));
    setStatusText(text);
    yieldNow();
    return stopRequested();
}

std::string stepFailureText(const std::exception& error)
{
    return "计算出错：" + db::reasonText(error);
}

void SilentRunControl::yieldNow()
{
    ++yields_;
    if (stopAfter_ > 0 && yields_ >= stopAfter_)
        stop_ = true;
}

} // namespace quarnel::calc
