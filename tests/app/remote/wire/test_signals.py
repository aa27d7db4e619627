"""SIGTERM at a random moment while remote readouts run: the real program,
headless with SiLA on 127.0.0.1 beside the reader emulator, is driven by a few
clients that prepare and perform readouts (so that commands wait at the gate
while others run) and is sent SIGTERM after a random delay. Every run must end
with status 0 and the closing lines last in the log. The usual run is short; QEL_TEST_FULL=1 (or --runs) runs the campaign.

    test_signals.py --app <Kelvor96App> --emulator <qel-reader-emulator>
        --make-workspace <qel-make-test-workspace> --proto-dir <dir> [--runs N] [--seed S]"""

import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

import grpc

import silaclient as sc
from silaclient import Observable, SilaError, call, pb

LOCK = "signal-run"
CLIENTS = 3
LOG = os.path.join(os.path.expanduser("~"), "Library", "Logs", "Zelvat", "Kelvor 96 App.log")


class Clients:
    """Threads that keep readouts going until told to stop or the program goes."""

    def __init__(self, port, pem, workspace):
        self.stopping = threading.Event()
        self.readouts = 0
        self.prepared = threading.Event()
        self.channel = grpc.secure_channel("127.0.0.1:%d" % port,
                                           grpc.ssl_channel_credentials(root_certificates=pem))
        self.control = sc.stub_module("ApplicationController").ApplicationControllerStub(self.channel)
        self.lock = sc.stub_module("LockController").LockControllerStub(self.channel)
        self.workspace = workspace
        self.threads = []

    def start(self):
        fw, lc, ac = pb("SiLAFramework"), pb("LockController"), pb("ApplicationController")
        call(self.lock.LockServer, lc.LockServer_Parameters(LockIdentifier=fw.String(value=LOCK),
                                                             Timeout=fw.Integer(value=0)))
        md = sc.lock_metadata(LOCK)
        Observable(self.control, "LoadWorkspace",
                   ac.LoadWorkspace_Parameters(Url=fw.String(value="file://" + self.workspace)), md).wait()
        for _ in range(CLIENTS):
            thread = threading.Thread(target=self.run, args=(md,), daemon=True)
            thread.start()
            self.threads.append(thread)

    def run(self, md):
        ac = pb("ApplicationController")
        while not self.stopping.is_set():
            try:
                Observable(self.control, "PrepareForReadout", ac.PrepareForReadout_Parameters(), md).wait()
                self.prepared.set()
                Observable(self.control, "PerformReadout", ac.PerformReadout_Parameters(), md).wait()
                self.readouts += 1
            except SilaError:
                # Another client's command was in the way, or no reader is bound yet.
                time.sleep(0.05)
            except grpc.RpcError:
                # The program has gone.
                return

    def stop(self):
        self.stopping.set()
        self.channel.close()
        for thread in self.threads:
            thread.join(sc.bound(60))


class NoReaderDriver(Exception):
    """No run can prepare a readout: each would only wait out its bound."""


def log_tail():
    try:
        with open(LOG, "rb") as f:
            return f.read()[-3000:]
    except OSError:
        return b""


def one_run(args, run, delay, folder, workspace):
    emulator = subprocess.Popen([args.emulator, "--discovery"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
    port = sc.free_port()
    cert = os.path.join(folder, "server-%d.pem" % run)
    output_path = os.path.join(folder, "app-%d.out" % run)
    output = open(output_path, "w+")
    app = subprocess.Popen([args.app, "--headless", "--sila", "--sila-ip", "127.0.0.1", "--sila-port", str(port),
                            "--sila-out-cert", cert], stdout=output, stderr=subprocess.STDOUT, cwd=folder)
    clients = None
    try:
        def started():
            output.flush()
            with open(output_path) as f:
                return "Started SiLA2 server on" in f.read()

        if not sc.wait_until(started, 120) or app.poll() is not None:
            return "the server did not start"
        with open(output_path) as f:
            problem = sc.reader_driver_problem(f.read())
        if problem:
            raise NoReaderDriver(problem)
        with open(cert, "rb") as f:
            clients = Clients(port, f.read(), workspace)
        clients.start()
        if not clients.prepared.wait(sc.bound(120)):
            return "no readout was prepared"
        time.sleep(delay)
        app.send_signal(signal.SIGTERM)
        try:
            status = app.wait(sc.bound(120))
        except subprocess.TimeoutExpired:
            app.kill()
            app.wait()
            return "the program did not end after SIGTERM"
        output.flush()
        with open(output_path, errors="replace") as f:
            text = f.read()
        tail = log_tail()
        lines = tail.rstrip(b"\r\n").split(b"\r\n")
        if status != 0:
            return "status %d; the program wrote:\n%s" % (status, text[-3000:])
        warnings = sc.thread_warnings(text)
        if warnings:
            return "an object was used from another thread:\n" + "\n".join(warnings)
        if len(lines) < 2 or not lines[-2].endswith(b"  qel.ostrel: Shutting down cleanly.") or \
                not lines[-1].endswith(b"  qel.ostrel: End of log."):
            return "the closing lines are not last in the log:\n%s" % tail.decode("utf-8", "replace")
        # After its closing lines the program logs to the console only: a late
        # line there is allowed, a second start of the program's context is not.
        for sign in ("QCommandLineParser", "QCoreApplication::arguments"):
            if sign in text:
                return "the program started again after its end:\n%s" % text[-3000:]
        return None
    finally:
        if clients:
            clients.stop()
        sc.stop(app)
        emulator.stdin.close()
        sc.stop(emulator)
        output.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--emulator", required=True)
    parser.add_argument("--make-workspace", required=True)
    parser.add_argument("--proto-dir", required=True)
    parser.add_argument("--runs", type=int, default=100 if os.environ.get("QEL_TEST_FULL") == "1" else 8)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--longest-delay", type=float, default=1.5,
                        help="seconds after the first prepared readout within which SIGTERM comes")
    args = parser.parse_args()
    # The program runs in a folder of its own.
    args.app, args.emulator = os.path.abspath(args.app), os.path.abspath(args.emulator)
    if os.environ.get("QEL_PRIVATE_NETWORK") != "1":
        # The program's driver plug-in and the emulator discover over UDP broadcast.
        print("SKIP: runs only inside the private network namespace (QEL_PRIVATE_NETWORK=1).")
        return 77

    folder = tempfile.mkdtemp(prefix="silasignals.")
    try:
        sc.compile_protos(args.proto_dir, folder)
        workspace = os.path.join(folder, "column.qella")
        subprocess.run([args.make_workspace, workspace], check=True,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        chooser = random.Random(args.seed)
        print("seed %d, %d runs" % (args.seed, args.runs), flush=True)
        failures = 0
        for run in range(args.runs):
            delay = chooser.uniform(0, args.longest_delay)
            started = time.monotonic()
            try:
                problem = one_run(args, run, delay, folder, workspace)
            except NoReaderDriver as error:
                print(error)
                return 1
            print("run %d: SIGTERM %.3f s after the first prepared readout: %s (%.1f s)"
                  % (run, delay, problem or "status 0, closing lines last", time.monotonic() - started),
                  flush=True)
            if problem:
                failures += 1
        print("%d of %d runs failed" % (failures, args.runs))
        return 1 if failures else 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
