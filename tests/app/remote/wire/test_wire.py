"""Black-box wire test of the SiLA 2 server: starts the real program headless
with SiLA on 127.0.0.1 and a free port beside the reader emulator, and drives it
as a laboratory robot would, over TLS with the certificate the program wrote."""

import argparse
import concurrent.futures
import http.server
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zipfile

import grpc

import silaclient as sc
from silaclient import APPLICATION_CONTROLLER, LOCK_CONTROLLER, SILA_SERVICE, Observable, SilaError, call, pb

ARGS = None
LOCK = "robot-7"
# Samples sit in the first plate column; the emulator's plate map reads 100 + the well index.
SAMPLE_WELLS = [row * 12 for row in range(8)]


class HeldFile(http.server.BaseHTTPRequestHandler):
    """Serves one file, but only once the test lets it go."""
    release = threading.Event()
    body = b""

    def do_GET(self):
        HeldFile.release.wait(sc.bound(120))
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(HeldFile.body)))
        self.end_headers()
        self.wfile.write(HeldFile.body)

    def log_message(self, *args):
        pass


class TrickledFile(http.server.BaseHTTPRequestHandler):
    """Sends its body a byte at a time, without end, until the client goes away."""

    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.end_headers()
        try:
            while True:
                self.wfile.write(b"x")
                self.wfile.flush()
                time.sleep(0.2)
        except OSError:
            pass

    def log_message(self, *args):
        pass


class WireTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="silawire.")
        sc.compile_protos(ARGS.proto_dir, cls.dir)
        cls.fw = pb("SiLAFramework")
        cls.svc = pb("SiLAService")
        cls.lc = pb("LockController")
        cls.ac = pb("ApplicationController")

        cls.workspace = os.path.join(cls.dir, "column.qella")
        subprocess.run([ARGS.make_workspace, cls.workspace], check=True,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))

        cls.emulator = subprocess.Popen([ARGS.emulator, "--discovery"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE)
        cls.app = None
        # Also when the set-up fails: a process left behind would keep CTest waiting on its output.
        cls.addClassCleanup(cls.stop_processes)
        cls.port = sc.free_port()
        cls.cert = os.path.join(cls.dir, "server.pem")
        cls.log = open(os.path.join(cls.dir, "app.log"), "w+")
        # The sanitizer's quarantine holds freed memory back (256 MB by default), which would hide in
        # the program's RSS what the program itself keeps; a small one still catches late uses.
        env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=8")
        cls.app = subprocess.Popen([ARGS.app, "--headless", "--sila", "--sila-ip", "127.0.0.1", "--sila-port",
                                    str(cls.port), "--sila-out-cert", cls.cert],
                                   stdout=cls.log, stderr=subprocess.STDOUT, cwd=cls.dir, env=env)
        assert sc.wait_until(lambda: "Started SiLA2 server on" in cls.output(), 60), cls.output()
        problem = sc.reader_driver_problem(cls.output())
        assert not problem, problem
        with open(cls.cert, "rb") as f:
            cls.pem = f.read()
        cls.channel = grpc.secure_channel("127.0.0.1:%d" % cls.port,
                                          grpc.ssl_channel_credentials(root_certificates=cls.pem))
        cls.service = sc.stub_module("SiLAService").SiLAServiceStub(cls.channel)
        cls.lock = sc.stub_module("LockController").LockControllerStub(cls.channel)
        cls.control = sc.stub_module("ApplicationController").ApplicationControllerStub(cls.channel)

    @classmethod
    def stop_processes(cls):
        for process in (cls.app, cls.emulator):
            if process:
                sc.stop(process)

    @classmethod
    def tearDownClass(cls):
        cls.stop_processes()
        cls.channel.close()
        # CTest shows this only when the test fails.
        output = cls.output()
        print("--- end of the program's output ---\n" + output[-4000:])
        shutil.rmtree(cls.dir, ignore_errors=True)
        warnings = sc.thread_warnings(output)
        assert not warnings, "an object was used from another thread:\n" + "\n".join(warnings)

    @classmethod
    def output(cls):
        cls.log.flush()
        cls.log.seek(0)
        return cls.log.read()

    # -- helpers ---------------------------------------------------------------------------------------------

    def assertSilaError(self, kind, identifier=None, framework=None):
        test = self

        class Expect:
            def __enter__(self):
                return self

            def __exit__(self, exc_type, exc, tb):
                test.assertIsNotNone(exc, "no SiLA error raised")
                test.assertIsInstance(exc, SilaError, str(exc))
                test.assertEqual(exc.kind, kind, str(exc))
                if identifier is not None:
                    test.assertEqual(exc.identifier, identifier, str(exc))
                if framework is not None:
                    test.assertEqual(exc.framework_type, framework, str(exc))
                self.error = exc
                return True

        return Expect()

    def string(self, text):
        return self.fw.String(value=text)

    def lock_server(self, lock_id, timeout):
        return call(self.lock.LockServer,
                    self.lc.LockServer_Parameters(LockIdentifier=self.string(lock_id),
                                                  Timeout=self.fw.Integer(value=timeout)))

    def unlock_server(self, lock_id):
        return call(self.lock.UnlockServer, self.lc.UnlockServer_Parameters(LockIdentifier=self.string(lock_id)))

    def release(self, lock_id):
        """Unlocks when the identifier holds the lock (an earlier test may have left it)."""
        try:
            self.unlock_server(lock_id)
        except SilaError:
            pass

    def lock_briefly(self, lock_id, seconds):
        """Takes a lock that ends by itself after `seconds`: asked before that time could have passed,
        the server says it is locked; a slower answer may come after the lock has ended. (A coarse
        timer may end it up to a twentieth early.)"""
        start = time.monotonic()
        self.lock_server(lock_id, seconds)
        locked = self.is_locked()
        if time.monotonic() - start < 0.9 * seconds:
            self.assertTrue(locked, "not locked at once")

    def emulator_command(self, line):
        """Gives the emulator a command and waits until it has carried it out (its answer)."""
        self.emulator.stdin.write(line.encode() + b"\n")
        self.emulator.stdin.flush()
        while True:
            answer = self.emulator.stdout.readline().decode()
            self.assertTrue(answer, "the emulator ended")
            if not answer.startswith("listening on "):
                return answer.strip()

    def is_locked(self):
        return call(self.lock.Get_IsLocked, self.lc.Get_IsLocked_Parameters()).IsLocked.value

    def fmt(self, text):
        return self.ac.DataType_ExportFormat(ExportFormat=self.string(text))

    def app_error(self, name):
        return APPLICATION_CONTROLLER + "/DefinedExecutionError/" + name

    def validate_definition(self, text):
        path = os.path.join(self.dir, "definition.sila.xml")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        result = subprocess.run(["xmllint", "--noout", "--schema", ARGS.schema, path], capture_output=True,
                                text=True)
        self.assertEqual(result.returncode, 0, result.stderr)

    # -- SiLAService -----------------------------------------------------------------------------------------

    def test_01_sila_service(self):
        svc = self.svc
        self.assertEqual(call(self.service.Get_ServerName, svc.Get_ServerName_Parameters()).ServerName.value,
                         "Oramix96App")
        self.assertEqual(call(self.service.Get_ServerType, svc.Get_ServerType_Parameters()).ServerType.value,
                         "Oramix96App")
        uuid = call(self.service.Get_ServerUUID, svc.Get_ServerUUID_Parameters()).ServerUUID.value
        self.assertRegex(uuid, r"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
        self.assertEqual(call(self.service.Get_ServerDescription,
                              svc.Get_ServerDescription_Parameters()).ServerDescription.value,
                         "The Oramix 96 App interface for automation.")
        version = call(self.service.Get_ServerVersion, svc.Get_ServerVersion_Parameters()).ServerVersion.value
        self.assertEqual(version, "2025.4.0")
        self.assertRegex(version, r"^(0|[1-9][0-9]*)\.(0|[1-9][0-9]*)(\.(0|[1-9][0-9]*))?(_[_a-zA-Z0-9]+)?$")
        self.assertRegex(call(self.service.Get_ServerVendorURL,
                              svc.Get_ServerVendorURL_Parameters()).ServerVendorURL.value, r"^https?://.+")
        features = [f.value for f in call(self.service.Get_ImplementedFeatures,
                                          svc.Get_ImplementedFeatures_Parameters()).ImplementedFeatures]
        self.assertEqual(sorted(features), sorted([SILA_SERVICE, LOCK_CONTROLLER, APPLICATION_CONTROLLER]))

        for feature in features:
            # Fully qualified ids compare without regard to case.
            for asked in (feature, feature.upper().replace("/V1", "/v1")):
                definition = call(self.service.GetFeatureDefinition, svc.GetFeatureDefinition_Parameters(
                    FeatureIdentifier=self.string(asked))).FeatureDefinition.value
                self.validate_definition(definition)
                self.assertIn("<Identifier>%s</Identifier>" % feature.split("/")[2], definition)
        definition = call(self.service.GetFeatureDefinition, svc.GetFeatureDefinition_Parameters(
            FeatureIdentifier=self.string(APPLICATION_CONTROLLER))).FeatureDefinition.value
        for text in ("InvalidWorkflowTransistion", "Invalid Workflow Transistion", "FileNotWriteable",
                     "The application is not connect to any device."):
            self.assertIn(text, definition)

        with self.assertSilaError("definedExecutionError",
                                  SILA_SERVICE + "/DefinedExecutionError/UnimplementedFeature"):
            call(self.service.GetFeatureDefinition, svc.GetFeatureDefinition_Parameters(
                FeatureIdentifier=self.string("org.silastandard/core/Missing/v1")))
        parameter = SILA_SERVICE + "/Command/GetFeatureDefinition/Parameter/FeatureIdentifier"
        with self.assertSilaError("validationError", parameter):
            call(self.service.GetFeatureDefinition, svc.GetFeatureDefinition_Parameters(
                FeatureIdentifier=self.string("not an identifier")))
        with self.assertSilaError("validationError", parameter):
            call(self.service.GetFeatureDefinition, svc.GetFeatureDefinition_Parameters())

        call(self.service.SetServerName, svc.SetServerName_Parameters(ServerName=self.string("Bench 3")))
        self.assertEqual(call(self.service.Get_ServerName, svc.Get_ServerName_Parameters()).ServerName.value,
                         "Bench 3")
        name_parameter = SILA_SERVICE + "/Command/SetServerName/Parameter/ServerName"
        with self.assertSilaError("validationError", name_parameter):
            call(self.service.SetServerName, svc.SetServerName_Parameters(ServerName=self.string("x" * 256)))
        # Characters count, not UTF-16 units: 255 emoji are a valid name, 256 are not.
        call(self.service.SetServerName, svc.SetServerName_Parameters(ServerName=self.string("\U0001F9EA" * 255)))
        self.assertEqual(call(self.service.Get_ServerName, svc.Get_ServerName_Parameters()).ServerName.value,
                         "\U0001F9EA" * 255)
        with self.assertSilaError("validationError", name_parameter):
            call(self.service.SetServerName, svc.SetServerName_Parameters(ServerName=self.string("\U0001F9EA" * 256)))
        call(self.service.SetServerName, svc.SetServerName_Parameters(ServerName=self.string("Bench 3")))

        # A long value comes back cut in the message, which still fits the status.
        with self.assertSilaError("validationError", parameter) as e:
            call(self.service.GetFeatureDefinition, svc.GetFeatureDefinition_Parameters(
                FeatureIdentifier=self.string("x" * 6000)))
        self.assertLess(len(e.error.message), 600)
        self.assertTrue(e.error.message.startswith("Not a fully qualified feature identifier: xxx"), e.error.message)
        with self.assertSilaError("frameworkError", framework="NO_METADATA_ALLOWED"):
            call(self.service.Get_ServerName, svc.Get_ServerName_Parameters(), sc.lock_metadata(LOCK))

    def test_02_tls_certificate(self):
        text = subprocess.run(["openssl", "x509", "-noout", "-text"], input=self.pem, capture_output=True,
                              check=True).stdout.decode()
        self.assertIn("CN = SiLA2", text)
        self.assertIn("IP Address:127.0.0.1", text)
        uuid = call(self.service.Get_ServerUUID, self.svc.Get_ServerUUID_Parameters()).ServerUUID.value
        self.assertRegex(text, r"1\.3\.6\.1\.4\.1\.58583:\s*\n\s*" + uuid)
        self.assertNotIn("PRIVATE KEY", self.output())
        # Without TLS the server does not answer.
        with grpc.insecure_channel("127.0.0.1:%d" % self.port) as plain:
            stub = sc.stub_module("SiLAService").SiLAServiceStub(plain)
            with self.assertRaises(grpc.RpcError) as raised:
                stub.Get_ServerName(self.svc.Get_ServerName_Parameters(), timeout=sc.bound(60))
            self.assertEqual(raised.exception.code(), grpc.StatusCode.UNAVAILABLE)

    def test_03_application_properties(self):
        self.assertEqual(call(self.control.Get_ApplicationName,
                              self.ac.Get_ApplicationName_Parameters()).ApplicationName.value, "Kelvor 96 App")
        # The application's own version text, not the server version announced by SiLAService.
        self.assertTrue(call(self.control.Get_ApplicationVersion, self.ac.Get_ApplicationVersion_Parameters())
                        .ApplicationVersion.value.startswith("v2025.04.0 ("))

    # -- LockController --------------------------------------------------------------------------------------

    def test_04_lock_controller(self):
        affected = [c.value for c in call(self.lock.Get_FCPAffectedByMetadata_LockIdentifier,
                                          self.lc.Get_FCPAffectedByMetadata_LockIdentifier_Parameters()).AffectedCalls]
        self.assertEqual(affected, [APPLICATION_CONTROLLER + "/Command/" + c for c in
                                    ("LoadWorkspace", "PrepareForReadout", "PerformReadout", "ExportResults",
                                     "GetResults", "QuitApplication")])
        self.assertFalse(self.is_locked())

        lock_param = LOCK_CONTROLLER + "/Command/LockServer/Parameter/"
        with self.assertSilaError("validationError", lock_param + "LockIdentifier") as e:
            call(self.lock.LockServer, self.lc.LockServer_Parameters(Timeout=self.fw.Integer(value=1)))
        self.assertEqual(e.error.message, "Missing required parameter:" + lock_param + "LockIdentifier")
        with self.assertSilaError("validationError", lock_param + "Timeout"):
            call(self.lock.LockServer, self.lc.LockServer_Parameters(LockIdentifier=self.string(LOCK)))
        with self.assertSilaError("validationError", lock_param + "LockIdentifier"):
            self.lock_server("", 10)
        with self.assertSilaError("validationError", lock_param + "Timeout"):
            self.lock_server(LOCK, 2 ** 40)
        # An identifier that could not travel back as call metadata is refused.
        with self.assertSilaError("validationError", lock_param + "LockIdentifier"):
            self.lock_server("k" * 1025, 10)
        with self.assertSilaError("validationError", lock_param + "LockIdentifier"):
            self.lock_server("k" * (3 << 20), 10)
        self.assertFalse(self.is_locked())
        self.lock_server("k" * 1024, 0)
        self.assertTrue(sc.wait_until(self.is_locked, 10, scaled=False))
        self.unlock_server("k" * 1024)
        self.assertTrue(sc.wait_until(lambda: not self.is_locked(), 10, scaled=False))
        with self.assertSilaError("validationError",
                                  LOCK_CONTROLLER + "/Command/UnlockServer/Parameter/LockIdentifier"):
            call(self.lock.UnlockServer, self.lc.UnlockServer_Parameters())
        self.assertFalse(self.is_locked())

        with self.assertSilaError("definedExecutionError",
                                  LOCK_CONTROLLER + "/DefinedExecutionError/ServerNotLocked"):
            self.unlock_server(LOCK)
        self.lock_server(LOCK, 0)
        self.assertTrue(sc.wait_until(self.is_locked, 10, scaled=False))
        with self.assertSilaError("definedExecutionError",
                                  LOCK_CONTROLLER + "/DefinedExecutionError/ServerAlreadyLocked") as e:
            self.lock_server(LOCK, 0)
        self.assertEqual(e.error.message, "The SiLA Server can not be locked because it is already locked.")
        with self.assertSilaError("definedExecutionError",
                                  LOCK_CONTROLLER + "/DefinedExecutionError/InvalidLockIdentifier") as e:
            self.unlock_server("someone else")
        self.assertEqual(e.error.message, "The sent lock identifier is not valid.")
        self.unlock_server(LOCK)
        self.assertTrue(sc.wait_until(lambda: not self.is_locked(), 10, scaled=False))

        # A lock with a time-out ends by itself; the old identifier is then refused.
        self.lock_briefly("lock-secret-4711", 1)
        self.assertTrue(sc.wait_until(lambda: not self.is_locked(), 20, scaled=False))
        with self.assertSilaError("definedExecutionError",
                                  LOCK_CONTROLLER + "/DefinedExecutionError/InvalidLockIdentifier") as e:
            call(self.control.GetResults, self.ac.GetResults_Parameters(Format=self.fmt("CSV-en")),
                 sc.lock_metadata("lock-secret-4711"))
        self.assertEqual(e.error.message, "API call 'getResults' rejected: invalid lock ID.")
        self.assertNotIn("lock-secret-4711", self.output())

    # -- metadata and parameters ------------------------------------------------------------------------------

    def test_05_metadata_and_parameters(self):
        ac = self.ac
        observable = [("LoadWorkspace", ac.LoadWorkspace_Parameters()),
                      ("PrepareForReadout", ac.PrepareForReadout_Parameters()),
                      ("PerformReadout", ac.PerformReadout_Parameters()),
                      ("ExportResults", ac.ExportResults_Parameters())]
        unobservable = [("GetResults", ac.GetResults_Parameters()),
                        ("QuitApplication", ac.QuitApplication_Parameters())]
        broken = [(sc.metadata_key(LOCK_CONTROLLER + "/Metadata/LockIdentifier"), b"\xff\xff\xff")]
        for command, parameters in observable + unobservable:
            for metadata in (None, broken):
                with self.subTest(command=command, metadata=bool(metadata)):
                    with self.assertSilaError("frameworkError", framework="INVALID_METADATA"):
                        call(getattr(self.control, command), parameters, metadata)

        # Unlocked: the metadata is there but names no lock; refused on the initiating call itself.
        for command, parameters in observable:
            with self.subTest(command=command, lock="none"):
                with self.assertSilaError("definedExecutionError",
                                          LOCK_CONTROLLER + "/DefinedExecutionError/InvalidLockIdentifier") as e:
                    call(getattr(self.control, command), parameters, sc.lock_metadata(LOCK))
                self.assertRegex(e.error.message, r"^API call '\w+' rejected: invalid lock ID\.$")

        self.lock_server(LOCK, 0)
        md = sc.lock_metadata(LOCK)
        url = APPLICATION_CONTROLLER + "/Command/LoadWorkspace/Parameter/Url"
        with self.assertSilaError("validationError", url) as e:
            Observable(self.control, "LoadWorkspace", ac.LoadWorkspace_Parameters(), md)
        self.assertEqual(e.error.message, "Missing required parameter: " + url)
        with self.assertSilaError("validationError", url) as e:
            Observable(self.control, "LoadWorkspace", ac.LoadWorkspace_Parameters(Url=self.string("")), md)
        self.assertIn("Must be a valid file://, http://, or https:// URL.", e.error.message)
        export = APPLICATION_CONTROLLER + "/Command/ExportResults/Parameter/"
        with self.assertSilaError("validationError", export + "FilePath"):
            Observable(self.control, "ExportResults", ac.ExportResults_Parameters(Format=self.fmt("CSV-en")), md)
        with self.assertSilaError("validationError", export + "Format"):
            Observable(self.control, "ExportResults", ac.ExportResults_Parameters(FilePath=self.string("/tmp/x")),
                       md)
        with self.assertSilaError("validationError", export + "Format") as e:
            Observable(self.control, "ExportResults", ac.ExportResults_Parameters(
                FilePath=self.string("/tmp/x"), Format=self.fmt("csv-en")), md)
        self.assertEqual(e.error.message, "Invalid export format: csv-en")
        with self.assertSilaError("validationError", APPLICATION_CONTROLLER + "/Command/GetResults/Parameter/Format"):
            call(self.control.GetResults, ac.GetResults_Parameters(Format=self.fmt("pdf")), md)
        # A long Format comes back cut: a validation error, not a status too large to send.
        with self.assertSilaError("validationError", export + "Format") as e:
            Observable(self.control, "ExportResults", ac.ExportResults_Parameters(
                FilePath=self.string("/tmp/x"), Format=self.fmt("F" * 6000)), md)
        self.assertLess(len(e.error.message), 600)
        self.assertTrue(e.error.message.startswith("Invalid export format: FFF"), e.error.message)
        with self.assertSilaError("validationError",
                                  APPLICATION_CONTROLLER + "/Command/GetResults/Parameter/Format") as e:
            call(self.control.GetResults, ac.GetResults_Parameters(Format=self.fmt("F" * 6000)), md)
        self.assertLess(len(e.error.message), 600)

        fake = self.fw.CommandExecutionUUID(value="00000000-0000-4000-8000-000000000000")
        with self.assertSilaError("frameworkError", framework="INVALID_COMMAND_EXECUTION_UUID"):
            call(self.control.LoadWorkspace_Result, fake)
        with self.assertSilaError("frameworkError", framework="INVALID_COMMAND_EXECUTION_UUID"):
            sc.stream(self.control.PerformReadout_Info, fake, timeout=10)
        self.unlock_server(LOCK)

    # -- the workflow ----------------------------------------------------------------------------------------

    def test_06_workflow(self):
        ac = self.ac
        self.lock_server(LOCK, 600)
        md = sc.lock_metadata(LOCK)

        with self.assertSilaError("definedExecutionError", self.app_error("InvalidWorkflowTransistion")) as e:
            Observable(self.control, "PrepareForReadout", ac.PrepareForReadout_Parameters(), md).wait()
        self.assertEqual(e.error.message,
                         "API call 'prepareForReadout' rejected: invalid workflow transtion from Idle.")

        # A file that is not there: FileNotReadable, and the state stays as it was.
        missing = "file://" + os.path.join(self.dir, "missing.qella")
        with self.assertSilaError("definedExecutionError", self.app_error("FileNotReadable")):
            Observable(self.control, "LoadWorkspace", ac.LoadWorkspace_Parameters(Url=self.string(missing)),
                       md).wait()
        with self.assertSilaError("definedExecutionError", self.app_error("InvalidWorkflowTransistion")):
            Observable(self.control, "PrepareForReadout", ac.PrepareForReadout_Parameters(), md).wait()

        # Loaded over HTTP from a server that holds the file back: _Result is too early until it comes.
        with open(self.workspace, "rb") as f:
            HeldFile.body = f.read()
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), HeldFile)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            load = Observable(self.control, "LoadWorkspace", ac.LoadWorkspace_Parameters(
                Url=self.string("http://127.0.0.1:%d/column.qella" % server.server_address[1])), md)
            with self.assertSilaError("frameworkError", framework="COMMAND_EXECUTION_NOT_FINISHED"):
                load.result()
            HeldFile.release.set()
            statuses = load.statuses()
            load.result()
        finally:
            server.shutdown()
        self.assertEqual(statuses[-1], "finishedSuccessfully")
        self.assertLessEqual(len(statuses), 3)
        self.assertEqual(statuses, sorted(statuses, key=["waiting", "running", "finishedSuccessfully"].index))

        # The emulated reader is found by discovery; until then there is no device.
        def prepare():
            try:
                Observable(self.control, "PrepareForReadout", ac.PrepareForReadout_Parameters(), md).wait()
                return True
            except SilaError as error:
                self.assertEqual(error.identifier, self.app_error("NoDevice"), str(error))
                return False

        self.assertTrue(sc.wait_until(prepare, 60, interval=0.5))

        with self.assertSilaError("definedExecutionError", self.app_error("InvalidWorkflowTransistion")):
            Observable(self.control, "ExportResults", ac.ExportResults_Parameters(
                FilePath=self.string(os.path.join(self.dir, "early")), Format=self.fmt("CSV-en")), md).wait()

        readout = Observable(self.control, "PerformReadout", ac.PerformReadout_Parameters(), md)
        statuses = readout.statuses()
        self.assertEqual(statuses[-1], "finishedSuccessfully")
        readout.result()

        # The values come back with the CSV results (check_exports).
        self.check_exports(md)

    def check_exports(self, md):
        ac = self.ac
        for path, name in ((os.path.join("relative", "out"), "relative"),
                           (os.path.join(self.dir, "sub", "..", "out"), "climbing")):
            with self.subTest(path=name):
                with self.assertSilaError("definedExecutionError", self.app_error("FileNotWriteable")):
                    Observable(self.control, "ExportResults", ac.ExportResults_Parameters(
                        FilePath=self.string(path), Format=self.fmt("CSV-en")), md).wait()
        existing = os.path.join(self.dir, "keep.csv")
        with open(existing, "w") as f:
            f.write("earlier content\n")
        with self.assertSilaError("definedExecutionError", self.app_error("ExportError")):
            Observable(self.control, "ExportResults", ac.ExportResults_Parameters(
                FilePath=self.string(os.path.join(self.dir, "report")), Format=self.fmt("PDF")), md).wait()
        self.assertFalse(os.path.exists(os.path.join(self.dir, "report.pdf")))
        with self.assertSilaError("definedExecutionError", self.app_error("ExportError")):
            call(self.control.GetResults, ac.GetResults_Parameters(Format=self.fmt("PDF")), md)

        for fmt, delimiter, point in (("CSV-en", ",", "."), ("CSV-de", ";", ",")):
            with self.subTest(format=fmt):
                target = os.path.join(self.dir, "results-" + fmt)
                Observable(self.control, "ExportResults", ac.ExportResults_Parameters(
                    FilePath=self.string(target), Format=self.fmt(fmt)), md).wait()
                with open(target + ".csv", encoding="utf-8") as f:
                    check_csv(self, f.read(), delimiter, point)
                results = call(self.control.GetResults, ac.GetResults_Parameters(Format=self.fmt(fmt)), md)
                check_csv(self, results.Results.value.decode("utf-8"), delimiter, point)
        with open(existing) as f:
            self.assertEqual(f.read(), "earlier content\n")

    # -- abuse ------------------------------------------------------------------------------------------------

    def test_07_every_call_with_the_lock_renews_it(self):
        """Calls refused for their parameters or the workflow state still carry the valid identifier:
        the lock's time-out starts again with each of them, as the served LockController says."""
        ac = self.ac
        self.release(LOCK)
        lock_id = "renewed-lock"
        # Longer on a busy machine, where a few calls in a row may take seconds.
        timeout = math.ceil(sc.bound(3))
        self.lock_server(lock_id, timeout)
        md = sc.lock_metadata(lock_id)
        self.assertTrue(sc.wait_until(self.is_locked, 10, scaled=False))
        start = time.monotonic()
        calls = 0
        try:
            # Three time-outs long, without a single accepted command; four rounds of calls a time-out
            # show that each renews the lock, and keep this client within the server's bound of
            # executions however long the time-out.
            for _ in sc.paced(3 * timeout, 12):
                with self.assertSilaError("validationError"):
                    call(self.control.GetResults, ac.GetResults_Parameters(Format=self.fmt("csv")), md)
                with self.assertSilaError("definedExecutionError", self.app_error("InvalidWorkflowTransistion")):
                    Observable(self.control, "PerformReadout", ac.PerformReadout_Parameters(), md).wait()
                calls += 1
                self.assertTrue(self.is_locked(), "the lock expired after %.1f s and %d calls"
                                % (time.monotonic() - start, calls))
        finally:
            if self.is_locked():
                self.unlock_server(lock_id)
        # Left alone, it expires.
        self.lock_briefly(lock_id, 1)
        self.assertTrue(sc.wait_until(lambda: not self.is_locked(), 30, scaled=False))

    def test_08_every_info_stream_ends_on_the_final_status(self):
        """Many short executions, followed by several clients at once: each _Info stream ends on the
        final status, never on "running"."""
        ac = self.ac
        self.release(LOCK)
        self.lock_server(LOCK, 0)
        md = sc.lock_metadata(LOCK)
        missing = "file://" + os.path.join(self.dir, "missing.qella")

        def run(index):
            if index % 2:
                execution = Observable(self.control, "PerformReadout", ac.PerformReadout_Parameters(), md)
            else:
                execution = Observable(self.control, "LoadWorkspace",
                                       ac.LoadWorkspace_Parameters(Url=self.string(missing)), md)
            statuses = execution.statuses()
            try:
                execution.result()
            except SilaError:
                pass
            return statuses

        try:
            with concurrent.futures.ThreadPoolExecutor(4) as pool:
                endings = list(pool.map(run, range(ARGS.executions)))
        finally:
            self.unlock_server(LOCK)
        wrong = [statuses for statuses in endings if not statuses or statuses[-1] != "finishedWithError"]
        self.assertEqual(wrong, [], "%d of %d _Info streams did not end on the final status"
                         % (len(wrong), len(endings)))

    def test_09_callers_without_the_lock(self):
        """While the holder's command runs, callers without the lock are turned away at once: no
        execution, no thread and no memory stays behind; the lock calls answer at once."""
        ac = self.ac
        self.release(LOCK)
        self.lock_server(LOCK, 0)
        md = sc.lock_metadata(LOCK)
        intruder = sc.lock_metadata("intruder")
        with open(self.workspace, "rb") as f:
            HeldFile.body = f.read()
        HeldFile.release = threading.Event()
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), HeldFile)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            held = Observable(self.control, "LoadWorkspace", ac.LoadWorkspace_Parameters(
                Url=self.string("http://127.0.0.1:%d/column.qella" % server.server_address[1])), md)
            with self.assertSilaError("frameworkError", framework="COMMAND_EXECUTION_NOT_FINISHED"):
                held.result()

            # The lock calls do not wait for the running command.
            with self.assertSilaError("definedExecutionError",
                                      LOCK_CONTROLLER + "/DefinedExecutionError/ServerAlreadyLocked"):
                call(self.lock.LockServer, self.lc.LockServer_Parameters(
                    LockIdentifier=self.string("second client"), Timeout=self.fw.Integer(value=10)), timeout=20)
            with self.assertSilaError("definedExecutionError",
                                      LOCK_CONTROLLER + "/DefinedExecutionError/InvalidLockIdentifier"):
                call(self.lock.UnlockServer, self.lc.UnlockServer_Parameters(
                    LockIdentifier=self.string("second client")), timeout=20)
            self.assertTrue(call(self.lock.Get_IsLocked, self.lc.Get_IsLocked_Parameters(), timeout=20)
                            .IsLocked.value)

            def refused(index):
                kind = index % 4
                try:
                    if kind == 3:
                        call(self.control.GetResults, ac.GetResults_Parameters(Format=self.fmt("CSV-en")),
                             intruder, timeout=60)
                    else:
                        command, parameters = (("LoadWorkspace", ac.LoadWorkspace_Parameters(
                            Url=self.string("file:///nowhere.qella"))),
                            ("PrepareForReadout", ac.PrepareForReadout_Parameters()),
                            ("ExportResults", ac.ExportResults_Parameters(
                                FilePath=self.string("/tmp/x"), Format=self.fmt("CSV-en"))))[kind]
                        call(getattr(self.control, command), parameters, intruder, timeout=60)
                except SilaError as error:
                    return error.identifier
                return "accepted"

            baseline = self.threads()
            rss_before = self.rss()
            peak = baseline
            outcomes = []
            with concurrent.futures.ThreadPoolExecutor(16) as pool:
                for batch in range(0, ARGS.intruders, 100):
                    outcomes += pool.map(refused, range(batch, min(batch + 100, ARGS.intruders)))
                    peak = max(peak, self.threads())
            self.assertEqual(set(outcomes), {LOCK_CONTROLLER + "/DefinedExecutionError/InvalidLockIdentifier"})
            self.assertEqual(len(outcomes), ARGS.intruders)
            self.assertLess(peak, baseline + 40, "threads: %d before, %d at the peak" % (baseline, peak))
            self.assertTrue(sc.wait_until(lambda: self.threads() < baseline + 10, 60, scaled=False),
                            "threads: %d before, %d after" % (baseline, self.threads()))
            rss_after = self.rss()
            print("\n%d refused calls: threads %d before, %d at the peak; RSS %d kB -> %d kB"
                  % (len(outcomes), baseline, peak, rss_before >> 10, rss_after >> 10))
            self.assertLess(rss_after - rss_before, 32 << 20, "RSS %d kB -> %d kB" % (rss_before >> 10,
                                                                                      rss_after >> 10))

            HeldFile.release.set()
            self.assertEqual(held.statuses()[-1], "finishedSuccessfully")
            held.result()
        finally:
            HeldFile.release.set()
            server.shutdown()

    def test_10_reader_lost_mid_readout(self):
        """The reader goes away once the readout has started: PerformReadout ends with DeviceError
        naming why."""
        ac = self.ac
        self.release(LOCK)
        self.lock_server(LOCK, 0)
        md = sc.lock_metadata(LOCK)
        self.load_and_prepare(md)
        # The emulator drops the connection when the measurement is triggered.
        self.assertRegex(self.emulator_command("fault disconnect 0x0340"), r"^fault \d+ added$")
        try:
            with self.assertSilaError("definedExecutionError", self.app_error("DeviceError")) as e:
                Observable(self.control, "PerformReadout", ac.PerformReadout_Parameters(), md).wait()
        finally:
            self.assertEqual(self.emulator_command("faults clear"), "ok")
        self.assertRegex(e.error.message, r": \S")
        self.assertIn("disconnected", e.error.message)

    def load_and_prepare(self, md):
        """Loads the workspace and prepares the readout once the emulated reader is found."""
        ac = self.ac
        Observable(self.control, "LoadWorkspace", ac.LoadWorkspace_Parameters(
            Url=self.string("file://" + self.workspace)), md).wait()

        def prepare():
            try:
                Observable(self.control, "PrepareForReadout", ac.PrepareForReadout_Parameters(), md).wait()
                return True
            except SilaError as error:
                self.assertEqual(error.identifier, self.app_error("NoDevice"), str(error))
                return False

        self.assertTrue(sc.wait_until(prepare, 60, interval=0.5))

    def test_12_readouts_after_a_refused_trigger(self):
        """The reader refuses a trigger with its reason: PerformReadout ends with DeviceError naming
        it, and the readouts prepared and performed after it measure."""
        ac = self.ac
        self.release(LOCK)
        self.lock_server(LOCK, 0)
        md = sc.lock_metadata(LOCK)
        self.load_and_prepare(md)
        self.assertRegex(self.emulator_command("fault nack 0x0340 3 lid open"), r"^fault \d+ added$")
        try:
            with self.assertSilaError("definedExecutionError", self.app_error("DeviceError")) as e:
                Observable(self.control, "PerformReadout", ac.PerformReadout_Parameters(), md).wait()
        finally:
            self.assertEqual(self.emulator_command("faults clear"), "ok")
        self.assertIn("lid open", e.error.message)
        # Told once: a repeat without PrepareForReadout is refused and says what comes first.
        with self.assertSilaError("definedExecutionError", self.app_error("InvalidWorkspace")) as e:
            Observable(self.control, "PerformReadout", ac.PerformReadout_Parameters(), md).wait()
        self.assertIn("PrepareForReadout must come first", e.error.message)
        for _ in range(2):
            Observable(self.control, "PrepareForReadout", ac.PrepareForReadout_Parameters(), md).wait()
            Observable(self.control, "PerformReadout", ac.PerformReadout_Parameters(), md).wait()

    def test_11_one_holder_among_many_clients(self):
        """Clients lock and unlock at once: the lock has one holder at a time, IsLocked reads true while
        it is held, and a holder's two simultaneous unlocks release it once."""
        self.release(LOCK)
        params = self.lc.UnlockServer_Parameters
        guard = threading.Lock()
        state = {"holder": None, "grants": 0}
        failures = []

        def client(index):
            name = "client-%d" % index
            for _ in range(ARGS.hand_overs * 20):
                with guard:
                    if state["grants"] >= ARGS.hand_overs or len(failures) >= 10:
                        return
                try:
                    self.lock_server(name, 0)
                except SilaError as error:
                    if not error.identifier.endswith("/ServerAlreadyLocked"):
                        failures.append("%s: %s" % (name, error))
                    continue
                with guard:
                    state["grants"] += 1
                    if state["holder"] is not None:
                        failures.append("%s and %s hold the lock" % (state["holder"], name))
                    state["holder"] = name
                if not self.is_locked():
                    failures.append("IsLocked is false while %s holds the lock" % name)
                # Nobody else can take the lock before it is released below.
                with guard:
                    state["holder"] = None
                unlocks = [self.lock.UnlockServer.future(params(LockIdentifier=self.string(name)),
                                                         timeout=sc.bound(60)) for _ in range(2)]
                released = 0
                for unlock in unlocks:
                    try:
                        unlock.result()
                        released += 1
                    except grpc.RpcError as error:
                        self.assertIsInstance(sc.decode_error(error), SilaError)
                if released != 1:
                    failures.append("%s's lock was released %d times" % (name, released))

        with concurrent.futures.ThreadPoolExecutor(8) as pool:
            list(pool.map(client, range(8)))
        self.assertEqual(failures, [])
        self.assertGreaterEqual(state["grants"], ARGS.hand_overs)
        self.assertFalse(self.is_locked())

    def proc_status(self, field):
        with open("/proc/%d/status" % self.app.pid) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        raise AssertionError("no %s in /proc/%d/status" % (field, self.app.pid))

    def threads(self):
        return self.proc_status("Threads")

    def rss(self):
        return self.proc_status("VmRSS") << 10

    def test_13_incomplete_file(self):
        """A file that loads only in part fails LoadWorkspace with the defined error FileIncomplete,
        which names what was left out, from disk and over HTTP; nothing runs on what was loaded until a
        file loads whole."""
        ac = self.ac
        self.release(LOCK)
        self.lock_server(LOCK, 0)
        md = sc.lock_metadata(LOCK)
        # The robot's assay with an image that belongs to no item.
        incomplete = os.path.join(self.dir, "incomplete.qella")
        shutil.copyfile(self.workspace, incomplete)
        with zipfile.ZipFile(incomplete, "a") as archive:
            archive.writestr("00000000-0000-0000-0000-000000000001/stray.png", b"not loaded")
        with open(incomplete, "rb") as f:
            HeldFile.body = f.read()
        HeldFile.release.set()
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), HeldFile)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            for url in ("file://" + incomplete, "http://127.0.0.1:%d/incomplete.qella" % server.server_address[1]):
                with self.subTest(url=url.split(":")[0]):
                    Observable(self.control, "LoadWorkspace", ac.LoadWorkspace_Parameters(
                        Url=self.string("file://" + self.workspace)), md).wait()
                    with self.assertSilaError("definedExecutionError", self.app_error("FileIncomplete")) as e:
                        Observable(self.control, "LoadWorkspace", ac.LoadWorkspace_Parameters(
                            Url=self.string(url)), md).wait()
                    self.assertTrue(e.error.message.startswith("file loaded incompletely: "), e.error.message)
                    self.assertIn("stray.png", e.error.message)
                    with self.assertSilaError("definedExecutionError", self.app_error("InvalidWorkflowTransistion")):
                        Observable(self.control, "PrepareForReadout", ac.PrepareForReadout_Parameters(), md).wait()
        finally:
            server.shutdown()
        definition = call(self.service.GetFeatureDefinition, self.svc.GetFeatureDefinition_Parameters(
            FeatureIdentifier=self.string(APPLICATION_CONTROLLER))).FeatureDefinition.value
        self.assertIn("<Identifier>FileIncomplete</Identifier>", definition)

    def test_14_workspace_reading_from_below(self):
        """A workspace that reads the plate from below, the reader upright: while PrepareForReadout waits
        for the reader to be turned over, the holder's other commands are refused at once; the emulated
        reader turned, the readout is prepared and the plate read."""
        ac = self.ac
        self.release(LOCK)
        self.lock_server(LOCK, 0)
        md = sc.lock_metadata(LOCK)
        self.load_and_prepare(md)
        bottom = os.path.join(self.dir, "bottom.qella")
        with_desired_orientation(self.workspace, bottom, 2)
        Observable(self.control, "LoadWorkspace", ac.LoadWorkspace_Parameters(Url=self.string("file://" + bottom)),
                   md).wait()
        try:
            prepare = Observable(self.control, "PrepareForReadout", ac.PrepareForReadout_Parameters(), md)
            self.await_person_step(md)
            self.assertEqual(self.emulator_command("orientation bottom"), "ok")
            try:
                prepare.wait()
            except SilaError as error:
                # A machine so slow that the reader was turned after the wait's bound: the robot was
                # told what to do, and the next PrepareForReadout goes on from there.
                self.assertEqual(error.identifier, self.app_error("DeviceError"), str(error))
                self.assertIn("a person must turn it over", error.message)
                Observable(self.control, "PrepareForReadout", ac.PrepareForReadout_Parameters(), md).wait()
            Observable(self.control, "PerformReadout", ac.PerformReadout_Parameters(), md).wait()
            results = call(self.control.GetResults, ac.GetResults_Parameters(Format=self.fmt("CSV-en")), md)
            check_csv(self, results.Results.value.decode("utf-8"), ",", ".")
        finally:
            self.assertEqual(self.emulator_command("orientation top"), "ok")

    def test_15_workspace_with_automatic_mode(self):
        """A workspace saved with automatic mode on: the robot drives its readouts, with the plate in and
        with none in, twice in a row, each command answered within its bound and nothing exported by
        itself. The lock released while PrepareForReadout waits for a person ends that command, and the next
        holder loads, prepares and reads at once."""
        ac = self.ac
        self.release(LOCK)
        self.lock_server(LOCK, 0)
        md = sc.lock_metadata(LOCK)
        self.load_and_prepare(md)
        exports = os.path.join(self.dir, "automatic-exports")
        os.mkdir(exports)
        automatic = os.path.join(self.dir, "automatic.qella")
        with_automatic_mode(self.workspace, automatic, exports)
        bottom = os.path.join(self.dir, "automatic-bottom.qella")
        with_desired_orientation(automatic, bottom, 2)

        def run(command, metadata, parameters=None):
            return Observable(self.control, command, parameters or getattr(ac, command + "_Parameters")(),
                              metadata).wait(timeout=60)

        try:
            run("LoadWorkspace", md, ac.LoadWorkspace_Parameters(Url=self.string("file://" + automatic)))
            for plate in ("in", "out", "in", "out"):
                with self.subTest(plate=plate):
                    self.assertEqual(self.emulator_command("plate out"), "ok")
                    run("PrepareForReadout", md)
                    self.assertEqual(self.emulator_command("plate " + plate), "ok")
                    run("PerformReadout", md)
                    results = call(self.control.GetResults, ac.GetResults_Parameters(Format=self.fmt("CSV-en")), md)
                    check_csv(self, results.Results.value.decode("utf-8"), ",", ".")
            self.assertEqual(os.listdir(exports), [])

            run("LoadWorkspace", md, ac.LoadWorkspace_Parameters(Url=self.string("file://" + bottom)))
            prepare = Observable(self.control, "PrepareForReadout", ac.PrepareForReadout_Parameters(), md)
            self.await_person_step(md)
            self.unlock_server(LOCK)
            with self.assertSilaError("definedExecutionError",
                                      LOCK_CONTROLLER + "/DefinedExecutionError/InvalidLockIdentifier") as e:
                prepare.wait(timeout=20)
            self.assertIn("the lock was released while the readout ran", e.error.message)
            following = "robot-8"
            self.lock_server(following, 0)
            md = sc.lock_metadata(following)
            run("LoadWorkspace", md, ac.LoadWorkspace_Parameters(Url=self.string("file://" + automatic)))
            run("PrepareForReadout", md)
            self.assertEqual(self.emulator_command("plate in"), "ok")
            run("PerformReadout", md)
            self.unlock_server(following)
        finally:
            self.assertEqual(self.emulator_command("plate out"), "ok")

    def await_person_step(self, md):
        """Waits until PrepareForReadout waits for a person at the reader: the holder's other commands are
        then refused at once, saying so."""
        waiting = "API call 'getResults' rejected: PrepareForReadout waits for a person at the reader."

        def refused_for_the_turn():
            try:
                call(self.control.GetResults, self.ac.GetResults_Parameters(Format=self.fmt("CSV-en")), md,
                     timeout=10)
            except SilaError as error:
                return error.message == waiting
            return False

        self.assertTrue(sc.wait_until(refused_for_the_turn, 60, interval=0.2), self.output()[-2000:])

    def test_99_quit(self):
        if not self.is_locked():
            self.lock_server(LOCK, 0)
        with self.assertSilaError("definedExecutionError",
                                  LOCK_CONTROLLER + "/DefinedExecutionError/InvalidLockIdentifier"):
            call(self.control.QuitApplication, self.ac.QuitApplication_Parameters(), sc.lock_metadata("intruder"))
        self.assertIsNone(self.app.poll())
        # A load from a server that never ends its body: the other commands are refused at once,
        # and QuitApplication still ends the program.
        md = sc.lock_metadata(LOCK)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), TrickledFile)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            url = "http://127.0.0.1:%d/trickled.qella" % server.server_address[1]
            Observable(self.control, "LoadWorkspace", self.ac.LoadWorkspace_Parameters(Url=self.string(url)), md)
            self.assertTrue(sc.wait_until(lambda: "Downloading " + url in self.output(), 60), self.output()[-2000:])
            with self.assertSilaError("definedExecutionError", self.app_error("InvalidWorkflowTransistion")) as e:
                Observable(self.control, "PrepareForReadout", self.ac.PrepareForReadout_Parameters(), md).wait(
                    timeout=60)
            self.assertEqual(e.error.message,
                             "API call 'prepareForReadout' rejected: a workspace is still being downloaded.")
            call(self.control.QuitApplication, self.ac.QuitApplication_Parameters(), md, timeout=60)
            self.assertEqual(self.app.wait(sc.bound(120)), 0)
        finally:
            server.shutdown()
        self.assertIn("Shutting down cleanly.", self.output())


def with_desired_orientation(source, target, orientation):
    """Copies the workspace file with the luminescence workflow wanting the reader the given way up."""
    with zipfile.ZipFile(source) as original, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as copy:
        for item in original.infolist():
            data = original.read(item.filename)
            if item.filename == "workspace.json":
                data = re.sub(rb'"desired_orientation"\s*:\s*\d+', b'"desired_orientation": %d' % orientation,
                              data)
                assert b'"desired_orientation": %d' % orientation in data
            copy.writestr(item, data)


def with_automatic_mode(source, target, folder):
    """Copies the workspace file with the luminescence workflow's automatic mode on, exporting CSV to the
    folder."""
    with zipfile.ZipFile(source) as original, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as copy:
        for item in original.infolist():
            data = original.read(item.filename)
            if item.filename == "workspace.json":
                url = ("file://" + folder).encode()
                data = re.sub(rb'"autoMode"\s*:\s*false', b'"autoMode":true', data)
                data, directories = re.subn(rb'"autoExportDirectory"\s*:\s*"[^"]*"',
                                            b'"autoExportDirectory":"' + url + b'"', data)
                data, flags = re.subn(rb'"autoExportFlags"\s*:\s*\d+', b'"autoExportFlags":1', data)
                assert directories == 1 and flags == 1
            copy.writestr(item, data)


def check_csv(test, text, delimiter, point):
    """The CSV holds the emulated reader's value of every sample well, in the format's dialect."""
    test.assertIn(delimiter, text)
    numbers = []
    for field in re.split(re.escape(delimiter) + "|\n", text):
        try:
            numbers.append(float(field.strip().replace(point, ".")))
        except ValueError:
            pass
    for well in SAMPLE_WELLS:
        expected = 100 + well
        test.assertTrue(any(abs(n - expected) < 1e-6 for n in numbers), "well %d: %s" % (well, text[:400]))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--emulator", required=True)
    parser.add_argument("--make-workspace", required=True)
    parser.add_argument("--proto-dir", required=True)
    parser.add_argument("--schema", required=True)
    parser.add_argument("--executions", type=int, default=500, help="short executions in the _Info stress test")
    parser.add_argument("--intruders", type=int, default=1000, help="initiations by callers without the lock")
    parser.add_argument("--hand-overs", type=int, default=300, help="lock grants in the lock race test")
    ARGS, rest = parser.parse_known_args()
    if os.environ.get("QEL_PRIVATE_NETWORK") != "1":
        # The program's driver plug-in and the emulator discover over UDP broadcast.
        print("SKIP: runs only inside the private network namespace (QEL_PRIVATE_NETWORK=1).")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0], "-v"] + rest)
