#!/usr/bin/env python3
"""Checks the folders' layering from the project's own #include lines.

Each folder (the one a file lies in, e.g. tools/geography) is a node; a quoted
#include "a/b/c.h" in one of its files is an edge to the folder a/b. Fails when
  - two or more folders include each other, directly or around a cycle;
  - math/ includes anything but math/;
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


def rule_breaks(edges):
    problems = []
    for source, targets in sorted(edges.items()):
        for target, example in sorted(targets.items()):
            if top_folder(source) == "math" and top_folder(target) != "math":
                problems.append(f"math/ includes nothing else: {example}")
            if top_folder(source) not in TEST_FOLDERS and top_folder(target) in TEST_FOLDERS:
                problems.append(f"product code and tools include no test machinery: {example}")
    return problems


def problems_of(root):
    edges = include_edges(root)
    problems = rule_breaks(edges)
    cycle = find_cycle(edges)
    if cycle:
        steps = [edges[a][b] for a, b in zip(cycle, cycle[1:])]
        problems.append("folders include each other: " + " -> ".join(cycle) + "\n    " + "\n    ".join(steps))
    if not edges:
        problems.append(f"no #include lines found under {root}")
    return edges, problems


# Small trees, {file: [included paths]}, and the start of the problem each must give
# (None: none).
SELF_TEST_CASES = [
    ({"a/x.h": ["b/y.h"], "b/y.h": ["math/v.h"], "math/v.h": []}, None),
    ({"a/x.h": ["b/y.h"], "b/y.h": ["a/z.h"], "a/z.h": []}, "folders include each other: a -> b -> a"),
    ({"a/x.h": ["b/y.h"], "b/y.h": ["c/z.h"], "c/z.h": ["a/x.h"]}, "folders include each other: a -> b -> c -> a"),
    ({"f/x.h": ["f/host/y.h"], "f/host/y.h": ["f/x.h"]}, "folders include each other: f -> f/host -> f"),
    ({"math/v.h": ["other/w.h"], "other/w.h": []}, "math/ includes nothing else"),
    ({"tools/t/x.cpp": ["testing/r/y.h"], "testing/r/y.h": []}, "product code and tools include no test"),
    ({"tests/t/x.cpp": ["testing/r/y.h"], "testing/r/y.h": ["math/v.h"], "math/v.h": []}, None),
]


def self_test():
    failures = 0
    for files, expected in SELF_TEST_CASES:
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            for name, includes in files.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text("".join(f'#include "{i}"\n' for i in includes))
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
    print(f"{len(edges)} folders, no folder includes one that includes it back")
    return 0


if __name__ == "__main__":
    sys.exit(main())
