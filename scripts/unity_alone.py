#!/usr/bin/env python3
"""Lists the library sources that must be compiled on their own, not in a unit with others.

A unit (cmake/Tolvarine.cmake, tolvarine_units) includes several sources of one target in a row,
so what one of them declares for itself reaches those after it. Most clashes stop the compiler
(two definitions of one name), but some change a call without a word: a file-local function
joins the overloads another source calls by the same name, a using-directive or a macro changes
what a later source's names mean. A source is compiled alone when, in its unit,
- it has a using-directive at file scope, or defines a macro it does not undefine,
- it defines a file-local function or variable whose name its library's sources or headers
  declare as a function, or another library's headers as a variable,
- it defines a name at namespace scope that another source of the unit defines too (of two, the
  one with more such clashes).

Usage: scripts/unity_alone.py build/default   prints the list (paths from the top of the checkout)
       scripts/unity_alone.py build/default --check cmake/LibraryAlone.cmake
                                              fails if a source that must be alone is not listed
Needs universal-ctags.
"""
import collections
import json
import os
import re
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MEMBER_SCOPES = {"class", "struct", "union", "enum"}


def library_sources(build):
    """Each static library's own C++ sources (no generated ones), from the levels file."""
    targets = {}
    # The build folder's checkout (<checkout>/build/<preset>) names the paths in the file.
    root = os.path.dirname(os.path.dirname(os.path.abspath(build)))
    with open(os.path.join(build, "tolvarine-levels.txt"), encoding="utf-8") as levels:
        for line in levels:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 5 or fields[1] != "STATIC_LIBRARY":
                continue
            sources = []
            for path in fields[4].split(";"):
                rel = os.path.relpath(path, root)
                if path.endswith(".cpp") and not rel.startswith("..") and "_units/" not in rel:
                    sources.append(rel)
            headerDirs = [os.path.relpath(d, root) for d in fields[2].split(";") if d]
            targets[fields[0]] = (sources, headerDirs)
    return targets


def tags(paths):
    if not paths:
        return []
    out = subprocess.run(["ctags", "--output-format=json", "--fields=+KsZF", "--c++-kinds=fpvcsugte",
                          "--language-force=C++", "-o", "-"] + paths,
                         cwd=TOP, capture_output=True, text=True, check=True).stdout
    found = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
    # ctags takes `static_assert(Check(), "...");` for a declaration of a function Check.
    found = [tag for tag in found if not tag.get("typeref", "").startswith("typename:static_assert")]
    # What a function body declares (a struct, an enum and its enumerators) no other source sees.
    functions = {(tag["path"], scoped_name(tag)) for tag in found if tag["kind"] == "function"}
    return [tag for tag in found if not in_function(tag, functions)]


def scoped_name(tag):
    return f"{tag['scope']}::{tag['name']}" if tag.get("scope") else tag["name"]


def in_function(tag, functions):
    if tag.get("scopeKind") == "function":
        return True
    parts = tag.get("scope", "").split("::")
    return any((tag["path"], "::".join(parts[:n])) in functions for n in range(1, len(parts) + 1))


def free_function(tag):
    return tag.get("scopeKind") not in MEMBER_SCOPES


TYPES = {"class", "struct", "union", "enum", "typedef", "enumerator"}


def defines_name(tag):
    """A name of its own that a source defines at namespace scope, which another source of its
    unit may not define again (a type, a variable, an enumerator) or may call (a file-local
    function)."""
    if tag["kind"] in TYPES or tag["kind"] == "variable":
        return tag["kind"] == "enumerator" or free_function(tag)
    if tag["kind"] == "prototype" and tag["path"].endswith(".cpp"):
        # ctags marks every declaration in a source as the file's own, also one of a function
        # another source defines: only a static or anonymous one is.
        anonymous = "__anon" in tag.get("scope", "")
        own = anonymous or re.match(r"/\^\s*static\b", tag.get("pattern", ""))
        return constructed_variable(tag) or bool(free_function(tag) and own)
    return file_local(tag)


def defined_key(tag):
    """The name, and for an alias what it names: an alias may be declared again for the type it
    names already, so two sources that both say `using Rect = qk::RectTemplate<double>;` in one
    scope do not clash, where two aliases Angle of different types do."""
    if tag["kind"] == "typedef":
        # Every source's anonymous namespace is the unit's one.
        scope = re.sub(r"__anon\w+", "__anon", tag.get("scope", ""))
        return (tag["name"], f"{scope}:{tag.get('typeref', '')}")
    return (tag["name"], None)


def names(keys):
    return {name for name, _ in keys}


def clash(a, b):
    """The names two sources both define, but for the aliases they declare alike."""
    return names(a) & names(b) - names({key for key in a & b if key[1] is not None})


def constructed_variable(tag):
    """ctags takes a constant constructed from names, `const ZVColor kGrey(kHalf, kHalf);`, for a
    declaration of a function returning a constant; a function returning a constant by value is
    rare enough that such a "prototype" is taken for the constant it is."""
    typeref = tag.get("typeref", "")
    return (free_function(tag) and re.match(r"typename:(static )?(constexpr |const )", typeref)
            and not re.search(r"[&*]\s*$", typeref))


def local_scope(tag):
    scope = tag.get("scope", "")
    return tag.get("file") is True or scope.startswith("__anon") or "::__anon" in scope


def hidden_friend(tag):
    """A friend defined in its class: only argument-dependent lookup on that class finds it."""
    return re.match(r"/\^\s*friend\b", tag.get("pattern", "")) is not None


def file_local(tag):
    return tag["kind"] == "function" and free_function(tag) and local_scope(tag) and not hidden_friend(tag)


def own_forward_declaration(tag):
    """A source's forward declaration of one of its own file-local functions: that function's
    definition already counts, and no other source can see the declaration."""
    scope = tag.get("scope", "")
    return tag["kind"] == "prototype" and tag["path"].endswith(".cpp") and (
        tag.get("file") is True or scope.startswith("__anon") or "::__anon" in scope)


def leaks(path):
    """A using-directive at file scope, or a macro left defined."""
    with open(os.path.join(TOP, path), encoding="utf-8", errors="replace") as source:
        text = source.read()
    if re.search(r"^using\s+namespace\b", text, re.M):
        return True
    defined = set(re.findall(r"^\s*#\s*define\s+(\w+)", text, re.M))
    undefined = set(re.findall(r"^\s*#\s*undef\s+(\w+)", text, re.M))
    return bool(defined - undefined)


def headers_of(sources, headerDirs):
    headers = set()
    for d in set(headerDirs) | {os.path.dirname(s) for s in sources}:
        full = os.path.join(TOP, d)
        if os.path.isdir(full):
            headers |= {os.path.join(d, n) for n in os.listdir(full) if n.endswith(".h")}
    return sorted(headers)


def header_variables(targets):
    """Variables that the libraries' headers declare at namespace scope: a file-local one of the
    same name makes a later source's use of it ambiguous."""
    headers = set()
    for sources, headerDirs in targets.values():
        headers |= set(headers_of(sources, headerDirs))
    return {tag["name"] for tag in tags(sorted(headers))
            if tag["kind"] == "variable" and free_function(tag)}


def must_be_alone(sources, headerDirs, variables, listed, batch):
    """The sources of one target to compile alone, given those already listed: units are cut
    from the sources in order, "batch" to a unit, a listed source leaving its place empty."""
    local = collections.defaultdict(set)   # source -> names it defines file-locally
    public = set(variables)                # names another source may use or call
    for tag in tags(sources + headers_of(sources, headerDirs)):
        if tag["path"].endswith(".cpp") and defines_name(tag):
            local[tag["path"]].add(defined_key(tag))
        elif tag["kind"] in ("function", "prototype") and free_function(tag) \
                and not own_forward_declaration(tag):
            public.add(tag["name"])
    alone = set()
    for first in range(0, len(sources), batch):
        unit = [s for s in sources[first:first + batch] if s not in listed]
        if len(unit) < 2:
            continue
        # A using-directive, a macro or a file-local overload of a function the others can call.
        alone |= {s for s in unit if leaks(s) or names(local[s]) & public}
        rest = [s for s in unit if s not in alone]
        # Two sources with one file-local name: the one that clashes most goes, until none do.
        while True:
            clashes = {s: sum(1 for o in rest if o != s and clash(local[s], local[o])) for s in rest}
            worst = max(rest, key=lambda s: clashes[s], default=None)
            if worst is None or clashes[worst] == 0:
                break
            alone.add(worst)
            rest.remove(worst)
    return alone


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    build = args[0]
    listFile = args[2] if len(args) == 3 and args[1] == "--check" else None
    listed = set()
    if listFile:
        with open(listFile, encoding="utf-8") as text:
            listed = set(re.findall(r"^\s+(\S+\.cpp)\s*$", text.read(), re.M))
    batch = 8
    cache = os.path.join(build, "CMakeCache.txt")
    if os.path.exists(cache):
        with open(cache, encoding="utf-8") as text:
            found = re.search(r"^TOLVARINE_UNITY_BATCH:\w+=(\d+)$", text.read(), re.M)
            batch = int(found.group(1)) if found else batch
    alone = set()
    targets = library_sources(build)
    variables = header_variables(targets)
    for sources, headerDirs in targets.values():
        alone |= must_be_alone(sources, headerDirs, variables, listed, batch)
    if listFile:
        for path in sorted(alone):
            print(f"unity_alone: {path} must be compiled alone (add it to {listFile})",
                  file=sys.stderr)
        return 1 if alone else 0
    for path in sorted(alone):
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
