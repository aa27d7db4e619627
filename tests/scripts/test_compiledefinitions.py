#!/usr/bin/env python3
"""No compile command of the build gives a definition that names the folder of
the sources or of the build: ccache rewrites the paths of the files a compile
reads and writes (CCACHE_BASEDIR, scripts/build.sh), but not a path inside a
definition, so a clone in another folder would compile such a source anew.

    test_compiledefinitions.py <compile_commands.json> <source folder> <build folder>
"""
import json
import os
import shlex
import sys


def definitions(entry):
    """The definitions of one compile command: -DNAME=value or -D NAME=value."""
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    found = []
    for index, word in enumerate(words):
        if word == "-D" and index + 1 < len(words):
            found.append(words[index + 1])
        elif word.startswith("-D") and word != "-D":
            found.append(word[2:])
    return found


def main():
    commands_file, source, build = sys.argv[1:4]
    folders = {os.path.realpath(source), os.path.abspath(source), os.path.realpath(build), os.path.abspath(build)}
    with open(commands_file, encoding="utf-8") as handle:
        entries = json.load(handle)
    if not entries:
        print("FAIL: no compile commands in " + commands_file, file=sys.stderr)
        return 1
    naming = []
    for entry in entries:
        for definition in definitions(entry):
            if any(folder in definition for folder in folders):
                naming.append("%s: -D%s" % (os.path.relpath(entry["file"], source), definition))
    if naming:
        print("FAIL: %d definitions name the sources' or the build's folder:" % len(naming), file=sys.stderr)
        print("\n".join(naming), file=sys.stderr)
        return 1
    print("PASS: %d compile commands" % len(entries))
    return 0


if __name__ == "__main__":
    sys.exit(main())
