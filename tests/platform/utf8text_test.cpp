// Texts counted in characters: the status line's cut never splits a Chinese character.
#include "platform/core/utf8text.h"

#include <gtest/gtest.h>

using namespace quarnel;

TEST(Utf8Text, CountsAndCutsCharactersNotBytes)
{
    EXPECT_EQ(characterCount(""), 0u);
    EXPECT_EQ(characterCount("abc"), 3u);
    EXPECT_EQ(characterCount("正在计算a."), 6u);
    EXPECT_EQ(firstCharacters("正在计算", 2), "正在");
    EXPECT_EQ(firstCharacters("正在", 5), "正在");
    EXPECT_EQ(firstCharacters("正在", 0), "");
}

TEST(Utf8Text, StatusTextIsCutOnlyPastItsLimit)
{
    struct Case {
        const char* name;
        const char* text;
        std::size_t limit, keep;
        const char* expected;
    };
    const Case cases[] = {
        {"at the limit stays", "计算.", 3, 1, "计算."},
        {"one past the limit is cut", "计算...", 4, 2, "计算"},
        {"keep longer than the text", "计算.....", 3, 40, "计算....."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutStatusText(c.text, c.limit, c.keep), c.expected) << c.name;
}
