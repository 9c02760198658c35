#!/usr/bin/env python3
"""Keeps the numbers of the worksheets' expected results true to the program.

A worksheet names the program's headless runs it takes numbers from in a fenced block of class "befehle", one
"name: command" a line, the command as a teacher types it (kettenreaktion --series serie.csv ...). Each number is a
span that names its run and where in the run's table it stands:

    [0,93]{quelle="scheibe" zeile="20" spalte="k am Anfang (Mittel)"}
    [1843]{quelle="stäbe-raus" wert="max" spalte="Leistung in Spaltungen pro Sekunde" bis="30"}

zeile picks the row whose first column holds that number; wert computes max, min or mittel of the column over the
rows whose first column lies from von to bis, or erste-unter and erste-ueber, the first column of the first row
where the column falls below or rises above grenze. stellen gives the decimals (0 unless given), mal a factor
(100 for a share in per cent). Numbers are written in German, with a decimal comma.

    worksheets.py PROGRAM FILE...          writes the regenerated numbers into the files
    worksheets.py --check PROGRAM FILE...  changes nothing, and fails naming every number that drifted

Each command runs once, in a folder of its own, with German as the language; the one CSV file it writes is its
table.
"""

import csv
import math
import os
import re
import shlex
import subprocess
import sys
import tempfile

PROGRAM_NAME = "kettenreaktion"
# A fenced block of commands: ```{.befehle} ... ```.
COMMANDS_BLOCK = re.compile(r"^```\s*\{\s*\.befehle\s*\}\s*\n(.*?)^```\s*$", re.MULTILINE | re.DOTALL)
# A number with its attributes; the attributes are pandoc's key="value" pairs.
NUMBER_SPAN = re.compile(r"\[([^\[\]]*)\]\{([^{}]*\bquelle=[^{}]*)\}")
ATTRIBUTE = re.compile(r'([\w-]+)="([^"]*)"')
AGGREGATES = {
    "max": max,
    "min": min,
    "mittel": lambda values: math.fsum(values) / len(values),
}
ROUNDING_MARGIN = 1e-9
KNOWN_ATTRIBUTES = {"quelle", "zeile", "spalte", "wert", "von", "bis", "grenze", "stellen", "mal"}


class WorksheetError(Exception):
    pass


def commands_of(text, where):
    commands = {}
    for block in COMMANDS_BLOCK.finditer(text):
        for line in block.group(1).splitlines():
            if not line.strip():
                continue
            name, separator, command = line.partition(":")
            if not separator or not command.split() or command.split()[0] != PROGRAM_NAME:
                raise WorksheetError(f"{where}: not a line 'name: {PROGRAM_NAME} ...': {line}")
            if name.strip() in commands:
                raise WorksheetError(f"{where}: the command {name.strip()} is named twice")
            commands[name.strip()] = command.strip()
    return commands


def german_number(text):
    try:
        return float(text.replace(",", "."))
    except ValueError:
        return None


class Runner:
    """Runs each command once and keeps its table: a header and rows of cells."""

    def __init__(self, program):
        self.program = os.path.abspath(program)
        self.tables = {}

    def table(self, command):
        if command not in self.tables:
            self.tables[command] = self.run(command)
        return self.tables[command]

    def run(self, command):
        arguments = [self.program] + shlex.split(command)[1:]
        environment = dict(os.environ, LANG="de_DE.UTF-8", LC_ALL="de_DE.UTF-8", QT_QPA_PLATFORM="offscreen")
        with tempfile.TemporaryDirectory(prefix="worksheet-") as folder:
            result = subprocess.run(arguments, cwd=folder, env=environment, capture_output=True, text=True)
            if result.returncode != 0:
                raise WorksheetError(f"{command}: exit status {result.returncode}: {result.stderr.strip()}")
            written = [name for name in os.listdir(folder) if name.endswith(".csv")]
            if len(written) != 1:
                raise WorksheetError(f"{command}: wrote {len(written)} CSV files, not one")
            with open(os.path.join(folder, written[0]), encoding="utf-8", newline="") as file:
                rows = list(csv.reader(file))
        if not rows:
            raise WorksheetError(f"{command}: wrote an empty table")
        return rows[0], rows[1:]


def column_values(header, rows, column, where):
    if column not in header:
        raise WorksheetError(f"{where}: no column '{column}' in {header}")
    index = header.index(column)
    return [(float(row[0]), float(row[index])) for row in rows if row[index] != ""]


def value_of(attributes, header, rows, where):
    column = attributes.get("spalte")
    if column is None:
        raise WorksheetError(f"{where}: no spalte")
    values = column_values(header, rows, column, where)
    if "zeile" in attributes:
        key = german_number(attributes["zeile"])
        found = [value for first, value in values if first == key]
        if not found:
            raise WorksheetError(f"{where}: no row {attributes['zeile']} with a value in '{column}'")
        return found[0]
    statistic = attributes.get("wert")
    low = german_number(attributes.get("von", "-inf"))
    high = german_number(attributes.get("bis", "inf"))
    within = [(first, value) for first, value in values if low <= first <= high]
    if not within:
        raise WorksheetError(f"{where}: no values in '{column}' from {low} to {high}")
    if statistic in AGGREGATES:
        return AGGREGATES[statistic]([value for _, value in within])
    if statistic in ("erste-unter", "erste-ueber"):
        limit = german_number(attributes.get("grenze", ""))
        if limit is None:
            raise WorksheetError(f"{where}: {statistic} needs a grenze")
        below = statistic == "erste-unter"
        for first, value in within:
            if (value < limit) if below else (value > limit):
                return first
        raise WorksheetError(f"{where}: '{column}' never {'falls below' if below else 'rises above'} {limit}")
    raise WorksheetError(f"{where}: neither zeile nor a wert of {sorted(AGGREGATES)}, erste-unter, erste-ueber")


def formatted(value, attributes):
    decimals = int(attributes.get("stellen", "0"))
    factor = german_number(attributes.get("mal", "1"))
    scaled = value * factor
    # Rounded half away from zero, as a pupil rounds, and never "-0". The margin keeps a mean such as 1.035, which
    # binary fractions hold as 1.03499..., rounding up as its decimals say.
    rounded = math.floor(abs(scaled) * 10**decimals + 0.5 + ROUNDING_MARGIN) / 10**decimals
    text = f"{rounded:.{decimals}f}".replace(".", ",")
    return ("-" + text) if scaled < 0 and rounded != 0 else text


def regenerate(text, path, runner):
    """Returns the text with every number regenerated, and the numbers that changed."""
    commands = commands_of(text, path)
    changes = []

    def replace(match):
        line = text.count("\n", 0, match.start()) + 1
        where = f"{path}:{line}"
        attributes = dict(ATTRIBUTE.findall(match.group(2)))
        unknown = set(attributes) - KNOWN_ATTRIBUTES
        if unknown:
            raise WorksheetError(f"{where}: unknown attributes {sorted(unknown)}")
        source = attributes["quelle"]
        if source not in commands:
            raise WorksheetError(f"{where}: no command named {source}")
        header, rows = runner.table(commands[source])
        number = formatted(value_of(attributes, header, rows, where), attributes)
        if number != match.group(1):
            changes.append(f"{where}: {match.group(1)} is now {number} ({commands[source]})")
        return f"[{number}]{{{match.group(2)}}}"

    return NUMBER_SPAN.sub(replace, text), changes


def main(arguments):
    check = arguments[:1] == ["--check"]
    if check:
        arguments = arguments[1:]
    if len(arguments) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    runner = Runner(arguments[0])
    drifted = []
    try:
        for path in arguments[1:]:
            with open(path, encoding="utf-8") as file:
                text = file.read()
            if NUMBER_SPAN.search(text) is None:
                raise WorksheetError(f"{path}: no number taken from the program")
            new_text, changes = regenerate(text, path, runner)
            drifted += changes
            if changes and not check:
                with open(path, "w", encoding="utf-8") as file:
                    file.write(new_text)
    except WorksheetError as error:
        print(f"worksheets: {error}", file=sys.stderr)
        return 1
    for change in drifted:
        print(("worksheets: drifted: " if check else "worksheets: ") + change, file=sys.stderr)
    return 1 if check and drifted else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
