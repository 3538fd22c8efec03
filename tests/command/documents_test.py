#!/usr/bin/env python3
"""The documents say what the source does: the README's table of Debian
packages is what each make target installs (make -n shows it), the package
list of packaging/README.md is the Makefile's, the JSON lines example is the
transcript's line it names, and prose lines fit 80 columns.
Usage: documents_test.py SOURCE_DIR"""
import json
import pathlib
import re
import subprocess
import sys

source = pathlib.Path(sys.argv[1])
failures = []


def make(*arguments):
    # HAVE_WEB empty: a dry run must not start the web build's sub-make.
    return subprocess.run(["make", "-C", str(source), "--no-print-directory", "HAVE_WEB=", *arguments],
                          capture_output=True, text=True, check=True).stdout


def installed_by(*targets):
    """The packages the targets hand to .ci/install-packages."""
    packages = set()
    for line in make("-n", "-B", *targets).splitlines():
        if line.startswith("./.ci/install-packages "):
            packages |= set(line.split("||")[0].split()[1:])
    return packages


def makefile_list(variable):
    rule = f"print-list: ; @echo $({variable})"
    return make("-s", "--eval", rule, "print-list").split()


def ticked(text):
    return set(re.findall(r"`([^`]+)`", text))


# The README's table: "those of `make X` and" adds what make X installs.
readme = (source / "README.md").read_text()
rows = re.findall(r"^\| `([^`]+)` \| (.*) \|$", readme[readme.index("| Target | Debian packages |"):], re.M)
ci_run = (source / ".ci/run").read_text()
targets = {
    ".ci/run": set(re.findall(r"^\./\.ci/install-packages (.*)$", ci_run, re.M)[0].split())
    | installed_by(*re.findall(r"^make (deps.*)$", ci_run, re.M)[0].split())
}
if not rows:
    failures.append("README.md: no table of packages")
for target, cell in rows:
    said = ticked(cell)
    since = re.match(r"those of `make ([^`]+)`", cell)
    if since:
        said = (said - {"make " + since.group(1)}) | installed_by(since.group(1))
    actual = targets[target] if target in targets else installed_by(target.split()[1])
    if said != actual:
        failures.append(f"README.md: `{target}` installs {sorted(actual)}, the table says {sorted(said)}")

# packaging/README.md: the tests' packages of a distribution's build.
packaging = (source / "packaging/README.md").read_text()
listed = re.search(r"and for its tests\s+`([^`]+)`", packaging)
tests = set(makefile_list("TEST_PACKAGES"))
if not listed or set(re.split(r",\s*", listed.group(1).strip())) != tests:
    failures.append(f"packaging/README.md: the tests' packages are not the Makefile's {sorted(tests)}")

# The JSON lines example, spread over lines, is the line it names.
json_lines = (source / "docs/json-lines.md").read_text()
named = re.search(r"line (\d+) of\s+`([^`]+\.jsonl)`", json_lines)
example = re.search(r"```json\n(.*?)\n```", json_lines, re.S)
if not named or not example:
    failures.append("docs/json-lines.md: no example naming its transcript line")
else:
    line = (source / named.group(2)).read_text().splitlines()[int(named.group(1)) - 1]
    if json.loads(example.group(1)) != json.loads(line):
        failures.append(f"docs/json-lines.md: the example is not line {named.group(1)} of {named.group(2)}")

# Prose fits 80 columns; tables and code keep their lines.
for document in ["README.md", "packaging/README.md", "bench/README.md", "fuzz/README.md", *
                 (str(p.relative_to(source)) for p in sorted((source / "docs").glob("*.md")))]:
    fenced = False
    for number, text in enumerate((source / document).read_text().splitlines(), 1):
        if text.startswith("```"):
            fenced = not fenced
        elif not fenced and not text.startswith(("|", "    ", "\t")) and len(text) > 80:
            failures.append(f"{document}:{number}: {len(text)} columns")

for failure in failures:
    print("FAIL:", failure)
if not failures:
    print("documents: all checks passed")
sys.exit(1 if failures else 0)
