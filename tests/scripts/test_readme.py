"""The README's remote-control example as a user types it: its commands (the
lines after "$ " in the section "Remote control") go to a shell one after the
other, twice in a row, and each time the shell ends with status 0 and prints
what the README shows. There a line "..." stands for any number of lines and
"..." within a line for any text.
    test_readme.py --readme README.md --build <build folder>"""

import argparse
import os
import re
import subprocess
import sys


def example(readme):
    """The commands and the output lines of the section's example."""
    text = open(readme, encoding="utf-8").read()
    section = text.split("\n## Remote control", 1)[1].split("\n## ", 1)[0]
    block = []
    for line in section.splitlines():
        if line.startswith("    "):
            block.append(line[4:])
        elif block and any(entry.startswith("$ ") for entry in block):
            break
        elif line.strip():
            block = []
    commands = [line[2:] for line in block if line.startswith("$ ")]
    output = [line for line in block if not line.startswith("$ ")]
    return commands, output


def matches(expected, actual):
    """Whether the actual lines are the expected ones, "..." as above."""
    if not expected:
        return not actual
    if expected[0] == "...":
        return any(matches(expected[1:], actual[start:]) for start in range(len(actual) + 1))
    if not actual:
        return False
    pattern = ".*".join(re.escape(part) for part in expected[0].split("..."))
    return re.fullmatch(pattern, actual[0]) is not None and matches(expected[1:], actual[1:])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--readme", required=True)
    parser.add_argument("--build", required=True)
    args = parser.parse_args()
    if os.environ.get("QEL_PRIVATE_NETWORK") != "1":
        print("SKIP: the example runs only inside the private network namespace (QEL_PRIVATE_NETWORK=1).")
        return 77
    root = os.path.dirname(os.path.abspath(args.readme))
    commands, output = example(args.readme)
    if not commands or commands[0] != "cmake/netns-exec.sh bash" or "B=build/asan" not in commands[1]:
        print("the README's example does not start as this test expects:", commands[:2])
        return 1
    script = "\n".join(command.replace("B=build/asan", "B=" + args.build) for command in commands[1:]) + "\n"
    # As on a machine without a display, in a root shell without a login session
    # (no runtime folder); temporary files stay in the test's home.
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LSAN_OPTIONS",
                                   "XDG_RUNTIME_DIR")}
    temporary = os.environ.get("TMPDIR", "/tmp").rstrip("/")
    for run in (1, 2):
        shell = subprocess.run(commands[0], shell=True, cwd=root, env=environment, input=script,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        printed = shell.stdout.replace(temporary + "/", "/tmp/").splitlines()
        if shell.returncode != 0 or not matches(output, printed):
            print("run %d: status %d, printed:\n%s\nthe README shows:\n%s"
                  % (run, shell.returncode, "\n".join(printed), "\n".join(output)))
            return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
