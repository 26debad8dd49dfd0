#include "basedata/keywordsearch.h"

#include "platform/core/numtext.h"

namespace basedata {

bool keywordPatternWellFormed(std::string_view key)
{
    std::size_t at = 0;
    while ((at = key.find('[', at)) != std::string_view::npos) {
        const std::size_t close = key.find(']', at + 1);
        if (close == std::string_view::npos) {
            return false;
        }
        at = close + 1;
    }
    return true;
}

int findKeywordItem(const std::vector<std::string>& items, int first, std::string_view key)
{
    if (!keywordPatternWellFormed(key)) {
        return -1;
    }
    const std::string pattern = "*" + std::string(key) + "*";
    for (std::size_t i = first < 0 ? 0 : static_cast<std::size_t>(first); i < items.size(); ++i) {
        if (quarnel::numtext::like(items[i], pattern)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace basedata
