#!/usr/bin/env python3
"""Levelization check: the project's targets form a one-way stack.

Reads <build>/tolvarine-levels.txt (written by CMake: each library, test binary, benchmark and
fuzz target with its header folders, the libraries it links and its source files) and fails when

- the libraries link each other in a cycle;
- a file of a target includes one of our headers that belongs to a library the target does not
  build on (its own, or one it links, directly or through others);
- two libraries own a header of the same name (includes are by plain name).

Test binaries, benchmarks and fuzz targets may also include the headers beside their own
sources. The test support (an interface target of headers only, TestSupport) sits above every
library: its own includes are not checked, and no library may link it. Headers that no target
of ours owns (system and outside libraries) are not checked.

Usage: check_levels.py <build folder>
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCE_SUFFIXES = (".cpp", ".c", ".h")


def read_targets(path):
    targets = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            name, kind, headers, links, sources = (line.split("\t") + [""] * 5)[:5]
            targets[name] = {
                "kind": kind,
                "headers": [d for d in headers.split(";") if d],
                "links": [l for l in links.split(";") if l],
                "sources": [s for s in sources.split(";") if s],
            }
    return targets


def is_library(target):
    return target["kind"].endswith("_LIBRARY")


def find_cycle(graph):
    """A list of nodes forming a cycle in the graph, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in graph.get(node, ()):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                cycle = visit(nxt)
                if cycle:
                    return cycle
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            cycle = visit(node)
            if cycle:
                return cycle
    return None


def closure(graph, start):
    seen = set()
    todo = list(start)
    while todo:
        node = todo.pop()
        if node in seen:
            continue
        seen.add(node)
        todo.extend(graph.get(node, ()))
    return seen


def files_under(folder):
    for root, _, names in os.walk(folder):
        for name in names:
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(root, name)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    levels = os.path.join(sys.argv[1], "tolvarine-levels.txt")
    if not os.path.exists(levels):
        print(f"check_levels: {levels} is missing: configure the build first", file=sys.stderr)
        return 2
    targets = read_targets(levels)
    libraries = {n for n, t in targets.items() if is_library(t)}
    problems = []

    # Who owns each header name.
    owner = {}
    for name in sorted(libraries):
        for folder in targets[name]["headers"]:
            for path in files_under(folder):
                if not path.endswith(".h"):
                    continue
                header = os.path.basename(path)
                if header in owner and owner[header] != name:
                    problems.append(f"{header} is a header of both {owner[header]} and {name}")
                owner[header] = name

    graph = {n: [l for l in targets[n]["links"] if l in libraries] for n in targets}
    cycle = find_cycle({n: graph[n] for n in libraries})
    if cycle:
        problems.append("libraries link in a cycle: " + " -> ".join(cycle))

    support = {n for n, t in targets.items() if t["kind"] == "INTERFACE_LIBRARY"}
    for name in sorted(libraries - support):
        for link in graph[name]:
            if link in support:
                problems.append(f"{name} links {link}, which only tests, benchmarks and fuzz "
                                "targets may link")

    for name in sorted(targets):
        if name in support:
            continue
        target = targets[name]
        allowed = closure(graph, [name])
        files = set(target["sources"])
        local = set()
        if is_library(target):
            for folder in target["headers"]:
                files.update(files_under(folder))
        for source in target["sources"]:
            # Headers beside the sources (private headers, test kits) belong to the target.
            local.add(os.path.dirname(source))
        if is_library(target):
            for folder in local:
                files.update(p for p in files_under(folder) if p.endswith(".h"))
            local_headers = set()
        else:
            # A program's folder may hold kits for its neighbours (fuzz targets share one): check
            # only the local headers its own sources reach.
            by_name = {os.path.basename(p): p for d in local for p in files_under(d) if p.endswith(".h")}
            local_headers = set(by_name)
            pending = list(files)
            while pending:
                path = pending.pop()
                if not os.path.exists(path):
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    for include in INCLUDE.findall(f.read()):
                        found = by_name.get(os.path.basename(include))
                        if found and found not in files:
                            files.add(found)
                            pending.append(found)
        for path in sorted(files):
            if not os.path.exists(path):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for include in INCLUDE.findall(text):
                header = os.path.basename(include)
                if header in local_headers:
                    continue
                lib = owner.get(header)
                if lib is None or lib in allowed:
                    continue
                problems.append(f"{name}: {os.path.relpath(path)} includes {include} of {lib}, "
                                f"which {name} does not build on")

    for problem in problems:
        print("check_levels: " + problem, file=sys.stderr)
    if problems:
        return 1
    print(f"check_levels: {len(libraries)} libraries, {len(targets) - len(libraries)} programs "
          "and test binaries: no cycle, no include from a target above")
    return 0


if __name__ == "__main__":
    sys.exit(main())
