"""A short SiLA 2 session against the running program, with the project's own
client helpers: lock, load a workspace, prepare and perform a readout, fetch
the results, unlock. Run it where the program's port is reachable."""

import argparse
import atexit
import os
import shutil
import sys
import tempfile

import grpc

import silaclient as sc
from silaclient import Observable, SilaError, call, pb

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--target", default="127.0.0.1:50051")
    parser.add_argument("--cert", required=True, help="the certificate the program wrote (--sila-out-cert)")
    parser.add_argument("--workspace", required=True, help="an assay file (.qella) to load")
    parser.add_argument("--format", default="CSV-en", choices=["CSV-en", "CSV-de", "PDF"])
    args = parser.parse_args()

    stubs = tempfile.mkdtemp(prefix="silastubs.")
    atexit.register(shutil.rmtree, stubs, True)
    sc.compile_protos(os.path.join(HERE, "..", "..", "..", "..", "app", "remote", "sila", "proto"), stubs)
    fw, ac, lc = pb("SiLAFramework"), pb("ApplicationController"), pb("LockController")
    # The program may still be starting: its certificate and its port come when it is up.
    if not sc.wait_until(lambda: os.path.isfile(args.cert) and os.path.getsize(args.cert) > 0, 120, interval=0.2):
        print("no certificate in %s: is the program running with --sila-out-cert?" % args.cert, file=sys.stderr)
        return 1
    with open(args.cert, "rb") as f:
        channel = grpc.secure_channel(args.target, grpc.ssl_channel_credentials(root_certificates=f.read()))
    try:
        grpc.channel_ready_future(channel).result(timeout=sc.bound(120))
    except grpc.FutureTimeoutError:
        print("the program does not answer on %s" % args.target, file=sys.stderr)
        return 1
    control = sc.stub_module("ApplicationController").ApplicationControllerStub(channel)
    lock = sc.stub_module("LockController").LockControllerStub(channel)
    md = sc.lock_metadata("session")

    call(lock.LockServer, lc.LockServer_Parameters(LockIdentifier=fw.String(value="session"),
                                                   Timeout=fw.Integer(value=600)))
    print("locked")
    try:
        url = "file://" + os.path.abspath(args.workspace)
        Observable(control, "LoadWorkspace", ac.LoadWorkspace_Parameters(Url=fw.String(value=url)), md).wait()
        print("loaded", url)
        prepare = lambda: Observable(control, "PrepareForReadout", ac.PrepareForReadout_Parameters(), md).wait()
        if not sc.wait_until(lambda: try_call(prepare), 60, interval=1):
            print("no reader bound")
            return 1
        print("prepared")
        Observable(control, "PerformReadout", ac.PerformReadout_Parameters(), md).wait()
        print("readout done")
        try:
            results = call(control.GetResults, ac.GetResults_Parameters(
                Format=ac.DataType_ExportFormat(ExportFormat=fw.String(value=args.format))), md)
            sys.stdout.write(results.Results.value.decode("utf-8", "replace"))
        except SilaError as error:
            print("GetResults:", error.identifier, error.message)
    finally:
        call(lock.UnlockServer, lc.UnlockServer_Parameters(LockIdentifier=fw.String(value="session")))
        print("unlocked")
    return 0


def try_call(function):
    try:
        function()
        return True
    except SilaError as error:
        if error.identifier.endswith("/NoDevice"):
            return False
        raise


if __name__ == "__main__":
    sys.exit(main())
