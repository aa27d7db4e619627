"""Damage done to a ZIP archive as a whole by scripts/mutate-files.py: bytes flipped or cut,
records of the central directory removed, moved or zeroed, entries duplicated or removed."""
import io
import struct
import zipfile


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


