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

TEST(Utf8Text, UpperAsciiFoldsOnlyTheAsciiLetters)
{
    // the bytes of a Chinese character lie above 0x7F and stay as they are
    EXPECT_EQ(upperAscii("voxdball.mdb"), "VOXDBALL.MDB");
    EXPECT_EQ(upperAscii("地图a.Bmp"), "地图A.BMP");
    EXPECT_EQ(upperAscii("ä-z_1"), "ä-Z_1") << "only a to z";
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

TEST(Utf8Text, CharactersThatBreakALineAreWrittenAsVisibleEscapes)
{
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"罐区1", "罐区1"},
        {"罐\r\n区\t1", "罐\\r\\n区\\t1"},
        {"a\x01" "b\x7f" "c", "a\\x01b\\x7Fc"},
        {"a\xC2\x85" "b\xE2\x80\xA8" "c\xE2\x80\xA9", "a\\u0085b\\u2028c\\u2029"},
        {"\xE2\x80\xA6 and a cut \xE2\x80", "\xE2\x80\xA6 and a cut \xE2\x80"}, // "…" stays, as does a cut character
    };
    for (const Case& c : cases)
        EXPECT_EQ(quarnel::visibleControlCharacters(c.text), c.written) << c.text;
}
