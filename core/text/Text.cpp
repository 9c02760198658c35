/*
 * Looks up texts in the chosen language's catalogue by a binary search on the German key, and
 * falls back to the German text wherever no translation is found. A context is joined to its key
 * with a \x04 separator. A plural translation holds all its forms in one string, split at \0, and
 * the language's pluralForm picks which one to use. choose sets the shared index that language,
 * tr, trc and trn all read.
 */
#include "core/text/Text.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace text {

namespace detail {
// Generated from the catalogues at build time.
extern const std::span<const Language> Catalogue;
} // namespace detail

namespace {

constexpr char ContextSeparator = '\x04';
constexpr char FormSeparator = '\0';

// The chosen language's place in the catalogue: the source language until another is chosen.
std::size_t chosen = 0;

// The lower_bound search relies on messages being sorted bytewise by key. An empty view means the
// key is absent, and callers treat it as having no translation.
std::string_view lookUp(std::string_view key)
{
    const auto messages = language().messages;
    const auto found = std::lower_bound(messages.begin(), messages.end(), key,
                                        [](const Message& message, std::string_view k) { return message.key < k; });
    if (found == messages.end() || found->key != key)
        return {};
    return found->translation;
}

} // namespace

std::span<const Language> languages()
{
    return detail::Catalogue;
}

std::string codeList()
{
    std::string list;
    for (const Language& each : languages())
        list += (list.empty() ? "" : ", ") + std::string(each.code);
    return list;
}

bool choose(std::string_view code)
{
    // Codes are written in lower case, but EN names English as well as en.
    const auto sameCode = [code](const Language& each) {
        // The four-argument std::equal also compares lengths, so "e" does not match "en".
        return std::equal(each.code.begin(), each.code.end(), code.begin(), code.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    const auto found = std::find_if(languages().begin(), languages().end(), sameCode);
    if (found == languages().end())
        return false;
    // On failure this line is never reached, so the previous choice stays in place.
    chosen = static_cast<std::size_t>(found - languages().begin());
    return true;
}

const Language& language()
{
    return detail::Catalogue[chosen];
}

std::string unknownLanguage(std::string_view code)
{
    return "Unbekannte Sprache: " + std::string(code) + " (es gibt " + codeList() + ")";
}

std::string_view tr(std::string_view german)
{
    // An empty German text is returned as it is, without a lookup.
    const std::string_view translation = german.empty() ? std::string_view() : lookUp(german);
    return translation.empty() ? german : translation;
}

std::string_view trc(std::string_view context, std::string_view german)
{
    const std::string_view translation = lookUp(std::string(context) + ContextSeparator + std::string(german));
    return translation.empty() ? german : translation;
}

std::string_view trn(std::string_view singular, std::string_view plural, unsigned long count)
{
    // Plural messages are keyed by the singular alone.
    std::string_view forms = lookUp(singular);
    if (forms.empty())
        return count == 1 ? singular : plural;
    // Skips pluralForm(count) forms: form 2 drops the first two segments. If the translation has
    // fewer forms than that, the German singular or plural is used instead.
    for (int form = language().pluralForm(count); form > 0; --form) {
        const std::size_t end = forms.find(FormSeparator);
        if (end == std::string_view::npos)
            return count == 1 ? singular : plural;
        forms.remove_prefix(end + 1);
    }
    return forms.substr(0, forms.find(FormSeparator));
}

std::string format(std::string_view pattern, std::initializer_list<std::string_view> arguments)
{
    std::string result;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only %1 to %N count as placeholders, where N is the number of arguments, and each takes
        // a single digit. "%3" with two arguments stays as it is, and "%10" is %1 followed by a 0.
        const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1'
            && pattern[i + 1] <= '9' && static_cast<std::size_t>(pattern[i + 1] - '1') < arguments.size();
        if (placeholder) {
            result += *(arguments.begin() + (pattern[i + 1] - '1'));
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

} // namespace text
