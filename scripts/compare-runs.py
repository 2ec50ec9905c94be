#!/usr/bin/env python3
"""Compares two kro working directories file by file (see compare-runs).

Files must be byte-identical, except what differs by place and time alone:
  - the working directory's own path and the name of the temporary run
    folder, wherever a file names them (parameter files);
  - in .ini files, the values of the time keys (TIME_KEYS);
  - in workbooks (.xlsx), the creation and modification times in
    docProps/core.xml, and in the sheets' cells the times and the working
    directory's path; sheets are compared cell by cell with their shared
    strings resolved (a new string shifts every index after it), every other
    member byte for byte.
Prints each difference and the count of files compared; exit status 1 on a
difference.
"""
import re
import sys
import zipfile
from pathlib import Path

# Keys whose values are the time of a run, an edit or a program file.
TIME_KEYS = re.compile(
    r"^(LastRun|LastEdited|LastEditedDateTime|KrocalcEXEDatetime|AppEXEDatetime)\s*=",
    re.IGNORECASE,
)
CORE_TIMES = re.compile(rb"<dcterms:(created|modified)[^>]*>[^<]*</dcterms:\1>")
RUN_FOLDER = re.compile(rb"Kro7TMP([/\\])T\d+")


def placeless(data: bytes, root: Path) -> bytes:
    """The file's bytes with its working directory and run folder named alike."""
    data = data.replace(str(root).encode(), b"<workdir>")
    return RUN_FOLDER.sub(rb"Kro7TMP\1T<run>", data)


def masked_ini(data: bytes) -> list:
    lines = data.decode("latin-1").splitlines()
    return [line.split("=", 1)[0] + "=<time>" if TIME_KEYS.match(line) else line for line in lines]


ROW = re.compile(rb'<row(?: r="(\d+)")?(?:\s[^>]*?)?(?:/>|>(.*?)</row>)', re.S)
# A cell without its reference is the one after the cell before it in its row.
CELL = re.compile(rb'<c(?: r="([A-Z]+)\d+")?([^>]*?)(?:/>|>(.*?)</c>)', re.S)
SHARED = re.compile(rb"<si>(.*?)</si>", re.S)
TEXT = re.compile(rb"<t[^>]*>(.*?)</t>", re.S)
VALUE = re.compile(rb"<v>(.*?)</v>", re.S)
STAMP = re.compile(rb"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d|\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d\d:\d\d")


def sheet_cells(book: zipfile.ZipFile, name: str, strings: list, root: Path) -> list:
    """The cells of a sheet as (reference, text), shared strings resolved, place and times masked."""
    cells = []
    number = 0  # a row without its number follows the row before it
    for row, row_body in ROW.findall(book.read(name)):
        number = int(row) if row else number + 1
        cells += row_cells(number, row_body or b"", strings, root)
    return cells


def column_number(letters: bytes) -> int:
    number = 0
    for letter in letters:
        number = number * 26 + letter - ord("A") + 1
    return number


def row_cells(row: int, body: bytes, strings: list, root: Path) -> list:
    cells = []
    column = 0
    for letters, attributes, body in CELL.findall(body):
        column = column_number(letters) if letters else column + 1
        ref = b"%d:%d" % (row, column)
        body = body or b""
        if b't="s"' in attributes:
            text = strings[int(VALUE.search(body).group(1))]
        else:
            text = b"".join(TEXT.findall(body)) or (VALUE.search(body).group(1) if VALUE.search(body) else b"")
        cells.append((ref, STAMP.sub(b"<time>", placeless(text, root))))
    return cells


def compare_xlsx(old: Path, new: Path, roots: tuple) -> list:
    problems = []
    with zipfile.ZipFile(old) as a, zipfile.ZipFile(new) as b:
        names_a, names_b = a.namelist(), b.namelist()
        if names_a != names_b:
            return [f"members differ: {names_a} / {names_b}"]
        strings = [
            [b"".join(TEXT.findall(item)) for item in SHARED.findall(book.read("xl/sharedStrings.xml"))]
            if "xl/sharedStrings.xml" in book.namelist() else []
            for book in (a, b)
        ]
        for name in names_a:
            if name == "xl/sharedStrings.xml":
                continue  # compared through the cells that use them
            if name.startswith("xl/worksheets/sheet"):
                cells_a = sheet_cells(a, name, strings[0], roots[0])
                cells_b = sheet_cells(b, name, strings[1], roots[1])
                changed = [ra for (ra, ta), (rb, tb) in zip(cells_a, cells_b) if ra != rb or ta != tb]
                if len(cells_a) != len(cells_b) or changed:
                    problems.append(f"member {name}: {len(cells_a)}/{len(cells_b)} cells, differing from "
                                    f"{(changed or [b'the end'])[0].decode()} ({len(changed)} cells)")
                continue
            data_a, data_b = a.read(name), b.read(name)
            if name == "docProps/core.xml":
                data_a, data_b = CORE_TIMES.sub(b"", data_a), CORE_TIMES.sub(b"", data_b)
            if data_a != data_b:
                problems.append(f"member {name} differs")
    return problems


def compare_file(old: Path, new: Path, roots: tuple) -> list:
    if old.suffix.lower() == ".xlsx":
        return compare_xlsx(old, new, roots)
    data_a, data_b = placeless(old.read_bytes(), roots[0]), placeless(new.read_bytes(), roots[1])
    if data_a == data_b:
        return []
    if old.suffix.lower() == ".ini" and masked_ini(data_a) == masked_ini(data_b):
        return []
    return ["contents differ"]


def main() -> int:
    old_root, new_root = Path(sys.argv[1]), Path(sys.argv[2])
    old_files = {p.relative_to(old_root) for p in old_root.rglob("*") if p.is_file()}
    new_files = {p.relative_to(new_root) for p in new_root.rglob("*") if p.is_file()}
    differences = 0
    for missing in sorted(old_files - new_files):
        print(f"only in old: {missing}")
        differences += 1
    for extra in sorted(new_files - old_files):
        print(f"only in new: {extra}")
        differences += 1
    for relative in sorted(old_files & new_files):
        for problem in compare_file(old_root / relative, new_root / relative, (old_root.resolve(), new_root.resolve())):
            print(f"{relative}: {problem}")
            differences += 1
    compared = len(old_files & new_files)
    print(f"{compared} files compared, {differences} differences")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
