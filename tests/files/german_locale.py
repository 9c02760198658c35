#!/usr/bin/python3
"""Every table the program writes, written on a German desktop and read back as a spreadsheet reads it.

Under de_DE.UTF-8, generated here into a folder of the test's own, the program writes the experiment's Serie and the
reactor's log in every language: through the windows' save dialogs and headless with --series and --log, each in
both dialects. Python's csv module reads each file back, and every field is checked: as many as the header has
columns, numbers with the dialect's decimal separator and nothing else, the same numbers in both dialects and in
every language, and the columns' names as the reader's language writes them.

Usage: german_locale.py PROGRAM SAVE_TABLES
"""

import csv
import os
import re
import subprocess
import sys
import tempfile

LANGUAGES = ["de", "en", "tr", "pl", "uk"]
LOCALE = "de_DE.UTF-8"
BYTE_ORDER_MARK = "\ufeff"
RUNS = 3
LOG_SECONDS = 10

# The dialects as the files are named: the separator between columns and in numbers, and whether a byte order mark
# leads the file.
DIALECTS = {
    "comma": (",", ".", False),
    "semicolon": (";", ",", True),
}

# The columns' names in the languages whose names hold a comma, which split them before they were quoted, and in
# German and English; the others are checked for the number of columns.
HEADERS = {
    ("experiment", "de"): ["Menge", "Läufe", "Anteil der Läufe mit Kettenreaktion", "k am Anfang",
                           "k am Anfang: untere 95-Prozent-Grenze", "k am Anfang: obere 95-Prozent-Grenze"],
    ("experiment", "en"): ["Number of nuclei", "Runs", "Fraction of runs with a chain reaction", "k at the start",
                           "k at the start: lower 95 percent bound", "k at the start: upper 95 percent bound"],
    ("reactor", "de"): ["Zeit in s", "Leistung in Spaltungen pro Sekunde", "k", "Steuerstäbe eingefahren in %",
                        "Status"],
    ("reactor", "en"): ["Time in s", "Power in fissions per second", "k", "Control rods inserted in %", "Status"],
    ("reactor", "uk"): ["Час, с", "Потужність у поділах за секунду", "k", "Введення керувальних стрижнів у %", "Стан"],
}
COLUMNS = {"experiment": 6, "reactor": 5}
# The columns of words rather than numbers: the reactor's status line.
TEXT = {"experiment": set(), "reactor": {4}}
# The reactor's k is empty while no neutron has ended its flight.
MAY_BE_EMPTY = {"experiment": set(), "reactor": {2}}


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def german_environment(locales):
    """The environment of a German desktop, with the locale generated into the folder locales."""
    target = os.path.join(locales, LOCALE)
    os.makedirs(target)
    generated = subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", target], capture_output=True, text=True)
    if not os.path.isfile(os.path.join(target, "LC_NUMERIC")):
        fail("localedef cannot generate " + LOCALE + ": " + generated.stderr)
    environment = {key: value for key, value in os.environ.items() if not key.startswith("LC_") and key != "LANGUAGE"}
    environment.update(LANG=LOCALE, LOCPATH=locales, QT_QPA_PLATFORM="offscreen")
    decimal = subprocess.run(["locale", "decimal_point"], env=environment, capture_output=True, text=True).stdout
    if decimal.strip() != ",":
        fail("the generated locale is not in force: decimal point " + repr(decimal))
    return environment


def run(arguments, environment):
    result = subprocess.run(arguments, env=environment, capture_output=True, text=True)
    if result.returncode != 0:
        fail(" ".join(arguments) + " failed: " + result.stderr)


def write_tables(program, save_tables, folder, environment):
    """Writes every table in every language; returns (path, window, language, dialect) for each."""
    tables = []
    for language in LANGUAGES:
        saved = os.path.join(folder, language)
        os.mkdir(saved)
        run([save_tables, language, saved], environment)
        for dialect in DIALECTS:
            semicolons = ["--semicolons"] if dialect == "semicolon" else []
            for window in COLUMNS:
                tables.append((os.path.join(saved, window + "-" + dialect + ".csv"), window, language, dialect))
            series = os.path.join(saved, "series-" + dialect + ".csv")
            run([program, "--lang", language, "--series", series, "--runs", str(RUNS), "--seed", "3"] + semicolons,
                environment)
            log = os.path.join(saved, "log-" + dialect + ".csv")
            run([program, "--lang", language, "--reactor", "--log", log, "--seconds", str(LOG_SECONDS), "--seed",
                 "3"] + semicolons, environment)
            tables += [(series, "experiment", language, dialect), (log, "reactor", language, dialect)]
    return tables


def read_table(path, window, language, dialect):
    """The table's rows of numbers, each field checked and read as a float or None."""
    separator, decimal, marked = DIALECTS[dialect]
    with open(path, encoding="utf-8", newline="") as file:
        text = file.read()
    if text.startswith(BYTE_ORDER_MARK) != marked:
        fail(path + ": a byte order mark where the dialect has none, or none where it has one")
    rows = list(csv.reader(text.removeprefix(BYTE_ORDER_MARK).splitlines(), delimiter=separator, strict=True))
    header, body = rows[0], rows[1:]
    if len(header) != COLUMNS[window] or not all(header):
        fail(path + ": a header of " + str(len(header)) + " columns: " + repr(header))
    expected = HEADERS.get((window, language))
    if expected and header != expected:
        fail(path + ": the header " + repr(header) + ", not " + repr(expected))
    if not body:
        fail(path + ": no rows")
    number = re.compile(r"^-?[0-9]+(" + re.escape(decimal) + r"[0-9]+)?$")
    numbers = []
    for line, row in enumerate(body, start=2):
        if len(row) != len(header):
            fail(path + ": line " + str(line) + " has " + str(len(row)) + " fields: " + repr(row))
        values = []
        for column, field in enumerate(row):
            if column in TEXT[window]:
                if not field:
                    fail(path + ": line " + str(line) + " has no words in column " + str(column + 1))
                values.append(None)
            elif field == "" and column in MAY_BE_EMPTY[window]:
                values.append(None)
            elif number.match(field):
                values.append(float(field.replace(decimal, ".")))
            else:
                fail(path + ": line " + str(line) + ", column " + str(column + 1) + " is not a number: " + repr(field))
        numbers.append(values)
    return numbers


def check_known_values(path, window, numbers, runs):
    """Values fixed by what was asked for: the runs per amount, and the log's two rows a second."""
    if window == "experiment":
        if any(row[1] != runs for row in numbers):
            fail(path + ": the runs column is not " + str(runs) + " throughout")
    else:
        if [row[0] for row in numbers] != [0.5 * index for index in range(len(numbers))]:
            fail(path + ": the times are not 0, 0.5, 1, … s")


def main():
    program, save_tables = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as folder:
        environment = german_environment(os.path.join(folder, "locales"))
        tables = write_tables(program, save_tables, folder, environment)
        # The numbers of each kind of table, which neither the language nor the dialect may change.
        first = {}
        for path, window, language, dialect in tables:
            numbers = read_table(path, window, language, dialect)
            kind = os.path.basename(path).split("-")[0]
            check_known_values(path, window, numbers, RUNS if kind == "series" else 100)
            if first.setdefault(kind, (path, numbers))[1] != numbers:
                fail(path + ": other numbers than " + first[kind][0])
        print(str(len(tables)) + " tables read back field by field under " + LOCALE)
    print("1 passed, 0 failed")


main()
