// The tests' comparison of long texts: a failure names where two refusals part in a few lines,
// whole characters only, instead of printing each kilobyte of UTF-8 twice.
#include "support/scripteddialogs.h"
#include "support/textdifference.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace quarnel::test {
namespace {

//! A refusal as long as the steps' own: 50 sentences of advice, then the value named.
std::string longRefusal(const std::string& verb)
{
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "请到[信息管理]->[企业与危险源信息]中修改后再计算；";
    return text + "氨（液氨储罐）：分子量(g/mol)" + verb + "“0”";
}

TEST(TextDifference, NamesWhereTheTextsPartInWholeCharacters)
{
    struct Case {
        const char* name;
        std::string actual;
        std::string expected;
        std::string difference; //!< the two lines after the heading, empty when equal
        const char* heading;
    };
    const Case cases[] = {
        {"equal", "分子量为“0”", "分子量为“0”", "", ""},
        // 为 (E4 B8 BA) and 是 (E6 98 AF) differ in their first byte; 了 (E4 BA 86) and 为 share it
        {"one character replaced", "分子量是“0”", "分子量为“0”", "\n  a: 分子量⟦是⟧“0”\n  b: 分子量⟦为⟧“0”",
         "the texts part at character 4 (lengths 7 and 7 characters)"},
        {"characters sharing their first byte", "分子量了“0”", "分子量为“0”", "\n  a: 分子量⟦了⟧“0”\n  b: 分子量⟦为⟧“0”",
         "the texts part at character 4 (lengths 7 and 7 characters)"},
        // 是 (E6 98 AF) and 嘯 (E5 98 AF) share their last two bytes
        {"characters sharing their last bytes", "分子量是“0”", "分子量嘯“0”", "\n  a: 分子量⟦是⟧“0”\n  b: 分子量⟦嘯⟧“0”",
         "the texts part at character 4 (lengths 7 and 7 characters)"},
        {"one text the other's beginning", "危险源编号", "危险源编号99", "\n  a: 危险源编号⟦⟧\n  b: 危险源编号⟦99⟧",
         "the texts part at character 6 (lengths 5 and 7 characters)"},
        {"a word left out", "（危险源编号99）", "（编号99）", "\n  a: （⟦危险源⟧编号99）\n  b: （⟦⟧编号99）",
         "the texts part at character 2 (lengths 9 and 6 characters)"},
    };
    for (const Case& c : cases) {
        const std::string found = textDifference(c.actual, c.expected, "a", "b");
        EXPECT_EQ(found, c.difference.empty() ? "" : c.heading + c.difference) << c.name;
    }
}

TEST(TextDifference, AFailureOfTwoLongRefusalsStaysShort)
{
    const std::string shown = longRefusal("是");
    const std::string expected = longRefusal("为");
    ASSERT_GT(shown.size(), 3000u);
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        EXPECT_SAME_TEXT(shown, expected);
        EXPECT_SAME_TEXT(QStringList{QString::fromStdString(shown)}, QStringList{QString::fromStdString(expected)});
        EXPECT_SAME_TEXT((std::vector<std::string>{shown}), (std::vector<std::string>{shown, expected}));
    }
    ASSERT_EQ(failures.size(), 3);
    for (int i = 0; i < failures.size(); ++i) {
        const std::string message = failures.GetTestPartResult(i).message();
        EXPECT_LT(message.size(), 600u) << message;
        if (i < 2) {
            EXPECT_NE(message.find("…算；氨（液氨储罐）：分子量(g/mol)⟦是⟧“0”"), std::string::npos) << message;
            EXPECT_NE(message.find("…算；氨（液氨储罐）：分子量(g/mol)⟦为⟧“0”"), std::string::npos) << message;
        } else {
            EXPECT_NE(message.find("holds 1 texts"), std::string::npos) << message;
        }
    }
}

TEST(TextDifference, AMessageBoxWithoutTheExpectedTextIsNamedShortly)
{
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QString::fromStdString(longRefusal("为")));
    EXPECT_NONFATAL_FAILURE(dialogs.inform(QString::fromStdString(longRefusal("是"))),
                            "分子量(g/mol)⟦是“0”⟧\n  part: …");
    dialogs.clearScript();
    EXPECT_EQ(missingPartDifference("abc", "x"), "no character of its beginning occurs: the text \"abc\", the part \"x\"");
    EXPECT_EQ(missingPartDifference("分子量为“0”", "量为"), "");
    EXPECT_LT(shortened(longRefusal("为")).size(), 200u);
}

} // namespace
} // namespace quarnel::test
