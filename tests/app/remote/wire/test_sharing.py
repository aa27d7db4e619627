"""The SiLA server shared between clients: one hostile client that keeps within
each single bound of the transport but not within their sum (calls pipelined
past the stream limit, control frames that are never read, calls whose answers
it grants no window, connections that hold or churn every place, resets spread
over connections) leaves the program serving others and its memory bounded.
Attackers come from another loopback address than the served clients
(127.0.0.2, or many: 127.0.1.x) or from the same one."""

import argparse
import os
import selectors
import socket
import ssl
import sys
import threading
import time
import unittest

import http2attack as h2
import silaclient as sc
import test_transport
from test_transport import SERVER_NAME

ARGS = None
OTHER, SAME = "127.0.0.2", "127.0.0.1"
# A descriptor limit that leaves the program a table of 66 places, which a
# test's attackers can fill.
SMALL_TABLE = 400


def many(count):
    """`count` loopback addresses besides the served clients' and OTHER."""
    return ["127.0.1.%d" % (1 + i) for i in range(count)]


def client_hello():
    """The first flight of a TLS client offering "h2", as bytes."""
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE
    context.set_alpn_protocols(["h2"])
    incoming, outgoing = ssl.MemoryBIO(), ssl.MemoryBIO()
    tls = context.wrap_bio(incoming, outgoing, server_hostname="localhost")
    try:
        tls.do_handshake()
    except ssl.SSLWantReadError:
        pass
    return outgoing.read()


def calls(first, count, scheme):
    """`count` complete unary calls, one after the other on odd streams from `first`."""
    block = h2.request_headers(SERVER_NAME, scheme=scheme)
    return b"".join(h2.frame(h2.HEADERS, h2.END_HEADERS, stream, block)
                    + h2.frame(h2.DATA, h2.END_STREAM, stream, h2.grpc_message())
                    for stream in range(first, first + 2 * count, 2))


class SharingTest(unittest.TestCase):
    # The transport test's helpers, without its tests.
    setUpClass = classmethod(test_transport.TransportTest.setUpClass.__func__)
    tearDownClass = classmethod(test_transport.TransportTest.tearDownClass.__func__)
    start = test_transport.TransportTest.start
    withstand = test_transport.TransportTest.withstand
    repeatedly = test_transport.TransportTest.repeatedly

    # -- many answers asked of gRPC ---------------------------------------------------------------------------

    def pipelined(self, tls, source):
        """Batches of 50 complete calls as fast as the socket takes them, whatever the stream limit; the
        answers are read (over TLS never, as that connection cannot be read and written at once)."""
        program = self.start(tls=tls)

        def flood(connection, end):
            stream = 1
            while time.monotonic() < end and stream < (1 << 31) - 200 and connection.send(
                    calls(stream, 50, connection.scheme)):
                stream += 100

        connect = lambda: h2.Connection(program.port, tls=tls, source=source)
        self.withstand(program, lambda stop: self.repeatedly(stop, 10, connect, flood, 4), 20, robot=True)

    def test_pipelined_calls(self):
        self.pipelined(False, OTHER)

    def test_pipelined_calls_tls(self):
        self.pipelined(True, SAME)

    # -- answers that cannot be written -------------------------------------------------------------------------

    def unwritable(self, tls, sources, calls_each, leave_after=None):
        """From each of `sources`, a connection that grants no window (INITIAL_WINDOW_SIZE 0) and sends
        `calls_each` complete calls: no answer can ever be sent. Each reconnects when the server closes it;
        with `leave_after`, all close their sockets after that many seconds."""
        program = self.start(tls=tls)
        opened = []
        hello = h2.frame(h2.SETTINGS, 0x1, 0)
        before = h2.descriptors(program.pid)
        left = []

        def attack(stop):
            end = time.monotonic() + (leave_after or 12)

            def hold(source):
                while not stop.is_set() and time.monotonic() < end:
                    try:
                        connection = h2.Connection(program.port, tls=tls, window=0, source=source, read=not tls)
                    except OSError:
                        stop.wait(0.05)
                        continue
                    opened.append(connection)
                    connection.send(hello + calls(1, calls_each, connection.scheme))
                    # A TLS connection is never read: it holds its place until the time is up.
                    if connection.closed.wait(max(0, end - time.monotonic())):
                        connection.close()

            holders = [threading.Thread(target=hold, args=(source,), daemon=True) for source in sources]
            for thread in holders:
                thread.start()
            for thread in holders:
                thread.join()
            for connection in opened:
                connection.close()
            if leave_after:
                # Their clients gone, the connections end at once with the calls they held, long before
                # their answers would have been given up for unwritten (10 s after they were due).
                left.append(sc.wait_until(lambda: h2.descriptors(program.pid) <= before + 6, 3, scaled=False))
                left.append(h2.descriptors(program.pid))

        self.withstand(program, attack, 20, robot="ordinary")
        if leave_after:
            self.assertTrue(left[0], "descriptors %d, before the attack %d" % (left[1], before))

    def test_unwritable_answers(self):
        """32 connections × 2 calls from one address, or, over TLS, 64 addresses × 1 connection × 2 calls."""
        self.unwritable(False, [OTHER] * 32, 2)

    def test_unwritable_answers_tls(self):
        self.unwritable(True, many(64), 2)

    def test_unwritable_answers_left(self):
        self.unwritable(False, [OTHER] * 32, 2, leave_after=4)

    def test_pipelined_calls_answered(self):
        """A client past the stream limit is slowed, not refused: its calls are all answered in turn."""
        program = self.start()
        connection = h2.Connection(program.port)
        self.addCleanup(connection.close)
        self.assertTrue(connection.send(calls(1, 500, "http")))
        self.assertTrue(sc.wait_until(lambda: connection.answered == 500, 30), connection.answered)
        self.assertFalse(connection.closed.is_set())

    def ping_flood(self, tls, source):
        """Eight clients that send batches of 200 PING frames and never read; a connection that takes no
        more is kept open, and the client floods a new one."""
        program = self.start(tls=tls)

        def attack(stop):
            end = time.monotonic() + 20
            held = []

            def flood():
                batch = h2.frame(h2.PING, 0, 0, b"pingpong") * 200
                while not stop.is_set() and time.monotonic() < end:
                    try:
                        connection = h2.Connection(program.port, tls=tls, read=False, source=source, timeout=2)
                    except OSError:
                        stop.wait(0.05)
                        continue
                    full = False
                    try:
                        while time.monotonic() < end:
                            connection.sock.sendall(batch)
                    except socket.timeout:
                        full = True
                    except OSError:
                        pass
                    if full:
                        held.append(connection)
                    else:
                        connection.close()

            floods = [threading.Thread(target=flood, daemon=True) for _ in range(8)]
            for thread in floods:
                thread.start()
            for thread in floods:
                thread.join()
            for connection in held:
                connection.close()

        self.withstand(program, attack, 30, robot=True)

    def test_ping_flood(self):
        self.ping_flood(False, SAME)

    def test_ping_flood_tls(self):
        self.ping_flood(True, OTHER)

    # -- places ------------------------------------------------------------------------------------------------

    def test_places_held(self):
        """64 connections that made one call each (or, over TLS, only said hello) and then wait."""
        for tls in (False, True):
            for source in (OTHER, SAME):
                with self.subTest(tls=tls, source=source):
                    program = self.start(tls=tls, descriptors=SMALL_TABLE)
                    held = []

                    def attack(stop):
                        for _ in range(64):
                            try:
                                connection = h2.Connection(program.port, tls=tls, source=source)
                            except OSError:
                                continue
                            held.append(connection)
                            if not tls:
                                connection.send(calls(1, 1, "http"))
                        stop.wait(sc.bound(8))

                    try:
                        self.withstand(program, attack, 10, robot=True)
                    finally:
                        for connection in held:
                            connection.close()
                    # The attack really held places: one address gets at most three quarters
                    # of the table's 66, and a TLS hello that the server took after an
                    # eviction round may already have lost its place again.
                    self.assertGreaterEqual(len(held), 31)
                    program.stop()

    def busy_places(self, sources, connections_each):
        """The table filled by connections that always have calls in flight (batches of pipelined calls,
        answers read), `connections_each` from each of `sources`, more than there are places, so that a
        refused one comes again at once: a robot between two calls keeps its place, and a new client
        finds one."""
        program = self.start(descriptors=SMALL_TABLE)

        def flood(connection, end):
            stream = 1
            while time.monotonic() < end and stream < (1 << 31) - 200 and connection.send(calls(stream, 50, "http")):
                stream += 100

        def attack(stop):
            floods = [threading.Thread(target=self.repeatedly, daemon=True, args=(
                stop, 12, lambda source=source: h2.Connection(program.port, source=source), flood,
                connections_each)) for source in sources]
            for thread in floods:
                thread.start()
            for thread in floods:
                thread.join()

        self.withstand(program, attack, 15, robot="ordinary")

    def test_busy_places(self):
        """16 addresses × 5 connections, and 2 addresses × 40."""
        for sources, each in ((many(16), 5), (many(2), 40)):
            with self.subTest(addresses=len(sources), connections=each):
                self.busy_places(sources, each)

    def test_silent_places(self):
        """80 connections from the robot's own address that send the preface and SETTINGS, then nothing,
        each opened again at once when the server closes it: the robot's standing channel there is served
        throughout, and so is a new client from another address (a raw HTTP/2 one, as gRPC's cannot choose
        its address). A new client from the attacker's own address, which nothing tells apart from it, is
        asked for only after the attack."""
        program = self.start(descriptors=SMALL_TABLE)
        others = []

        def silent(connection, end):
            connection.closed.wait(max(0, end - time.monotonic()))

        def other_served():
            connection = h2.Connection(program.port, source=OTHER)
            try:
                connection.send(h2.frame(h2.SETTINGS, 0x1, 0) + calls(1, 1, "http"))
                return sc.wait_until(lambda: getattr(connection, "answered", 0) >= 1, 5, scaled=False)
            finally:
                connection.close()

        def attack(stop):
            connect = lambda: h2.Connection(program.port, source=SAME)
            churn = threading.Thread(target=self.repeatedly, args=(stop, 12, connect, silent, 80), daemon=True)
            churn.start()
            while churn.is_alive():
                others.append(other_served())
                stop.wait(1)

        self.withstand(program, attack, 15, robot="ordinary", client=False)
        self.assertTrue(others and all(others), "a client from another address: %s" % others)

    def churn(self, program, source, hello, stop, seconds=10, sockets=300):
        """`sockets` connections, each opened again as soon as the server closes it; with `hello`, each
        sends it one byte every half second."""
        selector = selectors.DefaultSelector()
        end = time.monotonic() + seconds

        def open_one():
            s = socket.socket()
            s.setblocking(False)
            s.bind((source, 0))
            s.connect_ex(("127.0.0.1", program.port))
            selector.register(s, selectors.EVENT_READ, 0)

        for _ in range(sockets):
            open_one()
        next_byte = time.monotonic()
        while not stop.is_set() and time.monotonic() < end:
            for key, _ in selector.select(0.05):
                try:
                    gone = not key.fileobj.recv(4096)
                except OSError:
                    gone = True
                if gone:
                    selector.unregister(key.fileobj)
                    key.fileobj.close()
                    open_one()
            if hello and time.monotonic() >= next_byte:
                next_byte += 0.5
                for key in list(selector.get_map().values()):
                    sent = key.data
                    if sent < len(hello):
                        try:
                            key.fileobj.send(hello[sent:sent + 1])
                            selector.modify(key.fileobj, selectors.EVENT_READ, sent + 1)
                        except OSError:
                            pass
        for key in list(selector.get_map().values()):
            key.fileobj.close()
        selector.close()

    def test_churn(self):
        """Silent sockets, or TLS hellos one byte at a time, reopened as fast as they are closed. Hellos
        come from another address only: from the client's own, a handshake that a busy machine slows
        past the churn's turn-over may lose its place, as nothing tells it from the attacker's. For the
        same reason a new client on the attacker's own address is asked for only after the attack; the
        robot's standing channel there is served throughout."""
        hello = client_hello()
        for tls, source in ((False, OTHER), (False, SAME), (True, OTHER)):
            with self.subTest(tls=tls, source=source):
                program = self.start(tls=tls)
                self.withstand(program, lambda stop: self.churn(program, source, hello if tls else None, stop),
                               12, robot=True, client=source != SAME)
                program.stop()

    # -- resets --------------------------------------------------------------------------------------------------

    def test_resets_of_others(self):
        """Another client that opens ten connections a second, three resets on each, costs a client that
        cancels a call now and then (inside its own bound) nothing: its connection stays."""
        program = self.start()
        robot = h2.Connection(program.port)
        self.addCleanup(robot.close)
        reset = lambda stream: (calls(stream, 1, "http")
                                + h2.frame(h2.RST_STREAM, 0, stream, (h2.CANCEL).to_bytes(4, "big")))

        def attack(stop):
            end = time.monotonic() + 10
            stream = 1
            while not stop.is_set() and time.monotonic() < end:
                opened = []
                for _ in range(10):
                    try:
                        connection = h2.Connection(program.port, source=OTHER)
                    except OSError:
                        continue
                    connection.send(test_transport.TransportTest.reset(1, h2.request_headers(SERVER_NAME), 3))
                    opened.append(connection)
                robot.send(reset(stream))
                stream += 2
                stop.wait(1)
                for connection in opened:
                    connection.close()

        self.withstand(program, attack, 12, robot=True)
        # Above every stream the robot used.
        self.assertTrue(robot.send(calls(1001, 1, "http")))
        self.assertFalse(robot.closed.wait(1), "the client inside its bound was closed")

    # -- what a client ends ------------------------------------------------------------------------------------

    def test_half_close(self):
        """A client that sends its call and then ends its side still gets the answer."""
        program = self.start()
        with socket.create_connection(("127.0.0.1", program.port), timeout=sc.bound(10)) as s:
            s.sendall(h2.PREFACE + h2.frame(h2.SETTINGS, 0, 0) + h2.frame(h2.SETTINGS, 0x1, 0)
                      + calls(1, 1, "http"))
            s.shutdown(socket.SHUT_WR)
            received = b""
            while True:
                chunk = s.recv(65536)
                if not chunk:
                    break
                received += chunk
        frames = []
        while len(received) >= 9:
            length = int.from_bytes(received[:3], "big")
            frames.append((received[3], received[4], int.from_bytes(received[5:9], "big")))
            received = received[9 + length:]
        self.assertIn((h2.DATA, 0, 1), frames)
        self.assertIn((h2.HEADERS, h2.END_STREAM | h2.END_HEADERS, 1), frames)

    def test_private_folder(self):
        """gRPC's socket lies in a folder under TMPDIR; one that a killed run left is removed at the next."""
        temporary = os.environ["TMPDIR"]
        folders = lambda pid: [name for name in os.listdir(temporary) if name.startswith("qel-sila-%d-" % pid)]
        killed = self.start()
        self.assertEqual(len(folders(killed.pid)), 1)
        killed.process.kill()
        killed.process.wait()
        self.assertEqual(len(folders(killed.pid)), 1)
        program = self.start()
        self.assertEqual(folders(killed.pid), [])
        self.assertEqual(len(folders(program.pid)), 1)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--proto-dir", required=True)
    ARGS, rest = parser.parse_known_args()
    test_transport.ARGS = ARGS
    if os.environ.get("QEL_PRIVATE_NETWORK") != "1":
        print("SKIP: runs only inside the private network namespace (QEL_PRIVATE_NETWORK=1).")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0], "-v"] + rest)
