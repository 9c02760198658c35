#!/usr/bin/env python3
"""Writes every character of the catalogues' texts, German and translated, to one file, so that the page's fonts
carry exactly the letters the program can show."""

import argparse
import ast
import pathlib
import re

# A line of a catalogue that holds text: msgid "…", msgstr[0] "…", or a continuation "…".
TEXT = re.compile(r'^(?:msg\w+(?:\[\d+\])?\s+)?("(?:[^"\\]|\\.)*")\s*$')


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--output", required=True)
    parser.add_argument("catalogues", nargs="+")
    args = parser.parse_args()
    letters = set()
    for catalogue in args.catalogues:
        for line in pathlib.Path(catalogue).read_text(encoding="utf-8").splitlines():
            match = TEXT.match(line)
            if match:
                letters.update(ast.literal_eval(match[1]))
    pathlib.Path(args.output).write_text("".join(sorted(letter for letter in letters if letter.isprintable())),
                                         encoding="utf-8")


if __name__ == "__main__":
    main()
