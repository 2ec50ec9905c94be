#!/usr/bin/env python3
"""Every cell of a workbook as an independent reader (openpyxl) sees it.

  workbook-cells.py dump BOOK.xlsx [LABEL]      prints one line per cell:
      label, sheet, cell, type, value, number format (tab-separated)
  workbook-cells.py write OUT.tsv.gz LABEL BOOK.xlsx [LABEL BOOK.xlsx ...]
      writes the dumps of the books, each under its label, gzip'd
  workbook-cells.py compare EXPECTED.tsv.gz LABEL BOOK.xlsx
      compares BOOK with the lines of LABEL in EXPECTED; status 0 when
      they agree, 1 with the differences on standard output.

A date that was written as a text may now be a date: it agrees when the
date, written in its cell's number format, is the old text. The days of the
daily sheet must read as dates. Status 77 when
openpyxl is missing.
"""
import datetime
import gzip
import re
import sys

try:
    import openpyxl
except ImportError:
    print("python3-openpyxl is not installed", file=sys.stderr)
    sys.exit(77)

# Settings rows whose values depend on where and when the book was written.
VARYING_SETTINGS = {"Program", "Results read", "Analysis folder"}


def value_text(value):
    if isinstance(value, bool):
        return "b", str(value)
    if isinstance(value, (int, float)):
        return "n", repr(float(value))
    if isinstance(value, datetime.datetime):
        return "d", value.isoformat()
    return "s", str(value)


def cells(path, label):
    book = openpyxl.load_workbook(path)
    for sheet in book.worksheets:
        varying_rows = set()
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                if sheet.title == "settings" and cell.column == 1 and cell.value in VARYING_SETTINGS:
                    varying_rows.add(cell.row)
                kind, text = value_text(cell.value)
                if sheet.title == "settings" and cell.column > 1 and cell.row in varying_rows:
                    text = "*"
                yield (label, sheet.title, cell.coordinate, kind, text, cell.number_format)


MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"]


def date_text(value, code):
    """value written with a date format of days, months and years."""
    date = datetime.date.fromisoformat(value[:10])
    pieces = {"yyyy": "%04d" % date.year, "yy": "%02d" % (date.year % 100), "mmmm": MONTHS[date.month - 1],
              "mmm": MONTHS[date.month - 1][:3], "mm": "%02d" % date.month, "m": str(date.month),
              "dd": "%02d" % date.day, "d": str(date.day)}
    out = ""
    for token in re.findall(r'yyyy|yy|mmmm|mmm|mm|m|dd|d|\\.|"[^"]*"|.', code):
        if token in pieces:
            out += pieces[token]
        elif token.startswith("\\"):
            out += token[1:]
        elif token.startswith('"'):
            out += token[1:-1]
        else:
            out += token
    return out


def is_daily_date(line):
    sheet, ref = line[1], line[2]
    return sheet == "daily efcs" and re.fullmatch(r"A([3-9]|\d\d+)", ref) is not None


def agrees(expected, actual):
    if is_daily_date(expected) and actual[3] != "d":
        return False  # the days of the daily sheet read as dates
    if expected == actual:
        return True
    (_, sheet, ref, kind, text, code), (_, sheet2, ref2, kind2, text2, code2) = expected, actual
    if (sheet, ref) != (sheet2, ref2):
        return False
    return kind == "s" and code == "General" and kind2 == "d" and date_text(text2, code2) == text


def main(argv):
    if len(argv) >= 3 and argv[1] == "dump":
        for line in cells(argv[2], argv[3] if len(argv) > 3 else "book"):
            print("\t".join(line))
        return 0
    if len(argv) >= 5 and argv[1] == "write" and len(argv) % 2 == 1:
        with gzip.GzipFile(argv[2], "wb", mtime=0) as raw:
            for label, path in zip(argv[3::2], argv[4::2]):
                for line in cells(path, label):
                    raw.write(("\t".join(line) + "\n").encode("utf-8"))
        return 0
    if len(argv) == 5 and argv[1] == "compare":
        with gzip.open(argv[2], "rt", encoding="utf-8") as reference:
            expected = [tuple(line.rstrip("\n").split("\t")) for line in reference]
        expected = [line for line in expected if line[0] == argv[3]]
        actual = list(cells(argv[4], argv[3]))
        if not expected:
            print("no cells of %s in the reference" % argv[3])
            return 1
        problems = [(e, a) for e, a in zip(expected, actual) if not agrees(e, a)]
        if len(expected) != len(actual):
            print("%d cells, expected %d" % (len(actual), len(expected)))
        for e, a in problems[:20]:
            print("expected %s\n     got %s" % ("\t".join(e), "\t".join(a)))
        return 0 if not problems and len(expected) == len(actual) else 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
