#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Marks a text where it is written into a table, untranslated; it is translated where the table is read. The
// catalogue's extraction knows this marker as it knows tr, trc and trn.
#define N_(text) text

namespace text {

// One text of a catalogue: the German text it translates (after its context and "\x04", if it has one) and the
// translation, or for a text with plural forms every form, separated by "\0".
struct Message {
    std::string_view key;
    std::string_view translation;
};

// A language the program speaks, compiled from its catalogue at build time; the source language has no messages.
struct Language {
    std::string_view code;
    // Sorted by key, bytewise.
    std::span<const Message> messages;
    // Which plural form a count takes, as the catalogue's Plural-Forms header says.
    int (*pluralForm)(unsigned long count);
};

// Every language, the source language (German) first.
std::span<const Language> languages();
// Their codes as a person reads them: "de, en, tr, pl, uk".
std::string codeList();
// Chooses the language of every text from now on; false, with nothing changed, for a code there is not.
bool choose(std::string_view code);
const Language& language();
// What the program says, in German as it then speaks, when asked for a language there is not.
std::string unknownLanguage(std::string_view code);

// The text in the chosen language; the German text itself where the catalogue has no translation.
std::string_view tr(std::string_view german);
// The same for a German text that needs two translations, told apart by what it means there.
std::string_view trc(std::string_view context, std::string_view german);
// The form for count of a text with a number in it.
std::string_view trn(std::string_view singular, std::string_view plural, unsigned long count);

// Puts the arguments in place of %1 to %9, wherever a translation has moved them.
std::string format(std::string_view pattern, std::initializer_list<std::string_view> arguments);

} // namespace text
