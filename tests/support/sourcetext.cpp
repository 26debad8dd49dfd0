#include "support/sourcetext.h"

#include <algorithm>
#include <cctype>

namespace quarnel::test {

namespace {

bool isWordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

SourceText splitSource(std::string_view source)
{
    SourceText split;
    split.code.reserve(source.size());
    const std::size_t n = source.size();
    int line = 1;
    bool joinNext = false; // only blanks and comments since the last literal
    // copies [from, to) as blanks, line breaks kept
    const auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            split.code += source[k] == '\n' ? '\n' : ' ';
            line += source[k] == '\n';
        }
    };
    for (std::size_t i = 0; i < n;) {
        const char c = source[i];
        const bool word = i > 0 && isWordCharacter(source[i - 1]);
        if (c == '/' && i + 1 < n && source[i + 1] == '/') {
            const std::size_t end = std::min(source.find('\n', i), n);
            blank(i, end);
            i = end;
        } else if (c == '/' && i + 1 < n && source[i + 1] == '*') {
            const std::size_t close = source.find("*/", i + 2);
            const std::size_t end = close == std::string_view::npos ? n : close + 2;
            blank(i, end);
            i = end;
        } else if (c == '\'' && !word) {
            std::size_t end = i + 1;
            while (end < n && source[end] != '\'' && source[end] != '\n')
                end += source[end] == '\\' ? 2 : 1;
            end = std::min(end + 1, n);
            blank(i, end);
            i = end;
            joinNext = false;
        } else if (c == '"') {
            SourceLiteral literal{line, {}, joinNext};
            const bool raw = i > 0 && source[i - 1] == 'R';
            std::size_t end = i + 1;
            if (raw) {
                const std::size_t open = source.find('(', end);
                const std::string close = ")" + std::string(source.substr(end, open - end)) + "\"";
                const std::size_t closing = open == std::string_view::npos ? n : source.find(close, open);
                const std::size_t last = closing == std::string_view::npos ? n : closing;
                if (open != std::string_view::npos)
                    literal.text = std::string(source.substr(open + 1, last - open - 1));
                end = last == n ? n : last + close.size();
            } else {
                while (end < n && source[end] != '"' && source[end] != '\n') {
                    if (source[end] == '\\' && end + 1 < n) {
                        literal.text += source[end + 1];
                        end += 2;
                    } else {
                        literal.text += source[end++];
                    }
                }
                end = std::min(end + 1, n);
            }
            blank(i, end);
            i = end;
            split.literals.push_back(std::move(literal));
            joinNext = true;
        } else {
            if (!std::isspace(static_cast<unsigned char>(c)))
                joinNext = false;
            split.code += c;
            line += c == '\n';
            ++i;
        }
    }
    return split;
}

int lineAt(const std::string& code, std::size_t at)
{
    return 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(std::min(at, code.size())), '\n'));
}

} // namespace quarnel::test
