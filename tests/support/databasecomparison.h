#pragma once
// Whole-database comparisons of the tests: "this step wrote nothing" compares every row of
// every table, and a file that must stay as it was compares its bytes. A failure reports the
// first difference in a few lines, never the two whole texts: a database of computed clouds
// runs to many megabytes, and printing a diff of two of them exhausts the machine before the
// fault is ever shown.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace quarnel::test {

//! Every row of every table of a database, in rowid order, each field as text ("Null" for
//! Null). It has no operator== on purpose: compare with sameDatabase, which reports briefly.
struct DatabaseContents {
    struct Table {
        std::vector<std::string> columns;
        std::vector<std::vector<std::string>> rows;
    };
    std::map<std::string, Table> tables;
};

DatabaseContents databaseContents(db::Database& database);

//! Success when `actual` holds the same tables, columns and rows as `expected`; otherwise the
//! first differing table, row and column, each value cut to a short excerpt.
::testing::AssertionResult sameDatabase(const DatabaseContents& expected, const DatabaseContents& actual);

//! Success when two byte strings (a file read before and after) are equal; otherwise their
//! sizes and the first differing offset with a short excerpt of each side.
::testing::AssertionResult sameBytes(const std::string& expected, const std::string& actual);

} // namespace quarnel::test
