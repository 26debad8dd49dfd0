#pragma once
// Comparing the program's long texts so that a failure reads at a glance. A refusal of a
// calculation step runs to a kilobyte of UTF-8; EXPECT_EQ prints each side twice, escaped and as
// text, and a changed wording then fills hundreds of kilobytes. These print one short
// difference instead: where the texts part, a few characters before, the differing stretches of
// each and a few characters after.

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quarnel::test {

//! Empty when the texts are equal; otherwise the character (counted from 1) where they part,
//! both lengths in characters, and for each text a line with the characters before the parting,
//! its own stretch up to where both agree again (bracketed ⟦⟧, at most 60 characters shown) and
//! the characters after. `actualName` and `expectedName` label the two lines.
std::string textDifference(std::string_view actual, std::string_view expected, std::string_view actualName = "actual",
                           std::string_view expectedName = "expected");

//! Why `part` does not occur in `text`, shortly: how much of `part`'s beginning `text` holds and
//! where the two go on differently from there; empty when `part` occurs in `text`.
std::string missingPartDifference(std::string_view text, std::string_view part);

//! `text` as it is when short, otherwise its first and last 30 characters around "…" and its
//! length: for naming a text in a failure.
std::string shortened(std::string_view text);

//! For EXPECT_PRED_FORMAT2 (see EXPECT_SAME_TEXT): equal texts pass, others fail with
//! textDifference.
::testing::AssertionResult sameText(const char* actualExpression, const char* expectedExpression,
                                    std::string_view actual, std::string_view expected);
::testing::AssertionResult sameText(const char* actualExpression, const char* expectedExpression,
                                    const QString& actual, const QString& expected);
//! Lists of texts (the message boxes shown): the counts when they differ, else the first pair
//! that differs.
::testing::AssertionResult sameText(const char* actualExpression, const char* expectedExpression,
                                    const std::vector<std::string>& actual, const std::vector<std::string>& expected);
::testing::AssertionResult sameText(const char* actualExpression, const char* expectedExpression,
                                    const QStringList& actual, const QStringList& expected);

} // namespace quarnel::test

//! EXPECT_EQ for texts (std::string, QString, or lists of them) that prints one short difference.
#define EXPECT_SAME_TEXT(actual, expected) EXPECT_PRED_FORMAT2(::quarnel::test::sameText, actual, expected)
#define ASSERT_SAME_TEXT(actual, expected) ASSERT_PRED_FORMAT2(::quarnel::test::sameText, actual, expected)
