"""A small SiLA 2 client for the wire tests, written from the standard's gRPC
mapping and independent of the server code: message stubs are compiled from
the project's .proto files at test time, errors are decoded from the ABORTED
status, metadata travels in the standard's "-bin" headers."""

import base64
import importlib
import math
import os
import re
import socket
import subprocess
import sys
import time

import grpc

LOCK_CONTROLLER = "org.silastandard/core/LockController/v1"
APPLICATION_CONTROLLER = "com.zelvat/application/ApplicationController/v1"
SILA_SERVICE = "org.silastandard/core/SiLAService/v1"

_modules = {}

# cmake/run-test.sh sets the factor of every bound on a wait from the machine's load.
TIME_FACTOR = max(1.0, float(os.environ.get("QEL_TEST_TIME_FACTOR") or 1))


def free_port():
    """A TCP port on loopback that nothing listens on now."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def load_factor():
    """The load per processor this process may run on, rounded up (1 to 10): the factor the test began
    with lags a burst of work by about a minute."""
    try:
        return min(10.0, max(1.0, math.ceil(os.getloadavg()[0] / len(os.sched_getaffinity(0)))))
    except (OSError, AttributeError):
        return 1.0


def bound(seconds):
    """A bound of that many seconds on this machine as it is loaded now."""
    return seconds * max(TIME_FACTOR, load_factor())


def compile_protos(proto_dir, out_dir):
    """Compiles the .proto files into Python message and service stubs."""
    protos = sorted(f for f in os.listdir(proto_dir) if f.endswith(".proto"))
    plugin = "/usr/bin/grpc_python_plugin"
    subprocess.run(["protoc", "-I", proto_dir, "--python_out", out_dir, "--grpc_python_out", out_dir,
                    "--plugin=protoc-gen-grpc_python=" + plugin] + [os.path.join(proto_dir, p) for p in protos],
                   check=True)
    sys.path.insert(0, out_dir)
    for proto in protos:
        name = proto[:-len(".proto")]
        _modules[name] = importlib.import_module(name + "_pb2")
        grpc_name = name + "_pb2_grpc"
        if os.path.exists(os.path.join(out_dir, grpc_name + ".py")):
            _modules[name + "_grpc"] = importlib.import_module(grpc_name)


def pb(name):
    """The message module of one .proto file (e.g. pb("SiLAFramework"))."""
    return _modules[name]


def stub_module(name):
    return _modules[name + "_grpc"]


def metadata_key(fully_qualified_metadata_id):
    return "sila-" + fully_qualified_metadata_id.replace("/", "-").lower() + "-bin"


def lock_metadata(lock_id):
    """The LockIdentifier metadata as gRPC call metadata."""
    fw = pb("SiLAFramework")
    message = pb("LockController").Metadata_LockIdentifier(LockIdentifier=fw.String(value=lock_id))
    return [(metadata_key(LOCK_CONTROLLER + "/Metadata/LockIdentifier"), message.SerializeToString())]


class SilaError(Exception):
    """A SiLA error as the server sent it: kind is the SiLAError oneof field name."""

    def __init__(self, error):
        self.error = error
        self.kind = error.WhichOneof("error")
        self.detail = getattr(error, self.kind)
        super().__init__("%s: %s" % (self.kind, self.detail))

    @property
    def identifier(self):
        if self.kind == "validationError":
            return self.detail.parameter
        if self.kind == "definedExecutionError":
            return self.detail.errorIdentifier
        return ""

    @property
    def message(self):
        return self.detail.message

    @property
    def framework_type(self):
        fw = pb("SiLAFramework")
        return fw.FrameworkError.ErrorType.Name(self.detail.errorType)


def decode_error(rpc_error):
    """Turns a gRPC error into SilaError when it is one (ABORTED + base64 SiLAError)."""
    if rpc_error.code() != grpc.StatusCode.ABORTED:
        return rpc_error
    error = pb("SiLAFramework").SiLAError()
    error.ParseFromString(base64.b64decode(rpc_error.details(), validate=True))
    return SilaError(error)


def call(method, request, metadata=None, timeout=60):
    try:
        return method(request, metadata=metadata, timeout=bound(timeout))
    except grpc.RpcError as error:
        raise decode_error(error) from None


def stream(method, request, timeout=60):
    """All messages of a server stream."""
    try:
        return list(method(request, timeout=bound(timeout)))
    except grpc.RpcError as error:
        raise decode_error(error) from None


class Observable:
    """One execution of an observable command: start, follow _Info, fetch _Result."""

    def __init__(self, stub, command, parameters, metadata=None):
        self.stub = stub
        self.command = command
        confirmation = call(getattr(stub, command), parameters, metadata)
        self.uuid = pb("SiLAFramework").CommandExecutionUUID(value=confirmation.commandExecutionUUID.value)

    def statuses(self, timeout=120):
        """Reads the _Info stream to its end; returns the status names in order."""
        fw = pb("SiLAFramework")
        infos = stream(getattr(self.stub, self.command + "_Info"), self.uuid, timeout)
        return [fw.ExecutionInfo.CommandStatus.Name(info.commandStatus) for info in infos]

    def result(self, timeout=60):
        return call(getattr(self.stub, self.command + "_Result"), self.uuid, timeout=timeout)

    def wait(self, timeout=120):
        """Follows the execution to its end and returns the result (or raises its error)."""
        self.statuses(timeout)
        return self.result()


def stop(process, timeout=120):
    """Asks a started program to end; kills it when it has not ended within the bound."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(bound(timeout))
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


# How the program's thread-warning guard begins its report (Verdict in tools/threadguard/threadwarningguard.h)
# as it ends the program on one of Qt's warnings of an object used from a thread other than its own: the trace
# of a fault that crashes the program later, so no test passes with one. The guard knows Qt's own messages; a
# line that merely holds their words (a file name the program logged) is none.
THREAD_WARNING_VERDICT = "FAIL! An object was used from a thread other than its own"


def thread_warnings(output):
    """The guard's reports in the program's output of an object used from another thread."""
    return [line for line in output.splitlines() if THREAD_WARNING_VERDICT in line]


def reader_driver_problem(output):
    """What keeps the program, started with that console output, from ever finding a reader: None when it
    listed a reader driver among those it loaded at start. Without one every readout command answers that
    no reader is bound, which the tests would otherwise wait out for minutes."""
    match = re.search(r"Available drivers:\n((?:\t[^\n]*\n)*)", output)
    if match and any(line.strip() for line in match.group(1).splitlines()):
        return None
    start = output[:output.find("Available drivers:") + 200] if match else output[:3000]
    return "the program loaded no reader driver (is the driver plug-in built?); its start:\n" + start


def paced(span, rounds):
    """The rounds of a loop that must last `span` seconds, spread over it: round i begins no earlier than
    i * span / rounds after the first, at once when the round before took longer. Its work is the same
    however long the span (which may grow with the machine's load): a server bounds what one client may
    ask of it, and many calls would only load the machine further."""
    start = time.monotonic()
    interval = span / rounds
    index = 0
    while True:
        yield index
        index += 1
        if time.monotonic() - start >= span:
            return
        time.sleep(max(0.0, min(start + index * interval, start + span) - time.monotonic()))


def wait_until(predicate, timeout, interval=0.1, scaled=True):
    """Asks the predicate until it holds or the bound has passed; returns its last value. The bound
    follows the machine's load (`bound`) where work of the processors is awaited. Unscaled, it stays
    `timeout` seconds: for what must happen at once (a connection closed, a place given up), where a
    bound that grew with the load could outlast a time-out of the program and let a fault pass."""
    deadline = time.monotonic() + (bound(timeout) if scaled else timeout)
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(interval)
    return predicate()
