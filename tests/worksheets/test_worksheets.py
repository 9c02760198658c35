#!/usr/bin/env python3
"""The worksheets' tool on a small worksheet and a stand-in program whose table is known."""

import os
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest

TOOL = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "worksheets", "worksheets.py")

# Writes its table into the folder it runs in, named after its first argument, and exits with the status $EXIT.
PROGRAM = textwrap.dedent("""\
    #!/bin/sh
    [ -n "$EXIT" ] && exit "$EXIT"
    printf 'Zeit,Leistung,k\\n0.00,1000.0,\\n0.50,1250.0,1.125\\n1.00,1500.0,0.875\\n1.50,900.0,1.105\\n' > "$1"
    """)

WORKSHEET = textwrap.dedent("""\
    Nach einer Sekunde [1500]{quelle="lauf" zeile="1" spalte="Leistung"},
    im Mittel [1,04]{quelle="lauf" wert="mittel" spalte="k" stellen="2"}, höchstens [1500]{quelle="lauf" wert="max"
    spalte="Leistung"}, unter 1000 ab
    [1,5]{quelle="lauf" wert="erste-unter" grenze="1000" spalte="Leistung" stellen="1"} s, k über 1,1 ab einer Sekunde
    nach [150]{quelle="lauf" wert="erste-ueber" grenze="1,1" von="1" spalte="k" mal="100"} cs.

    ```{.befehle}
    lauf: kettenreaktion lauf.csv --seed 1
    ```
    """)


class WorksheetTool(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.program = os.path.join(self.folder.name, "program")
        with open(self.program, "w") as file:
            file.write(PROGRAM)
        os.chmod(self.program, stat.S_IRWXU)
        self.worksheet = os.path.join(self.folder.name, "blatt.md")

    def tearDown(self):
        self.folder.cleanup()

    def run_tool(self, text, *options, environment=None):
        with open(self.worksheet, "w", encoding="utf-8") as file:
            file.write(text)
        result = subprocess.run([sys.executable, TOOL, *options, self.program, self.worksheet], capture_output=True,
                                text=True, env=dict(os.environ, **(environment or {})))
        with open(self.worksheet, encoding="utf-8") as file:
            return result, file.read()

    def test_numbers_that_agree_pass_the_check(self):
        result, text = self.run_tool(WORKSHEET, "--check")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(text, WORKSHEET)

    def test_each_kind_of_number_that_drifted_fails_the_check_and_is_regenerated(self):
        cases = [
            ("[1500]{quelle=\"lauf\" zeile=", "[1499]{quelle=\"lauf\" zeile="),
            ("[1,04]", "[1,03]"),
            ("[1500]{quelle=\"lauf\" wert=\"max\"", "[1250]{quelle=\"lauf\" wert=\"max\""),
            ("[1,5]", "[1,0]"),
            ("[150]", "[50]"),
        ]
        for right, wrong in cases:
            with self.subTest(wrong=wrong):
                drifted = WORKSHEET.replace(right, wrong, 1)
                self.assertNotEqual(drifted, WORKSHEET)
                result, text = self.run_tool(drifted, "--check")
                self.assertEqual(result.returncode, 1)
                self.assertIn("drifted", result.stderr)
                self.assertIn(wrong[1:wrong.index("]")], result.stderr)
                self.assertEqual(text, drifted, "the check changed the worksheet")
                result, text = self.run_tool(drifted)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(text, WORKSHEET)

    def test_worksheets_that_cannot_be_checked_are_refused(self):
        cases = [
            ("an unknown column", WORKSHEET.replace("spalte=\"k\"", "spalte=\"K\"", 1), "no column"),
            ("an unknown command", WORKSHEET.replace("quelle=\"lauf\"", "quelle=\"laeufe\"", 1), "no command"),
            ("a row that is not there", WORKSHEET.replace("zeile=\"1\"", "zeile=\"2\""), "no row"),
            ("a limit never crossed", WORKSHEET.replace("grenze=\"1000\"", "grenze=\"800\""), "never falls"),
            ("a misspelt attribute", WORKSHEET.replace("stellen=\"2\"", "stelle=\"2\""), "unknown attributes"),
            ("another program's command", WORKSHEET.replace("lauf: kettenreaktion", "lauf: ls"), "not a line"),
            ("no number at all", "Nichts.\n", "no number"),
        ]
        for name, text, message in cases:
            with self.subTest(name):
                result, _ = self.run_tool(text, "--check")
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)

    def test_a_failing_command_fails_the_check(self):
        result, _ = self.run_tool(WORKSHEET, "--check", environment={"EXIT": "3"})
        self.assertEqual(result.returncode, 1)
        self.assertIn("exit status 3", result.stderr)


if __name__ == "__main__":
    unittest.main()
