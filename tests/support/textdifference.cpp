#include "support/textdifference.h"

#include <algorithm>
#include <sstream>

namespace quarnel::test {

namespace {

constexpr std::size_t contextCharacters = 20;
constexpr std::size_t stretchCharacters = 60;

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t characterCount(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !continuationByte(c); }));
}

//! The first `n` characters of `text`.
std::string_view firstCharacters(std::string_view text, std::size_t n)
{
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        if (!continuationByte(text[end]) && seen++ == n)
            break;
    }
    return text.substr(0, end);
}

//! The last `n` characters of `text`.
std::string_view lastCharacters(std::string_view text, std::size_t n)
{
    std::size_t start = text.size();
    for (std::size_t seen = 0; start > 0 && seen < n;) {
        --start;
        if (!continuationByte(text[start]))
            ++seen;
    }
    return text.substr(start);
}

//! A stretch that differs, cut to stretchCharacters.
std::string stretch(std::string_view text)
{
    const std::size_t count = characterCount(text);
    if (count <= stretchCharacters)
        return std::string(text);
    return std::string(firstCharacters(text, stretchCharacters)) + "…(" + std::to_string(count) + " characters)";
}

//! How many bytes both texts begin with, ending on a character's start in both.
std::size_t commonPrefix(std::string_view a, std::string_view b)
{
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    // the bytes before n are the same in both: a character cut at n is cut in both
    while (n > 0 && ((n < a.size() && continuationByte(a[n])) || (n < b.size() && continuationByte(b[n]))))
        --n;
    return n;
}

//! How many bytes both texts end with, not reaching into the first `prefix` bytes, starting on
//! a character's start.
std::size_t commonSuffix(std::string_view a, std::string_view b, std::size_t prefix)
{
    const std::size_t limit = std::min(a.size(), b.size()) - prefix;
    std::size_t n = 0;
    while (n < limit && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    while (n > 0 && continuationByte(a[a.size() - n]))
        --n;
    return n;
}

void differenceLine(std::ostringstream& out, std::string_view name, std::string_view text, std::size_t prefix,
                    std::size_t suffix)
{
    const std::string_view before = text.substr(0, prefix);
    const std::string_view own = text.substr(prefix, text.size() - prefix - suffix);
    const std::string_view after = text.substr(text.size() - suffix);
    const std::string_view shownBefore = lastCharacters(before, contextCharacters);
    const std::string_view shownAfter = firstCharacters(after, contextCharacters);
    out << "\n  " << name << ": " << (shownBefore.size() < before.size() ? "…" : "") << shownBefore << "⟦"
        << stretch(own) << "⟧" << shownAfter << (shownAfter.size() < after.size() ? "…" : "");
}

std::string text(const QString& s) { return s.toStdString(); }
const std::string& text(const std::string& s) { return s; }

template <class List>
::testing::AssertionResult sameTextList(const char* actualExpression, const char* expectedExpression,
                                        const List& actual, const List& expected)
{
    const auto actualCount = static_cast<std::size_t>(actual.size());
    const auto expectedCount = static_cast<std::size_t>(expected.size());
    for (std::size_t i = 0; i < std::min(actualCount, expectedCount); ++i) {
        const std::string difference = textDifference(text(actual[i]), text(expected[i]), actualExpression,
                                                      expectedExpression);
        if (!difference.empty())
            return ::testing::AssertionFailure() << "text " << i + 1 << " of the lists differs: " << difference;
    }
    if (actualCount == expectedCount)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << actualExpression << " holds " << actualCount << " texts, " << expectedExpression << " " << expectedCount
            << "; the first beyond the shorter list: ";
    if (actualCount > expectedCount)
        failure << shortened(text(actual[static_cast<int>(expectedCount)]));
    else
        failure << shortened(text(expected[static_cast<int>(actualCount)]));
    return failure;
}

} // namespace

std::string textDifference(std::string_view actual, std::string_view expected, std::string_view actualName,
                           std::string_view expectedName)
{
    if (actual == expected)
        return {};
    const std::size_t prefix = commonPrefix(actual, expected);
    const std::size_t suffix = commonSuffix(actual, expected, prefix);
    std::ostringstream out;
    out << "the texts part at character " << characterCount(actual.substr(0, prefix)) + 1 << " (lengths "
        << characterCount(actual) << " and " << characterCount(expected) << " characters)";
    differenceLine(out, actualName, actual, prefix, suffix);
    differenceLine(out, expectedName, expected, prefix, suffix);
    return out.str();
}

std::string missingPartDifference(std::string_view text, std::string_view part)
{
    if (text.find(part) != std::string_view::npos)
        return {};
    // the longest beginning of `part` that `text` holds, and where
    std::size_t held = 0;
    std::size_t at = std::string_view::npos;
    for (std::size_t n = 1; n <= part.size(); ++n) {
        if (n < part.size() && continuationByte(part[n]))
            continue;
        const std::size_t found = text.find(part.substr(0, n));
        if (found == std::string_view::npos)
            break;
        held = n;
        at = found;
    }
    if (held == 0)
        return "no character of its beginning occurs: the text " + shortened(text) + ", the part " + shortened(part);
    const std::string_view there = text.substr(at);
    std::ostringstream out;
    out << "the text holds the part's first " << characterCount(part.substr(0, held)) << " of "
        << characterCount(part) << " characters";
    differenceLine(out, "text", there, held, 0);
    differenceLine(out, "part", part, held, 0);
    return out.str();
}

std::string shortened(std::string_view text)
{
    const std::size_t count = characterCount(text);
    if (count <= 2 * 30 + 20)
        return "\"" + std::string(text) + "\"";
    return "\"" + std::string(firstCharacters(text, 30)) + "…" + std::string(lastCharacters(text, 30)) + "\" (" +
           std::to_string(count) + " characters)";
}

::testing::AssertionResult sameText(const char* actualExpression, const char* expectedExpression,
                                    std::string_view actual, std::string_view expected)
{
    const std::string difference = textDifference(actual, expected, actualExpression, expectedExpression);
    if (difference.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << difference;
}

::testing::AssertionResult sameText(const char* actualExpression, const char* expectedExpression,
                                    const QString& actual, const QString& expected)
{
    const std::string actualText = actual.toStdString();
    const std::string expectedText = expected.toStdString();
    return sameText(actualExpression, expectedExpression, std::string_view(actualText), std::string_view(expectedText));
}

::testing::AssertionResult sameText(const char* actualExpression, const char* expectedExpression,
                                    const std::vector<std::string>& actual, const std::vector<std::string>& expected)
{
    return sameTextList(actualExpression, expectedExpression, actual, expected);
}

::testing::AssertionResult sameText(const char* actualExpression, const char* expectedExpression,
                                    const QStringList& actual, const QStringList& expected)
{
    return sameTextList(actualExpression, expectedExpression, actual, expected);
}

} // namespace quarnel::test
