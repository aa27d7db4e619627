"""The SiLA server against one hostile client at the transport: raw HTTP/2 and
socket attacks on the real program, each bounded in count and time, on
loopback only. During and after each, a well-behaved client is served within
a few seconds, and the program's threads and memory stay bounded (measured
from /proc: the sanitizer build cannot run under an address space cap)."""

import argparse
import http.server
import os
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import grpc

import http2attack as h2
import silaclient as sc
from silaclient import call, pb
from test_wire import HeldFile

ARGS = None
LOAD_INFO = "/sila2.com.zelvat.application.applicationcontroller.v1.ApplicationController/LoadWorkspace_Info"
SERVER_NAME = "/sila2.org.silastandard.core.silaservice.v1.SiLAService/Get_ServerName"
MAXIMAL_THREADS = 100
MAXIMAL_GROWTH = 256 << 20
# How long an ordinary client's call may take on an idle machine; the bound grows with the load, as
# the call's own work does beside an attack that keeps the processors busy.
PROMPTLY = 5


class Program:
    """The program with SiLA on loopback, insecure or with its self-signed certificate."""

    def __init__(self, folder, tls, descriptors=None):
        self.port = sc.free_port()
        self.tls = tls
        self.channels = []
        # Every call of an ordinary client that the server refused with RESOURCE_EXHAUSTED.
        self.exhausted = []
        # The longest an ordinary client's call took that was answered, in seconds.
        self.slowest = 0.0
        self.cert = os.path.join(folder, "server.pem")
        self.log = open(os.path.join(folder, "app-%d.log" % self.port), "w+")
        command = [ARGS.app, "--headless", "--sila", "--sila-ip", "127.0.0.1", "--sila-port", str(self.port)]
        command += ["--sila-out-cert", self.cert] if tls else ["--sila-insecure"]
        if descriptors:
            command = ["prlimit", "--nofile=%d:%d" % (descriptors, descriptors), "--"] + command
        # A small quarantine: freed memory held back by the sanitizer would count as the program's own.
        env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=8")
        self.process = subprocess.Popen(command, stdout=self.log, stderr=subprocess.STDOUT, cwd=folder, env=env)
        try:
            assert sc.wait_until(lambda: "Started SiLA2 server on" in self.output() or self.process.poll() is not None,
                                 60), self.output()
            assert self.process.poll() is None, self.output()
        except BaseException:
            # Nobody else would end it.
            self.stop()
            raise
        self.pid = self.process.pid
        self.credentials = None
        if tls:
            with open(self.cert, "rb") as f:
                self.credentials = grpc.ssl_channel_credentials(root_certificates=f.read())

    def output(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def served(self, seconds=PROMPTLY):
        """Whether a new client gets the server's name within `seconds` (on an idle machine); like a robot, it waits for a
        connection until then rather than failing at the first refused one. A call the server refuses for
        want of call threads (RESOURCE_EXHAUSTED) is not asked again: an ordinary client fails there, and
        the refusal is kept in `exhausted`."""
        channel = self.channel("127.0.0.1:%d" % self.port)
        try:
            stub = sc.stub_module("SiLAService").SiLAServiceStub(channel)
            reply = self.answer("client", lambda: stub.Get_ServerName(
                pb("SiLAService").Get_ServerName_Parameters(), timeout=sc.bound(seconds), wait_for_ready=True))
            return reply is not None and reply.ServerName.value == "Oramix96App"
        finally:
            channel.close()

    def answer(self, who, request):
        """The reply to an ordinary client's call, or None when the call failed (said on the output)."""
        started = time.monotonic()
        try:
            reply = request()
            self.slowest = max(self.slowest, time.monotonic() - started)
            return reply
        except grpc.RpcError as error:
            print("%s not served: %s %s" % (who, error.code(), error.details()))
            if error.code() == grpc.StatusCode.RESOURCE_EXHAUSTED:
                self.exhausted.append("%s: %s" % (who, error.details()))
            return None

    def channel(self, target):
        """A channel with a connection of its own, not one shared with other channels to the target."""
        options = [("grpc.use_local_subchannel_pool", 1)]
        if self.tls:
            return grpc.secure_channel(target, self.credentials, options=options)
        return grpc.insecure_channel(target, options=options)

    def robot(self, patient=True):
        """A standing channel, connected now; calling it returns whether it is answered in time. A patient
        robot waits for a connection until then; an ordinary one (gRPC's default) fails at once when its
        channel cannot connect."""
        target = "127.0.0.1:%d" % self.port
        channel = self.channel(target)
        self.channels.append(channel)
        stub = sc.stub_module("SiLAService").SiLAServiceStub(channel)

        def call():
            reply = self.answer("robot", lambda: stub.Get_ServerName(
                pb("SiLAService").Get_ServerName_Parameters(), timeout=sc.bound(PROMPTLY), wait_for_ready=patient))
            return reply is not None and reply.ServerName.value == "Oramix96App"

        assert call(), "the robot was not served before the attack"
        return call

    def stop(self):
        for channel in self.channels:
            channel.close()
        sc.stop(self.process)
        self.log.close()


class TransportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="silatransport.")
        sc.compile_protos(ARGS.proto_dir, cls.dir)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    def start(self, tls=False, descriptors=None):
        program = Program(self.dir, tls, descriptors)
        self.addCleanup(program.stop)
        # Its first call also waits for the program to settle after its start.
        self.assertTrue(program.served(10), program.output()[-2000:])
        return program

    def withstand(self, program, attack, seconds, robot=False, client=True):
        """Runs the attack in the background for at most `seconds`: the client is served during it and
        after, the program lives, and its threads and memory stay within the bounds. With `robot`, a
        channel opened before the attack calls once a second and is answered every time; with robot
        "ordinary", a robot without patience (gRPC's default) that calls once a second on a thread of its
        own has at least 90 % of its calls answered. No call of either is ever refused for want of call
        threads (RESOURCE_EXHAUSTED), during the attack or after it.
        Without `client`, no new client is asked for during the attack (one from the attacker's own
        address, which nothing tells apart from it), only after it."""
        stop = threading.Event()
        errors = []
        standing = program.robot(patient=robot != "ordinary") if robot else None
        robot_calls = []

        def run():
            try:
                attack(stop)
            except Exception as error:  # reported below, with the program's state
                errors.append(error)

        start_rss = h2.rss(program.pid)
        peak = {"threads": h2.threads(program.pid), "rss": start_rss}

        def sample():
            if program.process.poll() is None:
                peak["threads"] = max(peak["threads"], h2.threads(program.pid))
                peak["rss"] = max(peak["rss"], h2.rss(program.pid))

        attacker = threading.Thread(target=run, daemon=True)
        attacker.start()
        ordinary = None
        if robot == "ordinary":
            def calling():
                while attacker.is_alive() and not stop.is_set():
                    robot_calls.append(standing())
                    stop.wait(1)

            ordinary = threading.Thread(target=calling, daemon=True)
            ordinary.start()
        deadline = time.monotonic() + seconds
        served_during = []
        while attacker.is_alive() and time.monotonic() < deadline and program.process.poll() is None:
            sample()
            attacker.join(1)
            sample()
            if client:
                served_during.append(program.served())
            if standing and not ordinary:
                served_during.append(standing())
        stop.set()
        attacker.join(sc.bound(60))
        if ordinary:
            ordinary.join(sc.bound(60))
        sample()
        status = "threads peak %d, RSS %d kB -> peak %d kB, slowest answer %.1f s" % (
            peak["threads"], start_rss >> 10, peak["rss"] >> 10, program.slowest)
        print("\n%s: %s; served during: %s; robot: %s" % (self.id().split(".")[-1], status, served_during,
                                                         robot_calls))
        self.assertIsNone(program.process.poll(), "the program ended: " + program.output()[-3000:])
        self.assertEqual(errors, [])
        self.assertTrue(sc.wait_until(program.served, 10, scaled=False), "not served after the attack; " + status)
        # A call refused for want of a call thread is a fault, even when the next one is served.
        self.assertEqual(program.exhausted, [], "ordinary clients refused; " + status)
        self.assertLess(peak["threads"], MAXIMAL_THREADS, status)
        self.assertTrue((served_during or robot_calls) and all(served_during),
                        "not served during the attack: %s; %s" % (served_during, status))
        self.assertGreaterEqual(sum(robot_calls), 0.9 * len(robot_calls), "robot: %s" % robot_calls)
        self.assertLess(peak["rss"] - start_rss, MAXIMAL_GROWTH, status)

    # -- the attacks -----------------------------------------------------------------------------------------

    def repeatedly(self, stop, seconds, connect, attack, clients=1):
        """Hostile clients, each reconnecting whenever the server closes its connection, until the time is up."""
        end = time.monotonic() + seconds
        errors = []

        def client():
            try:
                while not stop.is_set() and time.monotonic() < end:
                    try:
                        connection = connect()
                    except OSError:
                        stop.wait(0.05)
                        continue
                    try:
                        attack(connection, end)
                    finally:
                        connection.close()
            except Exception as error:  # handed on to the caller's thread
                errors.append(error)

        others = [threading.Thread(target=client, daemon=True) for _ in range(clients - 1)]
        for other in others:
            other.start()
        client()
        for other in others:
            other.join()
        if errors:
            raise errors[0]

    def endless_header_block(self, program, tls):
        def flood(connection, end):
            block = h2.request_headers(SERVER_NAME, scheme=connection.scheme)
            # One header whose value is announced at the whole flood's size, its bytes in CONTINUATION
            # frames of 16,000 bytes: the block never ends.
            start = h2.literal("x-filler", b"")[:-1] + h2._integer(ARGS.flood_bytes, 7)
            sent = connection.send(h2.frame(h2.HEADERS, 0, 1, block + start))
            chunk = h2.frame(h2.CONTINUATION, 0, 1, b"f" * 16000)
            total = 0
            while sent and time.monotonic() < end and total < ARGS.flood_bytes:
                sent = connection.send(chunk)
                total += 16000

        return lambda stop: self.repeatedly(stop, 10, lambda: h2.Connection(program.port, tls=tls), flood)

    def test_endless_header_block(self):
        program = self.start()
        self.withstand(program, self.endless_header_block(program, False), 20)

    def test_endless_header_block_tls(self):
        program = self.start(tls=True)
        self.withstand(program, self.endless_header_block(program, True), 20)

    def stream_flood(self, program, tls, burst, reconnect=False, attackers=None):
        """Hostile clients that each open streams, up to 20 in a write made by `burst(first stream, header
        block)`; with `reconnect`, only one write on each connection."""
        def flood(connection, end):
            block = h2.request_headers(SERVER_NAME, scheme=connection.scheme)
            stream = 1
            while time.monotonic() < end and stream < 2 * ARGS.streams:
                if not connection.send(burst(stream, block)) or reconnect:
                    break
                stream += 40

        return lambda stop: self.repeatedly(stop, 10, lambda: h2.Connection(program.port, tls=tls), flood,
                                            attackers or ARGS.attackers)

    @staticmethod
    def never_finished(first, block):
        return b"".join(h2.frame(h2.HEADERS, h2.END_HEADERS, stream, block) for stream in range(first, first + 40, 2))

    @staticmethod
    def reset(first, block, count=20):
        return b"".join(h2.frame(h2.HEADERS, h2.END_HEADERS, stream, block)
                        + h2.frame(h2.DATA, 0, stream, h2.grpc_message())
                        + h2.frame(h2.RST_STREAM, 0, stream, (h2.CANCEL).to_bytes(4, "big"))
                        for stream in range(first, first + 2 * count, 2))

    def test_streams_never_finished(self):
        program = self.start()
        self.withstand(program, self.stream_flood(program, False, self.never_finished), 20)

    def test_streams_never_finished_tls(self):
        program = self.start(tls=True)
        self.withstand(program, self.stream_flood(program, True, self.never_finished), 20)

    def test_rapid_reset(self):
        program = self.start()
        self.withstand(program, self.stream_flood(program, False, self.reset), 20)

    def test_rapid_reset_tls(self):
        program = self.start(tls=True)
        self.withstand(program, self.stream_flood(program, True, self.reset), 20)

    def test_rapid_reset_on_new_connections(self):
        # Within one connection's bound each time, many times over.
        program = self.start()
        few = lambda first, block: self.reset(first, block, 15)
        self.withstand(program, self.stream_flood(program, False, few, reconnect=True,
                                                  attackers=2 * ARGS.attackers), 20)

    def test_tls_terms(self):
        """Over TLS the server speaks only HTTP/2, agreed by ALPN, as gRPC does with its clients."""
        program = self.start(tls=True)

        def exchange(alpn, version):
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
            context.check_hostname = False
            context.verify_mode = ssl.CERT_NONE
            if version:
                context.minimum_version = context.maximum_version = version
            if alpn:
                context.set_alpn_protocols(alpn)
            with socket.create_connection(("127.0.0.1", program.port), timeout=sc.bound(10)) as raw:
                with context.wrap_socket(raw, server_hostname="localhost") as tls:
                    tls.sendall(h2.PREFACE + h2.frame(h2.SETTINGS, 0, 0))
                    return tls.recv(9)

        self.assertEqual(exchange(["h2"], ssl.TLSVersion.TLSv1_2)[3], h2.SETTINGS)
        self.assertEqual(exchange(["h2"], None)[3], h2.SETTINGS)
        for alpn in (None, ["http/1.1"]):
            with self.subTest(alpn=alpn):
                try:
                    self.assertEqual(exchange(alpn, None), b"")
                except (ssl.SSLError, ConnectionError):
                    pass
        self.assertTrue(program.served())

    def idle_connections(self, tls):
        program = self.start(tls=tls, descriptors=ARGS.descriptors)
        sockets = []

        def attack(stop):
            # More connections than the program may hold descriptors, each sending nothing (a TLS
            # handshake that never starts): held a while, then all closed.
            for _ in range(ARGS.descriptors + 50):
                if stop.is_set():
                    break
                try:
                    sockets.append(socket.create_connection(("127.0.0.1", program.port), timeout=2))
                except OSError:
                    break
            stop.wait(sc.bound(4))
            for s in sockets:
                s.close()

        self.withstand(program, attack, 15)
        # Every attacking socket is closed: new clients are served again, also much later.
        self.assertTrue(sc.wait_until(program.served, 10, scaled=False), "not served after the sockets closed")

    def test_idle_connections(self):
        self.idle_connections(False)

    def test_stalled_tls_handshakes(self):
        self.idle_connections(True)

    def test_info_streams_never_read(self):
        """Many clients follow a running execution and never read their _Info stream."""
        program = self.start()
        fw, lc, ac = pb("SiLAFramework"), pb("LockController"), pb("ApplicationController")
        channel = grpc.insecure_channel("127.0.0.1:%d" % program.port)
        self.addCleanup(channel.close)
        lock = sc.stub_module("LockController").LockControllerStub(channel)
        control = sc.stub_module("ApplicationController").ApplicationControllerStub(channel)
        call(lock.LockServer, lc.LockServer_Parameters(LockIdentifier=fw.String(value="robot"),
                                                       Timeout=fw.Integer(value=0)))
        HeldFile.release = threading.Event()
        HeldFile.body = b""
        files = http.server.ThreadingHTTPServer(("127.0.0.1", 0), HeldFile)
        threading.Thread(target=files.serve_forever, daemon=True).start()
        self.addCleanup(files.shutdown)
        self.addCleanup(HeldFile.release.set)
        url = "http://127.0.0.1:%d/held.qella" % files.server_address[1]
        execution = sc.Observable(control, "LoadWorkspace", ac.LoadWorkspace_Parameters(Url=fw.String(value=url)),
                                  sc.lock_metadata("robot"))
        uuid = execution.uuid.value.encode()
        request = h2.grpc_message(b"\x0a" + bytes([len(uuid)]) + uuid)
        connections = []

        def attack(stop):
            # Streams that are complete requests, on connections that never read (window 0).
            block = h2.request_headers(LOAD_INFO)
            stream = 1
            while not stop.is_set() and len(connections) * 30 < ARGS.info_streams:
                try:
                    connection = h2.Connection(program.port, read=False, window=0)
                except OSError:
                    break
                connections.append(connection)
                for i in range(30):
                    connection.send(h2.frame(h2.HEADERS, h2.END_HEADERS, 1 + 2 * i, block)
                                    + h2.frame(h2.DATA, h2.END_STREAM, 1 + 2 * i, request))
            stop.wait(sc.bound(5))

        try:
            self.withstand(program, attack, 20)
        finally:
            for connection in connections:
                connection.close()
        # Their places are free once their connections are gone: the execution is followed to its end.
        HeldFile.release.set()

        def followed():
            try:
                return execution.statuses()[-1] == "finishedWithError"
            except grpc.RpcError as error:
                self.assertEqual(error.code(), grpc.StatusCode.RESOURCE_EXHAUSTED)
                return False

        self.assertTrue(sc.wait_until(followed, 10, interval=0.2, scaled=False))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--proto-dir", required=True)
    parser.add_argument("--flood-bytes", type=int, default=400 << 20, help="header bytes of one endless block")
    parser.add_argument("--streams", type=int, default=200000, help="streams opened by one attack")
    parser.add_argument("--attackers", type=int, default=4, help="hostile clients at once in the stream floods")
    parser.add_argument("--info-streams", type=int, default=2000, help="_Info streams that are never read")
    parser.add_argument("--descriptors", type=int, default=256, help="the program's descriptor limit")
    ARGS, rest = parser.parse_known_args()
    if os.environ.get("QEL_PRIVATE_NETWORK") != "1":
        print("SKIP: runs only inside the private network namespace (QEL_PRIVATE_NETWORK=1).")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0], "-v"] + rest)
