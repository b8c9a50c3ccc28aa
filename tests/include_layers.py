#!/usr/bin/env python3
"""Checks the folders' layering from the project's own #include lines.

Each folder (the one a file lies in, e.g. tools/geography) is a node; a quoted
#include "a/b/c.h" in one of its files is an edge to the folder a/b. Fails when
  - two or more folders include each other, directly or around a cycle;
  - a layer of the product includes one above it: math/ includes nothing else, then
    host/ (the host's contract), importers/, framework/, plugin/, lowest first;
  - a wing of terrain-import includes a wing after it, or a folder of it is no wing:
    the wings are tools/terrain_import's add_subdirectory lines, lowest first;
  - product code or a user's tool includes test machinery (testing/, tests/, bench/).

usage: include_layers.py SOURCE_ROOT
       include_layers.py --self-test    (the check against small trees of its own)
"""
import pathlib
import re
import sys
import tempfile

SOURCE_SUFFIXES = {".h", ".cpp"}
SKIPPED_TOP_FOLDERS = {"build", "out", ".git"}
TEST_FOLDERS = ("testing", "tests", "bench")
PRODUCT_LAYERS = ["math", "host", "importers", "framework", "plugin"]
TOOL_WITH_WINGS = "tools/terrain_import"
SUBDIRECTORY = re.compile(r"^\s*add_subdirectory\(\s*([A-Za-z0-9_]+)\s*\)", re.MULTILINE)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(path):
    return str(pathlib.PurePosixPath(path).parent)


def top_folder(folder):
    return folder.split("/")[0]


def include_edges(root):
    """{folder: {included folder: first 'file -> include' seen}} over the tree."""
    edges = {}
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        if top_folder(relative) in SKIPPED_TOP_FOLDERS:
            continue
        source = folder_of(relative)
        for included in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if "/" not in included:
                continue  # a file beside it, or a generated one of the build folder
            target = folder_of(included)
            if target != source:
                edges.setdefault(source, {}).setdefault(target, f"{relative} -> {included}")
    return edges


def find_cycle(edges):
    """One cycle of folders as a list [a, b, ..., a], or None."""
    state = {}  # folder -> "open" while on the search path, "done" after

    def visit(folder, path):
        state[folder] = "open"
        path.append(folder)
        for target in sorted(edges.get(folder, {})):
            if state.get(target) == "open":
                return path[path.index(target):] + [target]
            if target not in state:
                found = visit(target, path)
                if found:
                    return found
        path.pop()
        state[folder] = "done"
        return None

    for folder in sorted(edges):
        if folder not in state:
            found = visit(folder, [])
            if found:
                return found
    return None


def wing_order(root):
    """The wings of the tool, lowest first, as its CMakeLists.txt adds them."""
    cmake = root / TOOL_WITH_WINGS / "CMakeLists.txt"
    if not cmake.is_file():
        return []
    return SUBDIRECTORY.findall(cmake.read_text(encoding="utf-8"))


def wing_of(folder):
    """The wing a folder of the tool lies in ("" for the tool's own folder), or None."""
    if folder == TOOL_WITH_WINGS:
        return ""
    if folder.startswith(TOOL_WITH_WINGS + "/"):
        return folder[len(TOOL_WITH_WINGS) + 1:].split("/")[0]
    return None


def rule_breaks(edges, wings):
    problems = []
    folders = set(edges) | {t for targets in edges.values() for t in targets}
    for folder in sorted(folders):
        wing = wing_of(folder)
        if wing and wing not in wings:
            problems.append(f"{folder} is no wing of {TOOL_WITH_WINGS}: add it to its CMakeLists.txt in its place")
    for source, targets in sorted(edges.items()):
        for target, example in sorted(targets.items()):
            if top_folder(source) == "math" and top_folder(target) != "math":
                problems.append(f"math/ includes nothing else: {example}")
            if top_folder(source) in PRODUCT_LAYERS and top_folder(target) in PRODUCT_LAYERS and \
                    PRODUCT_LAYERS.index(top_folder(target)) > PRODUCT_LAYERS.index(top_folder(source)):
                problems.append(f"{top_folder(source)}/ includes a layer above it: {example}")
            source_wing, target_wing = wing_of(source), wing_of(target)
            if source_wing in wings and target_wing in wings and wings.index(target_wing) > wings.index(source_wing):
                problems.append(f"the {source_wing} wing includes the {target_wing} wing, which comes after it: "
                                f"{example}")
            if top_folder(source) not in TEST_FOLDERS and top_folder(target) in TEST_FOLDERS:
                problems.append(f"product code and tools include no test machinery: {example}")
    return problems


def problems_of(root):
    edges = include_edges(root)
    problems = rule_breaks(edges, wing_order(root))
    cycle = find_cycle(edges)
    if cycle:
        steps = [edges[a][b] for a, b in zip(cycle, cycle[1:])]
        problems.append("folders include each other: " + " -> ".join(cycle) + "\n    " + "\n    ".join(steps))
    if not edges:
        problems.append(f"no #include lines found under {root}")
    return edges, problems


WINGS = "add_subdirectory(low)\nadd_subdirectory(high)\n"

# Small trees, {file: [included paths] or a file's text}, and the start of the problem
# each must give (None: none).
SELF_TEST_CASES = [
    ({"a/x.h": ["b/y.h"], "b/y.h": ["math/v.h"], "math/v.h": []}, None),
    ({"a/x.h": ["b/y.h"], "b/y.h": ["a/z.h"], "a/z.h": []}, "folders include each other: a -> b -> a"),
    ({"a/x.h": ["b/y.h"], "b/y.h": ["c/z.h"], "c/z.h": ["a/x.h"]}, "folders include each other: a -> b -> c -> a"),
    ({"f/x.h": ["f/host/y.h"], "f/host/y.h": ["f/x.h"]}, "folders include each other: f -> f/host -> f"),
    ({"math/v.h": ["other/w.h"], "other/w.h": []}, "math/ includes nothing else"),
    ({"tools/t/x.cpp": ["testing/r/y.h"], "testing/r/y.h": []}, "product code and tools include no test"),
    ({"tests/t/x.cpp": ["testing/r/y.h"], "testing/r/y.h": ["math/v.h"], "math/v.h": []}, None),
    ({"importers/x.h": ["host/y.h"], "host/y.h": ["math/v.h"], "math/v.h": []}, None),
    ({"host/y.h": ["importers/x.h"], "importers/x.h": []}, "host/ includes a layer above it"),
    ({"importers/x.h": ["plugin/p.h"], "plugin/p.h": []}, "importers/ includes a layer above it"),
    ({"tools/terrain_import/CMakeLists.txt": WINGS, "tools/terrain_import/high/h.h": ["tools/terrain_import/low/l.h"],
      "tools/terrain_import/low/l.h": []}, None),
    ({"tools/terrain_import/CMakeLists.txt": WINGS, "tools/terrain_import/low/l.h": ["tools/terrain_import/high/h.h"],
      "tools/terrain_import/high/h.h": []}, "the low wing includes the high wing"),
    ({"tools/terrain_import/CMakeLists.txt": WINGS, "tools/terrain_import/odd/o.h": ["tools/terrain_import/low/l.h"],
      "tools/terrain_import/low/l.h": []}, "tools/terrain_import/odd is no wing"),
]


def self_test():
    failures = 0
    for files, expected in SELF_TEST_CASES:
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            for name, includes in files.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                text = includes if isinstance(includes, str) else "".join(f'#include "{i}"\n' for i in includes)
                (root / name).write_text(text)
            _, problems = problems_of(root)
        caught = (not problems) if expected is None else any(p.startswith(expected) for p in problems)
        if not caught:
            failures += 1
            print(f"self-test: {sorted(files)} expected {expected!r}, got {problems}")
    print(f"self-test: {len(SELF_TEST_CASES) - failures} of {len(SELF_TEST_CASES)} trees judged right")
    return 1 if failures else 0


def main():
    if sys.argv[1] == "--self-test":
        return self_test()
    root = pathlib.Path(sys.argv[1])
    edges, problems = problems_of(root)
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"{len(edges)} folders, no folder includes one that includes it back, the product's layers and "
          f"{len(wing_order(root))} wings of {TOOL_WITH_WINGS} in order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
