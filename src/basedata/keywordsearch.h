#pragma once
// Finding an enterprise or a population area by part of its name: a wildcard match
// over the texts the lists show, in the manner of Basic's Like. The key's own
// characters keep their pattern meanings ("*", "?", "#", "[...]"), and letter case
// counts.

#include <string>
#include <string_view>
#include <vector>

namespace basedata {

//! Every "[" of the key has a "]" after it.
bool keywordPatternWellFormed(std::string_view key);

//! The index of the first item, from `first` on, whose text matches "*" + key + "*";
//! -1 when none does. A key that is not a well-formed pattern matches nothing.
int findKeywordItem(const std::vector<std::string>& items, int first, std::string_view key);

}  // namespace basedata
