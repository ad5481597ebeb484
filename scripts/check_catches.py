#!/usr/bin/env python3
"""Error check: no catch-all swallows a failure unexplained.

Reads every C and C++ source the repository tracks, outside the test code (folders named
"tests", "testsupport" or "roads", and the fuzz and benchmark programs, whose catches of a
reader's errors are their point), and fails on a catch-all block -- `catch (...)` or a catch of
`std::exception` -- that

- is empty: no statement and no comment;
- drops the error: it neither rethrows, nor hands the error on (the caught object's name, or
  `std::current_exception()`, or a helper named for the current error, such as
  `LogCurrentError` or `ReportCurrentErrorLater`), nor says in a comment why the failure may be
  dropped there.

A comment inside the block (or after its opening brace) counts as the reason. A catch of a
narrower type is not checked: it names the one failure it expects.

Usage: check_catches.py [folder]   (the top of the checkout by default)
"""

import os
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".cpp", ".c", ".h", ".mm", ".hpp", ".cc")
TEST_FOLDERS = {"tests", "testsupport", "roads", "fuzz", "bench"}
CATCH = re.compile(r"\bcatch\s*\(")
# std::exception by value, reference or const reference, named or not.
STD_EXCEPTION = re.compile(
    r"^(?:const\s+)?(?:std::)?exception(?:\s+const)?\s*&?\s*([A-Za-z_]\w*)?$")
HANDS_ON = re.compile(r"\bthrow\b|current_exception|rethrow_exception|\w*Current\w*Error\w*\s*\(")


def tracked_sources(top):
    try:
        out = subprocess.run(["git", "-C", top, "ls-files"], check=True, capture_output=True,
                             text=True).stdout.split("\n")
    except (OSError, subprocess.CalledProcessError):
        out = []
        for folder, _, files in os.walk(top):
            for name in files:
                out.append(os.path.relpath(os.path.join(folder, name), top))
    for path in out:
        if not path.endswith(SOURCE_SUFFIXES):
            continue
        parts = path.replace("\\", "/").split("/")
        if parts[0] == "build" or any(p in TEST_FOLDERS for p in parts[:-1]):
            continue
        yield path


def blank_out(text):
    """The text with comments, string and character literals replaced by spaces (newlines
    kept), and the list of (start, end) spans of the comments."""
    out = list(text)
    comments = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            comments.append((i, end))
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            comments.append((i, end))
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum()
                                                                        or text[i - 1] == "_")):
            paren = text.find("(", i + 2)
            delim = text[i + 2:paren] if paren >= 0 else ""
            close = text.find(")" + delim + '"', paren + 1) if paren >= 0 else -1
            end = n if close < 0 else close + len(delim) + 2
        elif c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum()):
            # A quote after a digit or letter is a digit separator (1'000), not a literal.
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            end = min(j + 1, n)
        else:
            i += 1
            continue
        for k in range(i, end):
            if out[k] != "\n":
                out[k] = " "
        i = end
    return "".join(out), comments


def find_problems(path, text):
    code, comments = blank_out(text)
    problems = []
    for match in CATCH.finditer(code):
        depth, j = 1, match.end()
        while j < len(code) and depth:
            depth += {"(": 1, ")": -1}.get(code[j], 0)
            j += 1
        what = " ".join(code[match.end():j - 1].split())
        named = None
        if what != "...":
            exception = STD_EXCEPTION.match(what)
            if not exception:
                continue
            named = exception.group(1)
        open_brace = code.find("{", j)
        if open_brace < 0:
            continue
        depth, k = 1, open_brace + 1
        while k < len(code) and depth:
            depth += {"{": 1, "}": -1}.get(code[k], 0)
            k += 1
        body = code[open_brace + 1:k - 1]
        has_comment = any(open_brace < start < k for start, _ in comments)
        line = code.count("\n", 0, match.start()) + 1
        where = f"{path}:{line}: catch ({what})"
        if not body.strip():
            if not has_comment:
                problems.append(f"{where} is empty")
            continue
        if has_comment or HANDS_ON.search(body):
            continue
        if named and re.search(r"\b" + re.escape(named) + r"\b", body):
            continue
        problems.append(f"{where} drops the error without a comment saying why")
    return problems


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    problems = []
    for path in tracked_sources(top):
        try:
            with open(os.path.join(top, path), encoding="utf-8", errors="replace") as f:
                text = f.read()
        except OSError:
            continue
        problems.extend(find_problems(path, text))
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"{len(problems)} catch-all block(s) hide a failure: rethrow it, hand it on with its"
              " text, or say in a comment why it may be dropped", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
