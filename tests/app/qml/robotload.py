"""A robot's LoadWorkspace against the program's SiLA server (insecure, on
loopback), for the window tests: locks the server, loads the file and unlocks
it. Prints the load's result or the SiLA error, and ends with 0 only when the
load succeeded.

    robotload.py --port <port> --proto-dir <dir> --url <file://...>"""

import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "remote", "wire"))

import grpc  # noqa: E402

import silaclient as sc  # noqa: E402
from silaclient import Observable, SilaError, call, pb  # noqa: E402

LOCK = "window-robot"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--proto-dir", required=True)
    parser.add_argument("--url", required=True)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as stubs:
        sc.compile_protos(args.proto_dir, stubs)
        fw, lc, ac = pb("SiLAFramework"), pb("LockController"), pb("ApplicationController")
        with grpc.insecure_channel("127.0.0.1:%d" % args.port) as channel:
            sc.wait_until(lambda: reachable(channel), 60)
            control = sc.stub_module("ApplicationController").ApplicationControllerStub(channel)
            lock = sc.stub_module("LockController").LockControllerStub(channel)
            try:
                call(lock.LockServer, lc.LockServer_Parameters(LockIdentifier=fw.String(value=LOCK),
                                                                Timeout=fw.Integer(value=0)))
                try:
                    Observable(control, "LoadWorkspace", ac.LoadWorkspace_Parameters(Url=fw.String(value=args.url)),
                               sc.lock_metadata(LOCK)).wait()
                finally:
                    call(lock.UnlockServer, lc.UnlockServer_Parameters(LockIdentifier=fw.String(value=LOCK)))
            except SilaError as error:
                print("LoadWorkspace failed: %s" % error)
                return 1
    print("LoadWorkspace succeeded")
    return 0


def reachable(channel):
    try:
        grpc.channel_ready_future(channel).result(timeout=1)
        return True
    except grpc.FutureTimeoutError:
        return False


if __name__ == "__main__":
    sys.exit(main())
