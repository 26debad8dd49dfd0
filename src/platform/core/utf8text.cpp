#include "platform/core/utf8text.h"

namespace quarnel {

namespace {

bool startsCharacter(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

} // namespace

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        if (startsCharacter(c))
            ++count;
    return count;
}

std::string firstCharacters(std::string_view text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (startsCharacter(text[i])) {
            if (seen == count)
                return std::string(text.substr(0, i));
            ++seen;
        }
    }
    return std::string(text);
}

std::string cutStatusText(std::string text, std::size_t limit, std::size_t keep)
{
    if (characterCount(text) > limit)
        return firstCharacters(text, keep);
    return text;
}

} // namespace quarnel
