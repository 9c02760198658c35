#pragma once

#include <QString>

#include <string_view>

namespace shell {

// A text of the catalogue, in the chosen language, as Qt holds it: qt(text::tr("Datei")).
inline QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace shell
