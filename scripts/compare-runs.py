#!/usr/bin/env python3
"""Compares two kro working directories file by file (see compare-runs).

Files must be byte-identical, except the times a run or an edit stamps:
  - in .ini files, the values of the time keys (TIME_KEYS);
  - in workbooks (.xlsx), the creation and modification times in
    docProps/core.xml; every other member must be byte-identical.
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


def masked_ini(data: bytes) -> list:
    lines = data.decode("latin-1").splitlines()
    return [line.split("=", 1)[0] + "=<time>" if TIME_KEYS.match(line) else line for line in lines]


def compare_xlsx(old: Path, new: Path) -> list:
    problems = []
    with zipfile.ZipFile(old) as a, zipfile.ZipFile(new) as b:
        names_a, names_b = a.namelist(), b.namelist()
        if names_a != names_b:
            return [f"members differ: {names_a} / {names_b}"]
        for name in names_a:
            data_a, data_b = a.read(name), b.read(name)
            if name == "docProps/core.xml":
                data_a, data_b = CORE_TIMES.sub(b"", data_a), CORE_TIMES.sub(b"", data_b)
            if data_a != data_b:
                problems.append(f"member {name} differs")
    return problems


def compare_file(old: Path, new: Path) -> list:
    if old.suffix.lower() == ".xlsx":
        return compare_xlsx(old, new)
    data_a, data_b = old.read_bytes(), new.read_bytes()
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
        for problem in compare_file(old_root / relative, new_root / relative):
            print(f"{relative}: {problem}")
            differences += 1
    compared = len(old_files & new_files)
    print(f"{compared} files compared, {differences} differences")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
