#!/usr/bin/env python3
"""Checks that every include in src/ points to its own folder or one below it.

The floors, bottom up: model, device, ui (the shared look), project, canvas,
inspector, updates, app (the shell). The look stands on JUCE and the embedded
resources alone; updates stand on device, project and the look.
"""
import pathlib
import re
import sys

ALLOWED = {
    "model":     {"model"},
    "device":    {"model", "device"},
    "ui":        {"ui"},
    "project":   {"model", "device", "ui", "project"},
    "canvas":    {"model", "device", "ui", "project", "canvas"},
    "inspector": {"model", "device", "ui", "project", "canvas", "inspector"},
    "updates":   {"model", "device", "ui", "project", "updates"},
    "app":       {"model", "device", "ui", "project", "canvas", "inspector", "updates", "app"},
}

# Known exceptions, each with the reason it is still here.
EXCEPTIONS = set()

include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)

def main(root):
    src = pathlib.Path(root) / "src"
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        floor = path.relative_to(src).parts[0]
        if floor not in ALLOWED:
            continue
        for target in include.findall(path.read_text(encoding="utf-8")):
            resolved = (path.parent / target).resolve()
            if resolved.exists() and src.resolve() in resolved.parents:
                target_floor = resolved.relative_to(src.resolve()).parts[0]
            else:
                target_floor = target.split("/")[0] if "/" in target else None
            if target_floor is None or target_floor not in ALLOWED:
                continue
            rel = str(path.relative_to(pathlib.Path(root)))
            if target_floor not in ALLOWED[floor] and (rel, target) not in EXCEPTIONS:
                faults.append(f"{rel}: includes {target} ({floor} may not include {target_floor})")
    for f in faults:
        print(f)
    return 1 if faults else 0

if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
