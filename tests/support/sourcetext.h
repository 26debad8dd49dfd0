#pragma once
// A C++ source split for the checks that read the program's own code: its string literals,
// and its code with the comments and literals blanked out (lines kept, so a place in it
// still has its line number).

#include <string>
#include <string_view>
#include <vector>

namespace quarnel::test {

struct SourceLiteral {
    int line = 1;     //!< where the literal begins
    std::string text; //!< its characters, an escaped one without its backslash
    //! Only blanks and comments stand between it and the literal before it, so the compiler
    //! joins the two.
    bool joinsPrevious = false;
};

struct SourceText {
    //! The code without comments and literals: each of their characters but a line break
    //! is a blank.
    std::string code;
    std::vector<SourceLiteral> literals;
};

//! Splits `source`. A quote after a letter, digit or "_" is a digit separator (1'000), not
//! a character literal; a raw literal R"x(…)x" is read to its closing delimiter.
SourceText splitSource(std::string_view source);

//! The line of position `at` of a split code text.
int lineAt(const std::string& code, std::size_t at);

} // namespace quarnel::test
