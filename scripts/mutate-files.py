#!/usr/bin/env python3
"""File-mutation campaign against the assay and protocol file reader.

Damages the program's own workspace files (at the ZIP level and key by key in
workspace.json), loads every mutant in the sanitizer build and reports:
  - sanitizer reports and crashes (the file that was being loaded),
  - loads that took longer than --slow seconds,
  - loads that lost an image, a table or measured values without a warning,
  - loads whose content, compared key by key with the seed's, changed without a
    warning anywhere but where the mutation changed it (a version read as an
    older one, a reference dropped).

    scripts/mutate-files.py [--count N] [--seed S] [--jobs J] [--build build/asan]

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
import struct
import subprocess
import sys
import time
import uuid
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HOSTILE_NUMBERS = [-2147483648, 2147483648, -1, 0, 97, 1e300, -1e300, 2.5, 4294967296]
HOSTILE_VALUES = HOSTILE_NUMBERS + ["", "-2147483648", "x" * 70, None, True, [], {}]


def eocd(data):
    at = data.rfind(b"PK\x05\x06")
    return at


def directory(data):
    """(end record offset, [(record offset, length, name)]) of a ZIP."""
    end = eocd(data)
    if end < 0 or end + 22 > len(data):
        return end, []
    offset = struct.unpack_from("<I", data, end + 16)[0]
    records = []
    while offset + 46 <= end and data[offset:offset + 4] == b"PK\x01\x02":
        n, m, k = struct.unpack_from("<HHH", data, offset + 28)
        length = 46 + n + m + k
        records.append((offset, length, data[offset + 46:offset + 46 + n].decode("utf-8", "replace")))
        offset += length
    return end, records


def zip_mutation(data, rng):
    data, what = zip_damage(data, rng)
    return data, what, (None, MISSING)


def zip_damage(data, rng):
    data = bytearray(data)
    end, records = directory(bytes(data))
    kind = rng.choice(["flip", "flip-directory", "cut", "truncate", "remove-record", "as-folder",
                       "offset", "zero-directory", "comment", "duplicate", "remove-entry", "count"])
    if kind == "flip":
        for _ in range(rng.randint(1, 8)):
            data[rng.randrange(len(data))] = rng.randrange(256)
    elif kind == "flip-directory" and records:
        start = records[0][0]
        for _ in range(rng.randint(1, 4)):
            data[rng.randrange(start, len(data))] = rng.randrange(256)
    elif kind == "cut":
        at = rng.randrange(len(data))
        del data[at:at + rng.randint(1, 800)]
    elif kind == "truncate":
        del data[rng.randrange(len(data)):]
    elif kind == "remove-record" and records:
        offset, length, _ = rng.choice(records)
        del data[offset:offset + length]
        end -= length
        size = struct.unpack_from("<I", data, end + 12)[0]
        struct.pack_into("<I", data, end + 12, max(0, size - length))
    elif kind == "as-folder" and records:
        offset, _, _ = rng.choice(records)
        data[offset + 5] = 3
        struct.pack_into("<I", data, offset + 38, (0o40755 << 16) | 0x10)
    elif kind == "offset" and records:
        offset, _, _ = rng.choice(records)
        local = struct.unpack_from("<I", data, offset + 42)[0]
        struct.pack_into("<I", data, offset + 42, max(0, local + rng.randint(-200, 200)) & 0xffffffff)
    elif kind == "zero-directory" and records:
        offset, length, _ = rng.choice(records)
        data[offset:offset + length] = bytes(length)
    elif kind == "comment" and end >= 0:
        length = rng.choice([1, 16000, 20000, 65535])
        struct.pack_into("<H", data, end + 20, length)
        del data[end + 22:]
        data += b"c" * length
    elif kind in ("duplicate", "remove-entry"):
        try:
            source = zipfile.ZipFile(io.BytesIO(bytes(data)))
            entries = [(i.filename, source.read(i.filename)) for i in source.infolist()]
        except Exception:
            return bytes(data), kind + " (unreadable seed)"
        victim = rng.randrange(len(entries))
        if kind == "duplicate":
            donor = entries[rng.randrange(len(entries))][1]
            entries.append((entries[victim][0], donor))
        else:
            del entries[victim]
        return write_zip(entries), kind
    elif kind == "count" and end >= 0:
        count = struct.unpack_from("<H", data, end + 10)[0] + rng.randint(1, 3)
        struct.pack_into("<HH", data, end + 8, count, count)
    return bytes(data), kind


def write_zip(entries):
    out = io.BytesIO()
    import warnings
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as target:
            for name, content in entries:
                target.writestr(name, content)
    return out.getvalue()


def paths(value, prefix=()):
    yield prefix
    if isinstance(value, dict):
        for key, child in value.items():
            yield from paths(child, prefix + (key,))
    elif isinstance(value, list):
        for i, child in enumerate(value[:4]):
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
    kind = rng.choice(["value", "value", "remove", "repeat", "uuid", "swap-type"])
    old = parent[path[-1]]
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
    return write_zip(entries), "%s %s" % (kind, "/".join(str(s) for s in path)), (path, value)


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


def run_loader(loader, files, env, timeout):
    """Loads files in as few processes as possible; yields (file, result or crash text)."""
    pending = list(files)
    while pending:
        process = subprocess.Popen([loader, "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, env=env, text=True)
        try:
            out, err = process.communicate("\n".join(pending) + "\n", timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            out, err = process.communicate()
            err = "hang: the loader did not finish within %d s\n" % timeout + (err or "")
        done = 0
        for line in out.splitlines():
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


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--count", type=int, default=10000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--batch", type=int, default=200)
    parser.add_argument("--slow", type=float, default=10.0)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "asan"))
    parser.add_argument("--no-build", action="store_true")
    args = parser.parse_args()

    if not args.no_build:
        subprocess.check_call(["cmake", "--build", args.build, "--parallel", "2", "--target", "mutationloader"])
    loader = os.path.join(args.build, "tests", "bin", "mutationloader")
    if not os.path.exists(loader):
        found = [os.path.join(d, "mutationloader") for d, _, f in os.walk(args.build) if "mutationloader" in f]
        loader = found[0]
    work = os.path.join(args.build, "mutants")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "seeds"))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TMPDIR=work,
               ASAN_OPTIONS="detect_leaks=0:abort_on_error=1",
               UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
    subprocess.check_call([loader, "seeds", os.path.join(work, "seeds")], env=env)
    seeds = sorted(os.path.join(work, "seeds", f) for f in os.listdir(os.path.join(work, "seeds")))
    baseline = {f: r for f, r in run_loader(loader, seeds, env, 600)}
    for seed, result in baseline.items():
        if not result.get("loaded") or result.get("warning"):
            print("seed does not load cleanly:", seed, result)
            return 1

    rng = random.Random(args.seed)
    mutants = []
    for i in range(args.count):
        seed = rng.choice(seeds)
        data = open(seed, "rb").read()
        data, what, change = (zip_mutation if rng.random() < 0.4 else key_mutation)(data, rng)
        name = os.path.join(work, "m%06d%s" % (i, os.path.splitext(seed)[1]))
        with open(name, "wb") as out:
            out.write(data)
        mutants.append((name, seed, what, change))
    origin = {name: (seed, what, change) for name, seed, what, change in mutants}

    findings = {"sanitizer or crash": [], "slow": [], "silent loss": [], "silent change": []}
    counts = {"loaded": 0, "refused": 0, "warned": 0}
    batches = [[m[0] for m in mutants[i:i + args.batch]] for i in range(0, len(mutants), args.batch)]
    started = time.time()
    from concurrent.futures import ThreadPoolExecutor

    def run(batch):
        return list(run_loader(loader, batch, env, max(600, int(args.slow * 10))))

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
                        k: v for k, v in result.items() if k != "content"}))
                    continue
                changed = silent_changes(whole.get("content"), result.get("content"), *change)
                if changed:
                    findings["silent change"].append(
                        dict(entry, changed=["/".join(str(s) for s in p) for p in changed[:20]]))
            print("%d/%d batches, %.0f s" % (done, len(batches), time.time() - started), file=sys.stderr)

    for kind, items in findings.items():
        for item in items:
            keep = os.path.join(work, "findings", kind.replace(" ", "-"))
            os.makedirs(keep, exist_ok=True)
            shutil.copy(item["file"], keep)
    for name, _, _, _ in mutants:
        os.remove(name)
    report = {"mutants": args.count, "seed": args.seed, "counts": counts,
              "findings": {k: len(v) for k, v in findings.items()}, "details": findings}
    with open(os.path.join(work, "report.json"), "w") as out:
        json.dump(report, out, indent=1)
    print(json.dumps({k: report[k] for k in ("mutants", "seed", "counts", "findings")}))
    print("report:", os.path.join(work, "report.json"))
    return 0 if not any(findings.values()) else 1


if __name__ == "__main__":
    sys.exit(main())
