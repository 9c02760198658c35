#include "reactor/model/Csv.h"

#include <array>
#include <cstdio>

namespace reactor {

namespace {

// Adds value with the given decimals. snprintf rounds exactly, the same on every platform; the program never
// changes the C locale's decimal point.
void append(std::string& text, double value, int decimals)
{
    std::array<char, 32> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    text.append(buffer.data(), static_cast<std::size_t>(length));
}

// Adds a field of text, in double quotes where it holds a comma, a quote or a line break, with its quotes doubled.
void appendField(std::string& text, std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        text += field;
        return;
    }
    text += '"';
    for (const char c : field) {
        if (c == '"')
            text += '"';
        text += c;
    }
    text += '"';
}

} // namespace

std::string csv(std::span<const Sample> log, std::string_view header,
                const std::function<std::string(const Status&)>& statusText)
{
    std::string text(header);
    text += '\n';
    for (const Sample& sample : log) {
        append(text, sample.timeS, 2);
        text += ',';
        append(text, sample.fissionsPerS, 1);
        text += ',';
        if (sample.k)
            append(text, *sample.k, 3);
        text += ',';
        append(text, sample.rodsPercent, 1);
        text += ',';
        appendField(text, statusText(sample.status));
        text += '\n';
    }
    return text;
}

} // namespace reactor
