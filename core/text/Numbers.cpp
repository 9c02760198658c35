#include "core/text/Numbers.h"

#include "core/text/Text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <locale.h>
#include <stdexcept>
#include <string_view>

namespace text {

namespace {

// How a language writes numbers, as the Unicode CLDR states it.
struct Conventions {
    std::string_view code;
    std::string_view decimalSeparator;
    std::string_view groupSeparator;
    // Thousands are set apart only from this many digits before them on: Polish writes 1500 but 15 000.
    int minimumGroupingDigits;
    // The percent sign with its spacing, before or after the number.
    std::string_view percentBefore;
    std::string_view percentAfter;
};

// The no-break space that sets thousands apart in Polish and Ukrainian.
constexpr std::string_view NoBreakSpace = "\u00A0";

// German typesetting puts a no-break space before the percent sign; the German windows show a plain one, the space
// their captions are drawn with, so that the lesson looks the same in every edition.
constexpr auto Languages = std::to_array<Conventions>({
    {"de", ",", ".", 1, "", " %"},
    {"en", ".", ",", 1, "", "%"},
    {"tr", ",", ".", 1, "%", ""},
    {"pl", ",", NoBreakSpace, 2, "", "%"},
    {"uk", ",", NoBreakSpace, 1, "", "%"},
});

constexpr int GroupDigits = 3;

const Conventions& conventions()
{
    const std::string_view code = language().code;
    const auto found = std::find_if(Languages.begin(), Languages.end(),
                                    [code](const Conventions& each) { return each.code == code; });
    if (found == Languages.end())
        throw std::logic_error("no number conventions for the language " + std::string(code));
    return *found;
}

// Digits with the group separator between every three from the right, if there are enough of them.
std::string grouped(std::string_view digits, const Conventions& rules)
{
    const auto count = static_cast<int>(digits.size());
    if (count < GroupDigits + rules.minimumGroupingDigits)
        return std::string(digits);
    std::string result;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % GroupDigits == 0)
            result += rules.groupSeparator;
        result += digits[static_cast<std::size_t>(i)];
    }
    return result;
}

// A number as printf writes it in the C locale ("-1234.50"), in the language's way.
std::string localised(std::string_view c)
{
    const Conventions& rules = conventions();
    std::string result;
    if (c.starts_with('-')) {
        result += '-';
        c.remove_prefix(1);
    }
    const std::size_t point = c.find('.');
    result += grouped(c.substr(0, point), rules);
    if (point != std::string_view::npos)
        result.append(rules.decimalSeparator).append(c.substr(point + 1));
    return result;
}

} // namespace

std::string integer(long long value)
{
    return localised(std::to_string(value));
}

std::string plainDecimal(double value, int places)
{
    // printf writes the decimal separator of the thread's locale, which a Qt application takes from the desktop: on
    // a German one 0,50. The C locale is named here explicitly. std::to_chars would not need it, but Emscripten's
    // library lacks it for floating point.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    std::array<char, 64> c{};
    const locale_t previous = uselocale(cLocale);
    const int length = std::snprintf(c.data(), c.size(), "%.*f", places, value);
    uselocale(previous);
    if (length < 0 || static_cast<std::size_t>(length) >= c.size())
        throw std::invalid_argument("a number too long to write");
    return {c.data(), static_cast<std::size_t>(length)};
}

std::string decimal(double value, int places, Zeros zeros)
{
    const std::string c = plainDecimal(value, places);
    std::string_view digits(c);
    if (zeros == Zeros::Drop && digits.find('.') != std::string_view::npos) {
        digits = digits.substr(0, digits.find_last_not_of('0') + 1);
        if (digits.ends_with('.'))
            digits.remove_suffix(1);
    }
    return localised(digits);
}

std::string percent(long long value)
{
    const Conventions& rules = conventions();
    return std::string(rules.percentBefore) + integer(value) + std::string(rules.percentAfter);
}

} // namespace text
