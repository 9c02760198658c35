#include "core/table/Table.h"

#include "core/text/Numbers.h"
#include "core/text/Text.h"

namespace table {

namespace {

// The byte order mark by which spreadsheets on Windows tell UTF-8 from their own code page.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr char Quote = '"';

struct Rules {
    char separator;
    char decimalSeparator;
    std::string_view start;
};

constexpr Rules rulesOf(Dialect dialect)
{
    return dialect == Dialect::Comma ? Rules{',', '.', {}} : Rules{';', ',', ByteOrderMark};
}

// A field as RFC 4180 writes it: in quotes, with each quote doubled, where it holds what would end it.
void appendField(std::string& text, std::string_view field, char separator)
{
    if (field.find_first_of(std::string{separator, Quote, '\r', '\n'}) == std::string_view::npos) {
        text += field;
        return;
    }
    text += Quote;
    for (const char c : field) {
        if (c == Quote)
            text += Quote;
        text += c;
    }
    text += Quote;
}

void appendNumber(std::string& text, const Number& number, char decimalSeparator)
{
    for (const char c : text::plainDecimal(number.value, number.places))
        text += c == '.' ? decimalSeparator : c;
}

} // namespace

std::string write(const Table& table, Dialect dialect)
{
    const Rules rules = rulesOf(dialect);
    std::string text(rules.start);
    for (std::size_t column = 0; column < table.header.size(); ++column) {
        if (column > 0)
            text += rules.separator;
        appendField(text, table.header[column], rules.separator);
    }
    text += '\n';
    for (const std::vector<Cell>& row : table.rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (column > 0)
                text += rules.separator;
            if (const auto* number = std::get_if<Number>(&row[column]))
                appendNumber(text, *number, rules.decimalSeparator);
            else if (const auto* words = std::get_if<std::string>(&row[column]))
                appendField(text, *words, rules.separator);
        }
        text += '\n';
    }
    return text;
}

std::string_view describe(Dialect dialect)
{
    if (dialect == Dialect::Comma) {
        // TRANSLATORS: The first of two choices of the save dialog for a table: the international format.
        return text::tr("CSV-Tabelle mit Kommas und Dezimalpunkt");
    }
    // TRANSLATORS: The second of two choices of the save dialog for a table: what spreadsheets read when set to
    // German; name your own language instead where its spreadsheets also write decimal commas.
    return text::tr("CSV-Tabelle mit Semikolons und Dezimalkomma (Excel und LibreOffice auf Deutsch)");
}

} // namespace table
