#!/usr/bin/env python3
"""The README and the manuals against the program: the README short and opening with the two commands, every option
that --help lists described in both manuals, every option the manuals name accepted by the program, and every link
and picture of the documents found in the tree."""

import functools
import os
import re
import subprocess
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
PROGRAM = os.environ.get("KR_PROGRAM", "")
README = os.path.join(ROOT, "README.md")
MANUALS = [os.path.join(ROOT, "docs", name) for name in ("handbuch.md", "manual.md")]
GUIDE = os.path.join(ROOT, "docs", "unterricht")
# The README is read in minutes; its first lines are the two commands that install, build, run and test everything.
README_MOST_BYTES = 12 * 1024
README_COMMANDS = "./dev run\n./dev test\n"

OPTION = re.compile(r"--[a-z][a-z-]*")
INLINE_CODE = re.compile(r"`([^`\n]+)`")
FENCE = re.compile(r"^```[^\n]*\n(.*?)^```", re.MULTILINE | re.DOTALL)
# Links and pictures of Markdown, their targets without a title or an anchor.
LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s#]+)[^)]*\)")


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def program(*arguments):
    environment = dict(os.environ, LANG="de_DE.UTF-8", LC_ALL="de_DE.UTF-8", QT_QPA_PLATFORM="offscreen")
    return subprocess.run([PROGRAM, *arguments], capture_output=True, text=True, env=environment)


def help_options():
    return set(OPTION.findall(program("--help").stdout))


def named_options(text):
    """The options a document names for the program, in its command lines and in code that begins with an option,
    each with the words that follow it there."""
    pieces = INLINE_CODE.findall(FENCE.sub("", text))
    for block in FENCE.findall(text):
        pieces += block.splitlines()
    named = {}
    for piece in pieces:
        words = piece.split()
        if not words or not (words[0].endswith("kettenreaktion") or words[0].startswith("--")):
            continue
        for index, word in enumerate(words):
            for option in OPTION.findall(word):
                named.setdefault(option, set()).update(words[index + 1:index + 2])
    return named


@functools.cache
def accepted(option, values):
    # --version ends the program once the command line is read, so an option is tried without opening anything; one
    # that takes a value is tried with a value the documents give it, or with a number.
    tries = [[option]] + [[option, value] for value in sorted(values) + ["1"]]
    return any(program("--version", *arguments).returncode == 0 for arguments in tries)


def documents():
    guide = [os.path.join(GUIDE, name) for name in sorted(os.listdir(GUIDE)) if name.endswith(".md")]
    return [README] + MANUALS + guide


class Documents(unittest.TestCase):
    def test_the_readme_is_short_and_opens_with_the_two_commands(self):
        text = read(README)
        self.assertLessEqual(len(text.encode("utf-8")), README_MOST_BYTES)
        first_block = FENCE.search(text)
        self.assertIsNotNone(first_block)
        self.assertEqual(first_block.group(1), README_COMMANDS)
        self.assertEqual(text[:first_block.start()].strip(), "# Kettenreaktion")

    def test_every_option_of_the_help_is_in_both_manuals(self):
        options = help_options()
        self.assertIn("--series", options)
        for manual in MANUALS:
            text = read(manual)
            for option in sorted(options):
                with self.subTest(manual=os.path.basename(manual), option=option):
                    found = re.search(re.escape(option) + r"(?![a-z-])", text)
                    self.assertIsNotNone(found, f"{option} is not described")

    def test_every_option_the_documents_name_is_accepted(self):
        for document in documents():
            for option, values in sorted(named_options(read(document)).items()):
                with self.subTest(document=os.path.relpath(document, ROOT), option=option):
                    self.assertTrue(accepted(option, frozenset(values)), f"the program refuses {option}")

    def test_every_link_and_picture_is_in_the_tree(self):
        for document in documents():
            for target in LINK.findall(read(document)):
                if re.match(r"[a-z]+:", target):
                    continue
                with self.subTest(document=os.path.relpath(document, ROOT), target=target):
                    self.assertTrue(os.path.exists(os.path.join(os.path.dirname(document), target)))


if __name__ == "__main__":
    unittest.main()
