#!/usr/bin/env python3
"""Checks the #include lines of src/ and res/ against the layers of src/README.md.

Fails (exit 1) when a file includes one of a layer it may not use, when the core includes a
Qt header, or when files include each other in a circle. Prints the folder graph it found.
Usage: check_includes.py [REPO]
"""
import os
import re
import sys

# What each folder may include, besides itself.
RES_PLATFORM_HEADER = "src/platform/dialog_template.h"

ALLOWED = {
    # The task runner is the standard library's alone, so anything may run work on it.
    "core/tasks": set(),
    "core": {"core", "core/tasks"},
    "image": {"core"},
    "platform": {"core", "image"},
    # The dialog templates are written in the framework's template types.
    "res": {"platform"},  # only RES_PLATFORM_HEADER, the types its templates are written in
    "gui/doc": {"core", "image", "platform", "res"},
    "gui/view": {"core", "image", "platform", "res"},
    "gui/palette": {"core", "image", "platform", "res"},
    # Copy and paste are members of the view.
    "gui/clipboard": {"core", "image", "platform", "res", "gui/view"},
    "gui/app": {"core", "image", "platform", "res", "gui/doc", "gui/view", "gui/palette",
                "gui/clipboard"},
    "cli": {"core", "image"},
    "programs": {"core", "image", "platform", "res", "gui/app", "cli"},
}
for _folder, _allowed in ALLOWED.items():
    if "core" in _allowed:
        _allowed.add("core/tasks")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(path):
    """The layer folder of a path relative to the repository, or None."""
    parts = path.split("/")
    if parts[0] == "res":
        return "res"
    if parts[0] != "src" or len(parts) < 2:
        return None
    if parts[1] == "main.cpp":
        return "programs"
    if parts[1] == "core" and len(parts) > 3 and parts[2] == "tasks":
        return "core/tasks"
    if parts[1] == "gui" and len(parts) > 3:
        return "gui/" + parts[2]
    if parts[1] == "cli" and parts[-1] == "main.cpp":
        return "programs"
    return parts[1] if len(parts) > 2 else None


def resolve(repo, including, name):
    """The repository path an include names, or None for a system or Qt header."""
    for base in (os.path.join(repo, "src"), repo, os.path.dirname(os.path.join(repo, including))):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return os.path.relpath(candidate, repo)
    return None


def sources(repo):
    for top in ("src", "res"):
        for root, _, files in os.walk(os.path.join(repo, top)):
            for f in files:
                if f.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(root, f), repo)


def find_cycle(graph):
    """One circle of files as a list, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in graph.get(node, ()):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    repo = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    graph = {}
    folders = {}
    problems = []
    for path in sorted(sources(repo)):
        folder = folder_of(path)
        with open(os.path.join(repo, path), encoding="utf-8") as f:
            lines = f.readlines()
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            name = m.group(2)
            if folder in ("core", "core/tasks") and re.match(r"Q[A-Za-z]", os.path.basename(name)):
                problems.append(f"{path}:{number}: the core includes Qt header {name}")
            target = resolve(repo, path, name) if m.group(1) == '"' else None
            if not target:
                continue
            graph.setdefault(path, set()).add(target)
            other = folder_of(target)
            if folder and other and other != folder:
                folders.setdefault(folder, set()).add(other)
                if other not in ALLOWED.get(folder, set()):
                    problems.append(f"{path}:{number}: {folder} may not include {other} ({name})")
                elif folder == "res" and target != RES_PLATFORM_HEADER:
                    problems.append(f"{path}:{number}: res may include only {RES_PLATFORM_HEADER}")
    cycle = find_cycle(graph)
    if cycle:
        problems.append("files include each other in a circle: " + " -> ".join(cycle))
    for folder in sorted(folders):
        print(f"{folder} -> {', '.join(sorted(folders[folder]))}")
    for p in problems:
        print(p, file=sys.stderr)
    print(f"{len(graph)} files with includes, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
