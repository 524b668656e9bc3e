#!/usr/bin/env python3
"""Fails when an #include under src/ runs upward or between two command folders.

All folders share one include root, so a header-only include would pass the link; this reads
every quoted #include and checks it against the layers each folder may use.
"""
import pathlib
import re
import sys

COMMANDS = {"entry", "reports", "calc", "files", "secure", "sort", "search", "dir", "help",
            "export", "reconcile", "import", "list"}
BELOW_COMMANDS = {"core", "account", "console"}
ALLOWED = {
    "console": {"console"},
    "account": {"account"},
    "core": {"core", "account", "console"},
    "app": {"app"} | COMMANDS | BELOW_COMMANDS,
}
for command in COMMANDS:
    ALLOWED[command] = {command} | BELOW_COMMANDS

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def main(root: pathlib.Path) -> int:
    faults = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in {".h", ".cpp"}:
            continue
        parts = path.relative_to(root).parts
        if len(parts) == 1:  # main.cpp sits above every layer
            continue
        folder = parts[0]
        if folder not in ALLOWED:
            faults.append(f"{path}: folder '{folder}' is not a known layer")
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1).split("/")[0]
            if "/" not in match.group(1) or target not in ALLOWED[folder]:
                faults.append(f"{path}:{number}: {folder}/ may not include \"{match.group(1)}\"")
    for fault in faults:
        print(fault)
    print("include layers: " + ("%d faults" % len(faults) if faults else "clean"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")))
