#!/usr/bin/env python3
"""File-mutation campaign against the assay and protocol file reader.

Damages the program's own workspace files (at the ZIP level and key by key in
workspace.json), loads every mutant in the sanitizer build and reports:
  - sanitizer reports and crashes (the file that was being loaded),
  - loads that took longer than --slow seconds,
  - loads that lost an image, a table or measured values without a warning,
  - loads whose content, compared key by key with the seed's, changed without a
    warning anywhere but where the mutation changed it (a version read as an
    older one, a reference dropped),
  - loads whose results (the CSV export of the settled workspace: wells, measured
    values, concentrations, verdicts) or whose mutated setting differ from the
    seed's without a warning, by class of mutation. A value changed to another
    value of the same kind that loads as stored is counted apart ("same kind,
    as stored"): no file format can tell a valid one from a wrong one, so those
    are listed for a reader to judge, not counted as silent.

    scripts/mutate-files.py [--count N] [--seed S] [--jobs J] [--build build/asan]
    scripts/mutate-files.py --every-key [--jobs J]

--every-key damages every member of every seed's workspace.json (lists to their
fourth element) in each of a fixed set of ways instead of --count random
mutations. --findings FILE writes the silent result changes grouped by key.

Builds the loader (target mutationloader) first unless --no-build is given.
Mutants and the report stay in <build>/mutants; a finding's file is kept there.
Exit status 0 when nothing was found, 1 otherwise.
"""
import argparse
import copy
import io
import json
import os
import random
import shutil
import subprocess
import sys
import time
import uuid
import zipfile

from zipdamage import write_zip, zip_damage

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HOSTILE_NUMBERS = [-2147483648, 2147483648, -1, 0, 97, 1e300, -1e300, 2.5, 4294967296]
HOSTILE_VALUES = HOSTILE_NUMBERS + ["", "-2147483648", "x" * 70, None, True, [], {}]


def zip_mutation(data, rng):
    data, what = zip_damage(data, rng)
    return data, what, (None, MISSING, "zip")


def paths(value, prefix=()):
    yield prefix
    if isinstance(value, dict):
        for key, child in value.items():
            yield from paths(child, prefix + (key,))
    elif isinstance(value, list):
        # Every item of a workspace (envelopes, a few dozen at most), the first few of any
        # other list (values, wells, rows alike).
        envelopes = all(isinstance(c, dict) and "uri" in c for c in value)
        for i, child in enumerate(value if envelopes and len(value) <= 64 else value[:4]):
            yield from paths(child, prefix + (i,))


def get(value, path):
    for step in path:
        value = value[step]
    return value


def key_mutation(data, rng):
    source = zipfile.ZipFile(io.BytesIO(data))
    entries = [(i.filename, source.read(i.filename)) for i in source.infolist()]
    index = next(i for i, (name, _) in enumerate(entries) if name == "workspace.json")
    document = json.loads(entries[index][1])
    candidates = [p for p in paths(document) if p]
    path = rng.choice(candidates)
    parent = get(document, path[:-1])
    kind = rng.choice(["value", "value", "remove", "repeat", "uuid", "swap-type", "escaped-duplicate"])
    old = parent[path[-1]]
    if kind == "escaped-duplicate" and isinstance(parent, dict):
        return apply_mutation(data, path, kind)
    if kind == "remove" and isinstance(parent, dict):
        del parent[path[-1]]
    elif kind == "repeat" and isinstance(old, list) and old:
        parent[path[-1]] = [copy.deepcopy(old[0]) for _ in range(rng.choice([2, 100, 1000, 4000]))]
    elif kind == "uuid" and isinstance(old, str):
        parent[path[-1]] = "{%s}" % uuid.UUID(int=rng.getrandbits(128))
    elif kind == "swap-type":
        parent[path[-1]] = rng.choice([7, "text", None, [], {}])
    else:
        kind = "value"
        parent[path[-1]] = rng.choice(HOSTILE_VALUES)
    entries[index] = ("workspace.json", json.dumps(document).encode())
    try:
        value = parent[path[-1]]
    except (KeyError, IndexError):
        value = MISSING
    return write_zip(entries), "%s %s" % (kind, "/".join(str(s) for s in path)), (path, value, kind)


def escaped(name):
    """name with one letter written as a JSON \\u escape: the same member to a JSON reader."""
    at = next((i for i, c in enumerate(name) if c.isupper() or c == "_"), len(name) // 2)
    return json.dumps(name[:at])[:-1] + "\\u%04x" % ord(name[at]) + json.dumps(name[at + 1:])[1:]


def other_value(old):
    """A value of the same kind as old that differs from it."""
    if isinstance(old, bool):
        return not old
    if isinstance(old, (int, float)):
        return old + 1
    if isinstance(old, str):
        return old + "x"
    return None


# A member name no workspace holds, as json.dumps writes it.
PLACEHOLDER = "\\u0000duplicate\\u0000"


def with_duplicate(document, path):
    """workspace.json text whose object at path[:-1] holds the member path[-1] once more after
    itself, under an escaped spelling and with another value of its kind."""
    parent = get(document, path[:-1])
    rebuilt = {}
    for key, value in parent.items():
        rebuilt[key] = value
        if key == path[-1]:
            rebuilt["\0duplicate\0"] = other_value(value)
    holder = get(document, path[:-2]) if len(path) > 1 else None
    if holder is None:
        document = rebuilt
    else:
        holder[path[-2]] = rebuilt
    return json.dumps(document).replace('"%s"' % PLACEHOLDER, escaped(path[-1])).encode(), \
        other_value(parent[path[-1]])


def apply_mutation(data, path, kind, value=None):
    """The seed data with one member of workspace.json damaged: (data, description, change)."""
    source = zipfile.ZipFile(io.BytesIO(data))
    entries = [(i.filename, source.read(i.filename)) for i in source.infolist()]
    index = next(i for i, (name, _) in enumerate(entries) if name == "workspace.json")
    document = json.loads(entries[index][1])
    parent = get(document, path[:-1])
    old = parent[path[-1]]
    if kind == "remove":
        del parent[path[-1]]
        value = MISSING
    elif kind == "repeat":
        value = [copy.deepcopy(old[0]) for _ in range(2)]
        parent[path[-1]] = value
    elif kind == "escaped-duplicate":
        text, value = with_duplicate(document, path)
        entries[index] = ("workspace.json", text)
    else:
        parent[path[-1]] = value
    if kind != "escaped-duplicate":
        entries[index] = ("workspace.json", json.dumps(document).encode())
    what = "%s %s" % (kind, "/".join(str(s) for s in path))
    if kind == "value":
        what += " = " + json.dumps(value)[:40]
    return write_zip(entries), what, (path, value, kind)


EVERY_KEY_VALUES = [None, "x", {}, -1, 0, 97, 2.5, 1e300, True]


def every_key_mutations(seed, data, under=None):
    """Every member of the seed's workspace.json (below the path under) damaged in each of a
    fixed set of ways."""
    source = zipfile.ZipFile(io.BytesIO(data))
    document = json.loads(source.read("workspace.json"))
    for path in paths(document):
        if not path or (under and not "/".join(str(s) for s in path).startswith(under + "/")):
            continue
        old = get(document, path)
        holder = get(document, path[:-1])
        kinds = [("value", v) for v in EVERY_KEY_VALUES if json_kind(v) != json_kind(old) or v != old]
        if isinstance(holder, dict):
            kinds += [("remove", None), ("escaped-duplicate", None)]
        if isinstance(old, list) and old:
            kinds.append(("repeat", None))
        for kind, value in kinds:
            yield apply_mutation(data, path, kind, value)


def json_kind(value):
    if value is MISSING:
        return "missing"
    if value is None:
        return "null"
    if isinstance(value, bool):
        return "bool"
    if isinstance(value, (int, float)):
        return "number"
    if isinstance(value, str):
        return "text"
    return "list" if isinstance(value, list) else "object"


NULL_UUID = "{00000000-0000-0000-0000-000000000000}"
MISSING = object()  # the mutation removed the member


def is_uuid(value):
    try:
        return isinstance(value, str) and value.startswith("{") and uuid.UUID(value) is not None
    except ValueError:
        return False


def normalized(value):
    """value with the lists that the program writes in no fixed order (a table row's values,
    one {"role", "value"} object per role) sorted, so that equal content compares equal."""
    if isinstance(value, dict):
        return {key: normalized(child) for key, child in value.items()}
    if isinstance(value, list):
        children = [normalized(child) for child in value]
        if children and all(isinstance(c, dict) and "role" in c for c in children):
            children.sort(key=lambda c: json.dumps(c, sort_keys=True))
        return children
    return value


def differences(seed, loaded, path=()):
    """Paths (tuples of keys and indices) where loaded differs from seed."""
    if isinstance(seed, dict) and isinstance(loaded, dict):
        for key in sorted(set(seed) | set(loaded)):
            if key not in seed or key not in loaded:
                yield path + (key,)
            else:
                yield from differences(seed[key], loaded[key], path + (key,))
    elif isinstance(seed, list) and isinstance(loaded, list):
        if len(seed) != len(loaded):
            yield path
        else:
            for i, (a, b) in enumerate(zip(seed, loaded)):
                yield from differences(a, b, path + (i,))
    elif seed != loaded:
        # Objects that a load makes anew (the displays of tables) get new uuids each time; a
        # reference that resolves to nothing reads as the null uuid and still shows.
        if not (is_uuid(seed) and is_uuid(loaded) and NULL_UUID not in (seed, loaded)):
            yield path


ENVELOPE_KEYS = ("version", "uuid", "uri")


def is_role_list(value):
    return isinstance(value, list) and value and all(isinstance(c, dict) and "role" in c for c in value)


def mutated_region(content, mutated_path):
    """The part of the content a mutation may change by itself: the object that holds the
    mutated member (a member of an envelope only itself), cut at a list that normalized()
    sorts, whose order then says nothing."""
    region = mutated_path if mutated_path[-1] in ENVELOPE_KEYS else mutated_path[:-1]
    value = content
    for depth, step in enumerate(region):
        if is_role_list(value):
            return region[:depth]
        try:
            value = value[step]
        except (KeyError, IndexError, TypeError):
            break
    return region


def silent_changes(seed_content, loaded_content, mutated_path, mutant_value):
    """What the load changed that the mutation did not: differences outside the mutated
    region (and the rest of the envelope whose version, uuid or uri was changed), and a
    reference at the mutated path that loaded as no reference although the file named one."""
    seed_content, loaded_content = normalized(seed_content), normalized(loaded_content)
    if mutated_path is None:
        return [path for path in differences(seed_content, loaded_content)]
    region = mutated_region(seed_content, mutated_path)
    envelope = mutated_path[:-1] if mutated_path[-1] in ENVELOPE_KEYS else None
    found = []
    for path in differences(seed_content, loaded_content):
        inside = path[:len(region)] == region or region[:len(path)] == path
        # The envelope whose version, uuid or uri was changed may read that member otherwise
        # (the version is written as the current one); its content must stay.
        if envelope is not None and len(path) == len(envelope) + 1 and path[:-1] == envelope and \
                path[-1] in ENVELOPE_KEYS:
            inside = True
        if not inside:
            found.append(path)
            continue
        # A reference (not an envelope's own uuid) that loaded as none.
        if path == mutated_path and path[-1] != "uuid":
            try:
                value = get(loaded_content, path)
            except (KeyError, IndexError, TypeError):
                continue
            if value == NULL_UUID and mutant_value not in (NULL_UUID, MISSING):
                found.append(path)
    return found


def run_loader(loader, files, env, timeout, warmup):
    """Loads files in as few processes as possible; yields (file, result or crash text). Each
    process loads warmup first and drops its result: the first workflow of a process installs
    the readers' text catalogues, before which the results name units by their text ids."""
    pending = list(files)
    while pending:
        process = subprocess.Popen([loader, "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, env=env, text=True)
        try:
            out, err = process.communicate("\n".join([warmup] + pending) + "\n", timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            out, err = process.communicate()
            err = "hang: the loader did not finish within %d s\n" % timeout + (err or "")
        done = 0
        # Only a newline ends a result: a value may hold other line separators.
        for line in out.split("\n")[1:]:
            try:
                result = json.loads(line)
            except ValueError:
                continue
            yield result["file"], result
            done += 1
        if done < len(pending):
            yield pending[done], {"crash": (err or "")[-4000:], "status": process.returncode}
            done += 1
        pending = pending[done:]


def resolve(content, path, reference):
    """The value at path in content; in a list that normalized() sorts, the entry of the role
    that the seed's document (reference) holds at that index. MISSING when there is none."""
    value = content
    for step in path:
        try:
            if is_role_list(value) and isinstance(step, int):
                role = reference[step]["role"]
                value = next(c for c in value if isinstance(c, dict) and c.get("role") == role)
            else:
                value = value[step]
            reference = reference[step]
        except (KeyError, IndexError, TypeError, StopIteration):
            return MISSING
    return value


# Classes of silent result changes; the last one is counted apart (see the description).
AS_STORED = "same kind, as stored"


def mutation_class(change, seed_document, loaded_content):
    path, value, kind = change
    if kind in ("zip", "remove", "repeat", "uuid", "escaped-duplicate"):
        return {"remove": "removed", "repeat": "repeated list", "uuid": "reference"}.get(kind, kind)
    old = resolve(seed_document, path, seed_document)
    if json_kind(value) != json_kind(old):
        return "wrong kind"
    return AS_STORED if resolve(loaded_content, path, seed_document) == value else "same kind, read otherwise"


def results_moved(seed_results, results):
    """The first lines of the results that differ from the seed's (seed line -> loaded line)."""
    if seed_results == results:
        return []
    import difflib
    moved = []
    for tag, a0, a1, b0, b1 in difflib.SequenceMatcher(
            None, seed_results.splitlines(), results.splitlines(), autojunk=False).get_opcodes():
        if tag != "equal":
            moved.append("%s -> %s" % (" | ".join(seed_results.splitlines()[a0:a1][:2])[:120],
                                       " | ".join(results.splitlines()[b0:b1][:2])[:120]))
    return moved[:3]


def setting_moved(change, seed_document, loaded_content):
    """For a damaged member: the value it loaded as when that is neither the seed's nor the
    stored one (a default took the damaged value's place), else None."""
    path, value, kind = change
    if path is None or kind in ("uuid", "repeat") or path[-1] in ENVELOPE_KEYS:
        return None
    old = resolve(seed_document, path, seed_document)
    loaded = resolve(loaded_content, path, seed_document)
    if loaded is MISSING or loaded == old or loaded == value or json_kind(old) in ("list", "object"):
        return None
    return "%s, stored %s, loaded as %s" % (json.dumps(old)[:40], "(none)" if value is MISSING else
                                            json.dumps(value)[:40], json.dumps(loaded)[:40])


def in_test_item(document, path):
    """Whether path lies in an item of the seeds that only the test tooling reads (the notes)."""
    value = document
    for step in path or ():
        if isinstance(value, dict) and ".test." in str(value.get("uri", "")):
            return True
        try:
            value = value[step]
        except (KeyError, IndexError, TypeError):
            return False
    return False


def key_pattern(mutation):
    """The mutated member's path with list indices as '#': findings of one key go together."""
    words = mutation.split(" ", 2)
    if len(words) < 2:
        return "(archive)"
    return "/".join("#" if step.isdigit() else step for step in words[1].split("/"))


def write_findings(path, silent, counts):
    """The silent result changes, grouped by key, for a reader who mends them."""
    groups = {}
    for item in silent:
        groups.setdefault(key_pattern(item["mutation"]), []).append(item)
    with open(path, "a") as out:
        out.write("Silent result changes: %s\n" % json.dumps(counts))
        for key in sorted(groups):
            out.write("%s\n" % key)
            for item in groups[key][:6]:
                out.write("  [%s] %s (%s): %s\n" % (item["class"], item["mutation"], item["seed"],
                                                   "; ".join(item["moved"])[:300]))
            if len(groups[key]) > 6:
                out.write("  ... %d more\n" % (len(groups[key]) - 6))


def seed_document(seed):
    return json.loads(zipfile.ZipFile(seed).read("workspace.json"))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--count", type=int, default=10000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--batch", type=int, default=200)
    parser.add_argument("--slow", type=float, default=10.0)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "asan"))
    parser.add_argument("--no-build", action="store_true")
    parser.add_argument("--every-key", action="store_true")
    parser.add_argument("--seeds", nargs="*", help="damage only these seeds (file names, e.g. fitted.qella)")
    parser.add_argument("--under", help="with --every-key, damage only members below this path (content/items)")
    parser.add_argument("--findings", help="append the silent result changes, grouped by key, to this file")
    args = parser.parse_args()

    # The loader is left out of the default build: say how to make it rather than fail on its absence.
    if os.path.abspath(args.build) == os.path.join(ROOT, "build", "asan"):
        build_it = "build it with `scripts/build.sh asan mutationloader`"
    else:
        build_it = "build it with `cmake --build %s --target mutationloader` in a build with tests" % args.build
    if not args.no_build:
        if not os.path.isfile(os.path.join(args.build, "CMakeCache.txt")):
            print("%s is no configured build: %s, or give another with --build" % (args.build, build_it),
                  file=sys.stderr)
            return 2
        subprocess.check_call(["cmake", "--build", args.build, "--parallel", "2", "--target", "mutationloader"])
    loader = os.path.join(args.build, "tests", "bin", "mutationloader")
    if not os.path.exists(loader):
        found = [os.path.join(d, "mutationloader") for d, _, f in os.walk(args.build) if "mutationloader" in f]
        if not found:
            print("the mutation loader is not built in %s: %s, or run without --no-build" % (args.build, build_it),
                  file=sys.stderr)
            return 2
        loader = found[0]
    work = os.path.join(args.build, "mutants")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "seeds"))
    os.makedirs(os.path.join(work, "home"))
    # The export reads the program's settings: a home of the campaign's own gives the defaults.
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TMPDIR=work, HOME=os.path.join(work, "home"),
               XDG_CONFIG_HOME=os.path.join(work, "home"), QT_HASH_SEED="0",
               ASAN_OPTIONS="detect_leaks=0:abort_on_error=1",
               UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
    subprocess.check_call([loader, "seeds", os.path.join(work, "seeds")], env=env)
    seeds = sorted(os.path.join(work, "seeds", f) for f in os.listdir(os.path.join(work, "seeds")))
    baseline = {f: r for f, r in run_loader(loader, seeds, env, 600, seeds[0])}
    for seed, result in baseline.items():
        if not result.get("loaded") or result.get("warning"):
            print("seed does not load cleanly:", seed, result)
            return 1
    # The results must not differ between two loads of the same file.
    for seed, result in run_loader(loader, list(reversed(seeds)), env, 600, seeds[-1]):
        if result.get("results") != baseline[seed].get("results"):
            print("seed's results differ between two loads:", seed, results_moved(
                baseline[seed].get("results", ""), result.get("results", "")))
            return 1
    documents = {seed: seed_document(seed) for seed in seeds}
    if args.seeds:
        seeds = [seed for seed in seeds if os.path.basename(seed) in args.seeds]

    rng = random.Random(args.seed)
    if args.every_key:
        made = ((seed, mutation) for seed in seeds
                for mutation in every_key_mutations(seed, open(seed, "rb").read(), args.under))
    else:
        made = ((seed, (zip_mutation if rng.random() < 0.4 else key_mutation)(open(seed, "rb").read(), rng))
                for seed in (rng.choice(seeds) for _ in range(args.count)))
    mutants = []
    for i, (seed, (data, what, change)) in enumerate(made):
        name = os.path.join(work, "m%06d%s" % (i, os.path.splitext(seed)[1]))
        with open(name, "wb") as out:
            out.write(data)
        mutants.append((name, seed, what, change))
    origin = {name: (seed, what, change) for name, seed, what, change in mutants}

    findings = {"sanitizer or crash": [], "slow": [], "silent loss": [], "silent change": [],
                "silent result change": [], "same kind, as stored": []}
    counts = {"loaded": 0, "refused": 0, "warned": 0}
    by_class = {}
    batches = [[m[0] for m in mutants[i:i + args.batch]] for i in range(0, len(mutants), args.batch)]
    started = time.time()
    from concurrent.futures import ThreadPoolExecutor

    def run(batch):
        return list(run_loader(loader, batch, env, max(600, int(args.slow * 10)), seeds[0]))

    with ThreadPoolExecutor(args.jobs) as pool:
        for done, results in enumerate(pool.map(run, batches), 1):
            for name, result in results:
                seed, what, change = origin[name]
                entry = {"file": name, "seed": os.path.basename(seed), "mutation": what}
                if "crash" in result:
                    findings["sanitizer or crash"].append(dict(entry, report=result["crash"]))
                    continue
                if result["ms"] > args.slow * 1000:
                    findings["slow"].append(dict(entry, ms=result["ms"]))
                if not result["loaded"]:
                    counts["refused"] += 1
                    continue
                counts["loaded"] += 1
                if result["warning"]:
                    counts["warned"] += 1
                    continue
                whole = baseline[seed]
                lost = [k for k in ("images", "tables", "values") if result.get(k, 0) < whole.get(k, 0)]
                if lost:
                    findings["silent loss"].append(dict(entry, lost=lost, result={
                        k: v for k, v in result.items() if k not in ("content", "results")}))
                    continue
                changed = silent_changes(whole.get("content"), result.get("content"), change[0], change[1])
                if changed:
                    findings["silent change"].append(
                        dict(entry, changed=["/".join(str(s) for s in p) for p in changed[:20]]))
                if in_test_item(documents[seed], change[0]):
                    continue
                moved = results_moved(whole.get("results", ""), result.get("results", ""))
                # A member that older files lack keeps its default: only results tell damage.
                setting = None if change[2] == "remove" else setting_moved(change, documents[seed],
                                                                           result.get("content"))
                if setting and not moved:
                    moved = ["setting " + setting]
                if change[2] == "escaped-duplicate" and not moved:
                    moved = ["the member stored twice was not named"]
                if moved:
                    kind = mutation_class(change, documents[seed], result.get("content"))
                    item = dict(entry, moved=moved, **{"class": kind})
                    findings[AS_STORED if kind == AS_STORED else "silent result change"].append(item)
                    by_class[kind] = by_class.get(kind, 0) + 1
            print("%d/%d batches, %.0f s" % (done, len(batches), time.time() - started), file=sys.stderr)

    for kind, items in findings.items():
        if kind == AS_STORED:
            continue
        for item in items:
            keep = os.path.join(work, "findings", kind.replace(" ", "-"))
            os.makedirs(keep, exist_ok=True)
            shutil.copy(item["file"], keep)
    for name, _, _, _ in mutants:
        os.remove(name)
    report = {"mutants": len(mutants), "seed": args.seed, "every key": args.every_key, "counts": counts,
              "findings": {k: len(v) for k, v in findings.items()}, "silent result changes by class": by_class,
              "details": findings}
    with open(os.path.join(work, "report.json"), "w") as out:
        json.dump(report, out, indent=1)
    if args.findings:
        write_findings(args.findings, findings["silent result change"] + findings[AS_STORED], by_class)
    print(json.dumps({k: report[k] for k in ("mutants", "seed", "every key", "counts", "findings",
                                             "silent result changes by class")}))
    print("report:", os.path.join(work, "report.json"))
    return 0 if not any(v for k, v in findings.items() if k != AS_STORED) else 1


if __name__ == "__main__":
    sys.exit(main())
