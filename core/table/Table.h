#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace table {

// How a file separates its columns and writes its decimals. Comma is comma-separated values as RFC 4180 describes
// them, with a decimal point, as programs and spreadsheets in English read them. Semicolon is what spreadsheets set
// to German read: semicolons between the columns, decimal commas, and a byte order mark that tells them the file is
// UTF-8.
enum class Dialect { Comma, Semicolon };

// Every dialect, the one offered first at the front.
inline constexpr std::array Dialects{Dialect::Comma, Dialect::Semicolon};

// A number rounded to places decimals.
struct Number {
    double value = 0;
    int places = 0;
};

// A cell holds a number, a text, or nothing where the row has none.
using Cell = std::variant<std::monostate, Number, std::string>;

// A header row of column names, in the reader's language, and rows of numbers and texts below it.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<Cell>> rows;
};

// The table as text in UTF-8, a line feed after each row. A name or a text is quoted where it holds the separator, a
// quote or a line break; numbers are written the same whatever the process's locale.
std::string write(const Table& table, Dialect dialect);

// What the dialect is, in the chosen language, for the choice of a save dialog.
std::string_view describe(Dialect dialect);

} // namespace table
