#!/usr/bin/env python3
"""Checks that every Apple symbol the Mac objects import is exported by the frameworks the build
links, as the SDK's .tbd stubs list them.

    macos_symbols.py SDK BUILD_DIR NM TARGET

SDK: the macOS SDK folder (Frameworks/*.framework/*.tbd, lib/*.tbd). BUILD_DIR: the tree
scripts/check-macos-build compiled. NM: an nm that reads Mach-O objects (llvm-nm). TARGET: the
.tbd stubs' name of the architecture the tree was compiled for, arm64-macos or x86_64-macos; a
symbol counts as exported only when the stubs export it for that target.

A symbol is Apple's when some .tbd of the SDK exports it, or when it is named as Apple's C and
Objective-C interfaces are (NS, CF, AX, CG, LS, AE, kCF, kAX, kAE, Objective-C classes), unless it
is the C++ standard library's (namespace std). It is
resolved when a framework the build links exports it, itself or through the libraries it
re-exports, or the Objective-C runtime (which every Objective-C program links). Exit status 1
when any Apple symbol is not resolved; what is neither Apple's nor the project's (the C and C++
libraries, Qt) is counted, not checked: the SDK folder has no stubs of the system's libraries.
"""
import pathlib
import re
import subprocess
import sys

APPLE_NAMES = re.compile(r"^_(OBJC_(CLASS|METACLASS|EHTYPE|IVAR)_\$_|NS[A-Z]|CF[A-Z]|kCF|AX[A-Z]|kAX|CG[A-Z]|kCG|LS[A-Z]|kLS|AE[A-Z]|kAE)")
OBJC_RUNTIME = "/usr/lib/libobjc.A.dylib"
# The C++ standard library's own symbols (namespace std: its type information, its functions),
# which some of the SDK's stubs export as well (AudioToolbox's libValidationCapsule, weakly, for
# x86_64): they are the C++ library's, not Apple's interface.
CXX_STANDARD_LIBRARY = re.compile(r"^__Z(T[ISV])?N?St")


def parse_list(text, start):
    """The items of the bracketed list that starts at text[start] == '['."""
    depth, end = 0, start
    while True:
        if text[end] == "[":
            depth += 1
        elif text[end] == "]":
            depth -= 1
            if depth == 0:
                break
        end += 1
    return [item.strip().strip("'\"") for item in text[start + 1:end].split(",") if item.strip()], end


def parse_tbd(path, target):
    """install-name -> (exported symbols for target, re-exported install names), per document."""
    libraries = {}
    text = path.read_text(errors="replace")
    for document in text.split("--- !tapi-tbd")[1:]:
        name = re.search(r"install-name:\s*'?([^'\n]+)'?", document)
        if not name:
            continue
        symbols, reexports = set(), set()
        section = None
        i = 0
        for match in re.finditer(r"^(\S[\w-]*):|^\s+(-\s+)?([\w-]+):\s*\[", document, re.M):
            if match.group(1):
                section = match.group(1)
                continue
            key = match.group(3)
            if key == "targets":
                targets, i = parse_list(document, match.end() - 1)
                current_targets = targets
                continue
            items, i = parse_list(document, match.end() - 1)
            if target not in current_targets:
                continue
            if section == "reexported-libraries" and key == "libraries":
                reexports.update(items)
            elif section in ("exports", "reexports"):
                if key in ("symbols", "weak-symbols", "thread-local-symbols"):
                    symbols.update(items)
                elif key == "objc-classes":
                    for cls in items:
                        symbols.update({f"_OBJC_CLASS_$_{cls}", f"_OBJC_METACLASS_$_{cls}"})
                elif key == "objc-eh-types":
                    symbols.update(f"_OBJC_EHTYPE_$_{cls}" for cls in items)
                elif key == "objc-ivars":
                    symbols.update(f"_OBJC_IVAR_$_{ivar}" for ivar in items)
        libraries[name.group(1).strip()] = (symbols, reexports)
    return libraries


def framework_install_names(libraries, framework):
    prefix = f"/System/Library/Frameworks/{framework}.framework/Versions/"
    return [name for name in libraries if name.startswith(prefix) and name.endswith(f"/{framework}")
            and name.count(".framework") == 1]


def exported_through(libraries, roots):
    seen, symbols, todo = set(), set(), list(roots)
    while todo:
        name = todo.pop()
        if name in seen or name not in libraries:
            continue
        seen.add(name)
        exported, reexports = libraries[name]
        symbols |= exported
        todo.extend(reexports)
    return symbols


def nm(tool, objects, *flags):
    found = set()
    for chunk in range(0, len(objects), 200):
        out = subprocess.run([tool, "--just-symbol-name", *flags, *map(str, objects[chunk:chunk + 200])],
                             check=True, capture_output=True, text=True).stdout
        found.update(line.strip() for line in out.splitlines() if line.strip() and not line.endswith(":"))
    return found


def main():
    sdk, build, tool, target = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3], sys.argv[4]
    libraries = {}
    for tbd in list(sdk.glob("Frameworks/*.framework/*.tbd")) + list(sdk.glob("lib/*.tbd")):
        libraries.update(parse_tbd(tbd, target))
    every_apple_symbol = set().union(*(symbols for symbols, _ in libraries.values()))

    ninja = (build / "build.ninja").read_text()
    linked = sorted(set(re.findall(r"-framework (\w+)", ninja)))
    roots = [OBJC_RUNTIME] + [name for framework in linked for name in framework_install_names(libraries, framework)]
    resolved = exported_through(libraries, roots)

    objects = sorted(build.rglob("*.o"))
    # The Mac libraries, the Mac entries, the Mac files of the portable libraries, and the AppKit
    # popup test with its host program.
    mac_objects = [o for o in objects
                   if re.search(r"serifane_platform_mac|/run/mac/|\.dir/mac/|/tests/platform/mac/appkit/", str(o))]
    if not mac_objects:
        sys.exit("macos_symbols: no objects of the Mac build in " + str(build))
    defined = nm(tool, objects, "--defined-only")
    imported = nm(tool, mac_objects, "--undefined-only") - defined
    apple = {s for s in imported
             if (s in every_apple_symbol or APPLE_NAMES.match(s)) and not CXX_STANDARD_LIBRARY.match(s)}
    unresolved = sorted(apple - resolved)
    print(f"macOS symbols ({target}): {len(mac_objects)} objects of the Mac build import {len(apple)} Apple symbols; "
          f"the linked frameworks ({', '.join(linked)}) and the Objective-C runtime export "
          f"{len(apple) - len(unresolved)} of them; {len(imported - apple)} others are the system's C and C++ "
          f"libraries' and Qt's")
    for symbol in unresolved:
        print(f"  unresolved: {symbol}")
    print(f"{len(apple) - len(unresolved)} passed, {len(unresolved)} failed")
    sys.exit(1 if unresolved else 0)


if __name__ == "__main__":
    main()
