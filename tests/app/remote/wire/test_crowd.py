"""Many ordinary clients at once, each with a standing channel of its own over
TLS, as a laboratory with a robot per bench would drive the program: each
tries to lock the server about twice a second, and the holder runs the whole
flow (load the workspace, prepare and perform a readout, export and fetch the
results) and unlocks. Every flow ends with the reader's values, no holder
loses its connection, no client is refused, and the program's threads and
memory stay bounded. By default 150 clients wait while the first 12 run their
flows; with --flows 150 (QEL_TEST_FULL=1) every one of them does."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import grpc

import http2attack as h2
import silaclient as sc
import test_wire
from silaclient import Observable, SilaError, call, pb
from test_transport import MAXIMAL_GROWTH, MAXIMAL_THREADS

ARGS = None


class CrowdTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="silacrowd.")
        cls.addClassCleanup(shutil.rmtree, cls.dir, True)
        sc.compile_protos(ARGS.proto_dir, cls.dir)
        cls.workspace = os.path.join(cls.dir, "column.qella")
        subprocess.run([ARGS.make_workspace, cls.workspace], check=True,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        cls.emulator = subprocess.Popen([ARGS.emulator, "--discovery"], stdin=subprocess.PIPE,
                                        stdout=subprocess.DEVNULL)
        cls.addClassCleanup(sc.stop, cls.emulator)
        cls.port = sc.free_port()
        cert = os.path.join(cls.dir, "server.pem")
        cls.log = open(os.path.join(cls.dir, "app.log"), "w+")
        cls.addClassCleanup(cls.log.close)
        env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=8")
        cls.app = subprocess.Popen([ARGS.app, "--headless", "--sila", "--sila-ip", "127.0.0.1", "--sila-port",
                                    str(cls.port), "--sila-out-cert", cert],
                                   stdout=cls.log, stderr=subprocess.STDOUT, cwd=cls.dir, env=env)
        # After the program ended: its last lines are in the log too.
        cls.addClassCleanup(cls.check_threads)
        cls.addClassCleanup(sc.stop, cls.app)
        assert sc.wait_until(lambda: "Started SiLA2 server on" in cls.output(), 60), cls.output()
        problem = sc.reader_driver_problem(cls.output())
        assert not problem, problem
        with open(cert, "rb") as f:
            cls.credentials = grpc.ssl_channel_credentials(root_certificates=f.read())

    @classmethod
    def check_threads(cls):
        warnings = sc.thread_warnings(cls.output())
        assert not warnings, "an object was used from another thread:\n" + "\n".join(warnings)

    @classmethod
    def output(cls):
        cls.log.flush()
        cls.log.seek(0)
        return cls.log.read()

    def test_crowd(self):
        fw, lc, ac = pb("SiLAFramework"), pb("LockController"), pb("ApplicationController")
        guard = threading.Lock()
        done = threading.Event()
        state = {"flows": 0, "polls": 0, "holders": 0, "slowest": 0.0}
        failures, refusals = [], []
        ready = threading.Barrier(ARGS.clients + 1)

        def flow(control, name):
            md = sc.lock_metadata(name)
            url = "file://" + self.workspace
            Observable(control, "LoadWorkspace", ac.LoadWorkspace_Parameters(Url=fw.String(value=url)), md).wait()

            def prepare():
                try:
                    Observable(control, "PrepareForReadout", ac.PrepareForReadout_Parameters(), md).wait()
                    return True
                except SilaError as error:
                    if not error.identifier.endswith("/NoDevice"):
                        raise
                    return False

            if not sc.wait_until(prepare, 60, interval=0.5):
                raise AssertionError("no reader bound")
            Observable(control, "PerformReadout", ac.PerformReadout_Parameters(), md).wait()
            target = os.path.join(self.dir, "results-" + name)
            Observable(control, "ExportResults", ac.ExportResults_Parameters(
                FilePath=fw.String(value=target),
                Format=ac.DataType_ExportFormat(ExportFormat=fw.String(value="CSV-en"))), md).wait()
            with open(target + ".csv", encoding="utf-8") as f:
                test_wire.check_csv(self, f.read(), ",", ".")
            results = call(control.GetResults, ac.GetResults_Parameters(
                Format=ac.DataType_ExportFormat(ExportFormat=fw.String(value="CSV-en"))), md)
            test_wire.check_csv(self, results.Results.value.decode("utf-8"), ",", ".")

        def client(index):
            name = "bench-%d" % index
            channel = grpc.secure_channel("127.0.0.1:%d" % self.port, self.credentials,
                                          options=[("grpc.use_local_subchannel_pool", 1)])
            try:
                lock = sc.stub_module("LockController").LockControllerStub(channel)
                control = sc.stub_module("ApplicationController").ApplicationControllerStub(channel)
                grpc.channel_ready_future(channel).result(timeout=sc.bound(60))
                ready.wait()
                while not done.is_set():
                    try:
                        call(lock.LockServer, lc.LockServer_Parameters(LockIdentifier=fw.String(value=name),
                                                                       Timeout=fw.Integer(value=120)))
                    except SilaError as error:
                        if not error.identifier.endswith("/ServerAlreadyLocked"):
                            failures.append("%s locking: %s" % (name, error))
                        with guard:
                            state["polls"] += 1
                        done.wait(0.5)
                        continue
                    except grpc.RpcError as error:
                        refusals.append("%s locking: %s %s" % (name, error.code(), error.details()))
                        done.wait(0.5)
                        continue
                    with guard:
                        state["holders"] += 1
                    try:
                        # While the others keep asking for the lock, the holder's flow is what shows whether
                        # the server stays fair to it.
                        began = time.monotonic()
                        flow(control, name)
                        with guard:
                            state["flows"] += 1
                            state["slowest"] = max(state["slowest"], time.monotonic() - began)
                    except Exception as error:  # every failure of a holder counts
                        failures.append("%s's flow: %r" % (name, error))
                    finally:
                        try:
                            call(lock.UnlockServer, lc.UnlockServer_Parameters(LockIdentifier=fw.String(value=name)))
                        except Exception as error:
                            failures.append("%s unlocking: %r" % (name, error))
                    with guard:
                        if state["flows"] >= ARGS.flows or failures:
                            done.set()
                    return
            except Exception as error:
                failures.append("%s: %r" % (name, error))
                done.set()
            finally:
                channel.close()

        start_rss = h2.rss(self.app.pid)
        peak = {"threads": h2.threads(self.app.pid), "rss": start_rss}
        clients = [threading.Thread(target=client, args=(i,), daemon=True) for i in range(ARGS.clients)]
        for thread in clients:
            thread.start()
        ready.wait(sc.bound(300))
        while not done.wait(1) and any(thread.is_alive() for thread in clients):
            peak["threads"] = max(peak["threads"], h2.threads(self.app.pid))
            peak["rss"] = max(peak["rss"], h2.rss(self.app.pid))
        done.set()
        for thread in clients:
            thread.join(sc.bound(300))
        status = ("%d clients, %d flows (slowest %.1f s), %d holders, %d lock tries refused as locked; "
                  "threads peak %d, RSS %d kB -> peak %d kB"
                  % (ARGS.clients, state["flows"], state["slowest"], state["holders"], state["polls"],
                     peak["threads"], start_rss >> 10, peak["rss"] >> 10))
        print("\n" + status)
        self.assertEqual(failures[:5], [], "%d failures; %s" % (len(failures), status))
        self.assertEqual(refusals[:5], [], "%d refused; %s" % (len(refusals), status))
        self.assertGreaterEqual(state["flows"], ARGS.flows, status)
        self.assertLess(peak["threads"], MAXIMAL_THREADS, status)
        self.assertLess(peak["rss"] - start_rss, MAXIMAL_GROWTH, status)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--emulator", required=True)
    parser.add_argument("--make-workspace", required=True)
    parser.add_argument("--proto-dir", required=True)
    parser.add_argument("--clients", type=int, default=150, help="clients with a standing channel each")
    full = os.environ.get("QEL_TEST_FULL") == "1"
    parser.add_argument("--flows", type=int, default=150 if full else 12, help="flows run before the end")
    ARGS, rest = parser.parse_known_args()
    if os.environ.get("QEL_PRIVATE_NETWORK") != "1":
        print("SKIP: runs only inside the private network namespace (QEL_PRIVATE_NETWORK=1).")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0], "-v"] + rest)
