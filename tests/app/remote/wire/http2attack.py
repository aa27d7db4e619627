"""Raw HTTP/2 on a socket, for the transport tests: just enough framing and
HPACK (literal headers, no Huffman) to open gRPC streams the way a hostile
client would, and to watch the program it targets from /proc."""

import os
import socket
import ssl
import struct
import threading

PREFACE = b"PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n"
DATA, HEADERS, RST_STREAM, SETTINGS, PING, WINDOW_UPDATE, CONTINUATION = 0x0, 0x1, 0x3, 0x4, 0x6, 0x8, 0x9
END_STREAM, END_HEADERS = 0x1, 0x4
SETTINGS_INITIAL_WINDOW_SIZE = 0x4
CANCEL = 0x8


def frame(kind, flags, stream, payload=b""):
    return struct.pack(">I", len(payload))[1:] + bytes([kind, flags]) + struct.pack(">I", stream) + payload


def _integer(value, prefix_bits, first=0):
    limit = (1 << prefix_bits) - 1
    if value < limit:
        return bytes([first | value])
    out = bytearray([first | limit])
    value -= limit
    while value >= 128:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    out.append(value)
    return bytes(out)


def literal(name, value):
    """A header field as a literal without indexing, with a new name."""
    name, value = name.encode(), value if isinstance(value, bytes) else value.encode()
    return b"\x00" + _integer(len(name), 7) + name + _integer(len(value), 7) + value


def request_headers(path, authority="localhost", scheme="http"):
    return b"".join(literal(n, v) for n, v in ((":method", "POST"), (":scheme", scheme), (":path", path),
                                                (":authority", authority), ("content-type", "application/grpc"),
                                                ("te", "trailers")))


def grpc_message(payload=b""):
    return b"\x00" + struct.pack(">I", len(payload)) + payload


class Connection:
    """One HTTP/2 connection to the program; frames the server sends are read and dropped in the
    background unless `read` is false (a client that never reads). A TLS connection is never read: one
    TLS session cannot be read and written from two threads at once."""

    def __init__(self, port, tls=False, read=True, window=None, timeout=10, source="127.0.0.1"):
        raw = socket.create_connection(("127.0.0.1", port), timeout=timeout, source_address=(source, 0))
        if tls:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
            context.check_hostname = False
            context.verify_mode = ssl.CERT_NONE
            context.set_alpn_protocols(["h2"])
            raw = context.wrap_socket(raw, server_hostname="localhost")
        self.sock = raw
        self.scheme = "https" if tls else "http"
        self.closed = threading.Event()
        settings = b"" if window is None else struct.pack(">HI", SETTINGS_INITIAL_WINDOW_SIZE, window)
        self.send(PREFACE + frame(SETTINGS, 0, 0, settings))
        if read and not tls:
            threading.Thread(target=self._drain, daemon=True).start()

    def _drain(self):
        buffer = b""
        self.answered = 0
        # Streams that carried a message: an answer without one (trailers only) is a refusal.
        with_data = set()
        try:
            while True:
                chunk = self.sock.recv(65536)
                if not chunk:
                    break
                buffer += chunk
                # Acknowledge the server's SETTINGS, as a client must, so the connection stays up.
                while len(buffer) >= 9:
                    length = int.from_bytes(buffer[:3], "big")
                    if len(buffer) < 9 + length:
                        break
                    kind, flags = buffer[3], buffer[4]
                    stream = int.from_bytes(buffer[5:9], "big") & 0x7FFFFFFF
                    if kind == SETTINGS and not flags & 0x1:
                        self.sock.sendall(frame(SETTINGS, 0x1, 0))
                    if kind == DATA and length:
                        with_data.add(stream)
                    if kind == HEADERS and flags & END_STREAM and stream in with_data:
                        with_data.discard(stream)
                        self.answered += 1
                    buffer = buffer[9 + length:]
        except (OSError, ValueError):
            pass
        self.closed.set()

    def send(self, data):
        """False once the server has closed the connection or stopped taking bytes."""
        try:
            self.sock.sendall(data)
            return True
        except (OSError, ValueError):
            self.closed.set()
            return False

    def close(self):
        # As a client process that ends: its side goes away at once. A plain close() would not
        # release the socket while the reading thread still waits in recv(), so nothing would
        # reach the server.
        try:
            self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        try:
            self.sock.close()
        except OSError:
            pass


def proc_status(pid, field):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise AssertionError("no %s in /proc/%d/status" % (field, pid))


def threads(pid):
    return proc_status(pid, "Threads")


def rss(pid):
    return proc_status(pid, "VmRSS") << 10


def descriptors(pid):
    return len(os.listdir("/proc/%d/fd" % pid))
