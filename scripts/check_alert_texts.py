#!/usr/bin/env python3
"""Every numbered alert the program shows must have its text among the shipped resources.

Looks for StringAlert calls whose string id is a literal or a named constant defined in the same
source tree, and checks that Resources.xml (or the GUI description's localized ALERT_STRING_
texts) holds a string of that id. Exits 1 and names the missing ids otherwise."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def shipped_ids():
    data = os.path.join(ROOT, "data", "share", "tolvarine")
    with open(os.path.join(data, "Resources.xml"), encoding="utf-8") as f:
        ids = {int(i) for i in re.findall(r'<resource type="STR " id="(\d+)"', f.read())}
    for folder, _, files in os.walk(os.path.join(data, "SpecialPurpose")):
        for name in files:
            with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                ids |= {int(i) for i in re.findall(r"ALERT_STRING_(\d+)", f.read())}
    return ids


def sources():
    for top in ("app", "plugin"):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            if os.sep + "tests" in folder:
                continue
            for name in files:
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(folder, name)
                    with open(path, encoding="utf-8", errors="ignore") as f:
                        yield path, f.read()


def main():
    texts = dict(sources())
    constants = {}
    for text in texts.values():
        for name, value in re.findall(r"constexpr\s+(?:short|int|std::int16_t)\s+(k\w+)\s*=\s*(\d+)\s*;", text):
            constants.setdefault(name, set()).add(int(value))
    have = shipped_ids()
    missing = {}
    for path, text in texts.items():
        for match in re.finditer(r"StringAlert(?:Wide)?\(\s*[^,()]+,\s*([A-Za-z_]\w*|\d+)\s*,", text):
            arg = match.group(1)
            ids = {int(arg)} if arg.isdigit() else constants.get(arg, set())
            for i in ids:
                if i > 0 and i not in have:
                    missing.setdefault(i, set()).add(os.path.relpath(path, ROOT))
    for i in sorted(missing):
        print(f"check_alert_texts: alert {i} has no text ({', '.join(sorted(missing[i]))})")
    if missing:
        return 1
    print("check_alert_texts: every alert shown has its text")
    return 0


if __name__ == "__main__":
    sys.exit(main())
