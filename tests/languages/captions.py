#!/usr/bin/python3
"""No message names a button by a caption its language does not show.

A message that tells pupils to press a button takes the button's caption as a placeholder, so that the catalogue's
caption and the message cannot differ. This reads the buttons' captions from the windows' layouts and checks each
catalogue: where a language translates a caption, none of its messages may still carry the German caption as a word
(as „Start" stood in Turkish and Ukrainian messages on a button that reads „Başlat" and „Почати").

Usage: captions.py
"""

import ast
import glob
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
BUTTON = re.compile(r'ButtonLayout\{\s*"\w+",\s*(?:N_\()?"([^"]+)"')
# German captions that are also words of a language, where they mean no button: Polish „Serie" is the plural of
# „seria".
WORDS = {("pl", "Serie")}


def captions():
    found = set()
    for layout in glob.glob(os.path.join(ROOT, "**", "*Layout.cpp"), recursive=True):
        if os.sep + "build" + os.sep not in layout:
            with open(layout, encoding="utf-8") as file:
                found.update(BUTTON.findall(file.read()))
    return found


def catalogue(path):
    """The catalogue's entries as (msgid, [translations]); each translation of a plural form on its own."""
    entries = []
    key, strings, current = None, [], None
    with open(path, encoding="utf-8") as file:
        for line in file:
            line = line.strip()
            if line.startswith("#") or not line:
                continue
            keyword, _, rest = line.partition(" ")
            if line.startswith('"'):
                text = ast.literal_eval(line)
                if current == "msgid":
                    key += text
                elif current == "msgstr":
                    strings[-1] += text
                continue
            if keyword == "msgid":
                if key is not None:
                    entries.append((key, strings))
                key, strings, current = ast.literal_eval(rest), [], "msgid"
            elif keyword == "msgid_plural":
                current = "plural"
            elif keyword.startswith("msgstr"):
                strings.append(ast.literal_eval(rest))
                current = "msgstr"
    if key is not None:
        entries.append((key, strings))
    return entries


def main():
    buttons = captions()
    if not {"Start", "Weiter", "Ende"} <= buttons:
        print("FAIL: the buttons' captions were not found in the layouts: " + repr(sorted(buttons)))
        return 1
    failed = []
    paths = sorted(glob.glob(os.path.join(ROOT, "po", "*.po")))
    for path in paths:
        language = os.path.basename(path)[:-3]
        entries = catalogue(path)
        translated = {key: strings[0] for key, strings in entries if key in buttons and strings and strings[0]}
        faults = []
        for caption, shown in translated.items():
            if shown == caption or (language, caption) in WORDS:
                continue
            word = re.compile(r"(?<!\w)" + re.escape(caption) + r"(?!\w)")
            naming = [string for key, strings in entries if key != caption for string in strings
                      if word.search(string)]
            for string in naming:
                print("FAIL: " + language + ": names „" + caption + "”, which reads „" + shown + "” there: " + string)
            faults += naming
        if faults:
            failed.append(language)
    print("%d passed, %d failed" % (len(paths) - len(failed), len(failed)))
    return 1 if failed else 0


sys.exit(main())
