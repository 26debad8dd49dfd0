// The two trims: spaces only, and spaces with tabs. A tab or a line break inside the
// text, or any other white space at its ends, is kept.
#include "platform/core/texttrim.h"

#include <gtest/gtest.h>

#include <string>

using namespace quarnel;

TEST(TextTrim, EachMeaningCutsOnlyItsBlanks)
{
    struct Case {
        const char* name;
        std::string text;
        std::string blanks;       // trimBlanks
        std::string spaceAndTab;  // trimSpaceAndTab
    } cases[] = {
        {"empty", "", "", ""},
        {"spaces only", "   ", "", ""},
        {"tabs only", "\t\t", "\t\t", ""},
        {"spaces around", "  储罐 1  ", "储罐 1", "储罐 1"},
        {"inner blanks stay", "a \t b", "a \t b", "a \t b"},
        {"tab outside spaces", "\t 2.5 \t", "\t 2.5 \t", "2.5"},
        {"space outside tab", " \t2.5\t ", "\t2.5\t", "2.5"},
        {"line break stays", "\n1\r\n", "\n1\r\n", "\n1\r\n"},
        {"full-width space stays", "\u3000名\u3000", "\u3000名\u3000", "\u3000名\u3000"},
        {"one character", " x", "x", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimBlanks(c.text), c.blanks) << c.name;
        EXPECT_EQ(trimSpaceAndTab(c.text), c.spaceAndTab) << c.name;
        EXPECT_EQ(isSpaceAndTabOnly(c.text), c.spaceAndTab.empty()) << c.name << ": the blank test agrees";
    }
}
