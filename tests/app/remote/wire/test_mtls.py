"""Mutual TLS: started with --sila-ca-cert, the program serves only clients that
show a certificate that CA signed. Certificates are made with openssl at test
time; the server itself uses its self-signed certificate."""

import argparse
import os
import pty
import select
import shutil
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import unittest

import grpc

import silaclient as sc
from silaclient import pb

ARGS = None


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class MutualTlsTest(unittest.TestCase):
    """With a CA given, the server serves only clients that show a certificate the CA signed."""

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="silamtls.")
        sc.compile_protos(ARGS.proto_dir, cls.dir)
        cls.svc = pb("SiLAService")

        def openssl(*arguments):
            subprocess.run(["openssl"] + list(arguments), check=True, capture_output=True, cwd=cls.dir)

        for name in ("ca", "client", "stranger"):
            openssl("ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", name + ".key")
        # A server key under a pass phrase, and its certificate.
        openssl("genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-aes256", "-pass",
                "pass:secret", "-out", "locked.key")
        openssl("req", "-x509", "-new", "-key", "locked.key", "-passin", "pass:secret", "-subj", "/CN=locked",
                "-days", "2", "-out", "locked.pem")
        openssl("req", "-x509", "-new", "-key", "ca.key", "-subj", "/CN=Lab CA", "-days", "2", "-out", "ca.pem")
        for name, issuer in (("client", "ca"), ("stranger", "stranger")):
            openssl("req", "-new", "-key", name + ".key", "-subj", "/CN=" + name, "-out", name + ".csr")
            if issuer == "ca":
                openssl("x509", "-req", "-in", "client.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                        "-CAcreateserial", "-days", "2", "-out", "client.pem")
            else:
                openssl("x509", "-req", "-in", "stranger.csr", "-signkey", "stranger.key", "-days", "2",
                        "-out", "stranger.pem")

        cls.port = free_port()
        cls.cert = os.path.join(cls.dir, "server.pem")
        cls.log = open(os.path.join(cls.dir, "app.log"), "w+")
        cls.app = subprocess.Popen([ARGS.app, "--headless", "--sila", "--sila-port", str(cls.port),
                                    "--sila-ca-cert", os.path.join(cls.dir, "ca.pem"), "--sila-out-cert", cls.cert],
                                   stdout=cls.log, stderr=subprocess.STDOUT, cwd=cls.dir)
        # Also when the set-up fails: a program left behind would keep CTest waiting.
        cls.addClassCleanup(cls.stop_program)
        assert sc.wait_until(lambda: "Started SiLA2 server on" in cls.output(), 60), cls.output()

    @classmethod
    def stop_program(cls):
        sc.stop(cls.app, 30)

    @classmethod
    def tearDownClass(cls):
        cls.stop_program()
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

    def server_name(self, client):
        def read(name):
            with open(os.path.join(self.dir, name), "rb") as f:
                return f.read()

        keys = {} if client is None else {"private_key": read(client + ".key"),
                                          "certificate_chain": read(client + ".pem")}
        credentials = grpc.ssl_channel_credentials(root_certificates=read("server.pem"), **keys)
        with grpc.secure_channel("127.0.0.1:%d" % self.port, credentials) as channel:
            stub = sc.stub_module("SiLAService").SiLAServiceStub(channel)
            return stub.Get_ServerName(self.svc.Get_ServerName_Parameters(), timeout=sc.bound(20)).ServerName.value

    def test_client_certificates(self):
        self.assertEqual(self.server_name("client"), "Oramix96App")
        for client in (None, "stranger"):
            with self.subTest(client=client or "no certificate"):
                with self.assertRaises(grpc.RpcError) as raised:
                    self.server_name(client)
                self.assertEqual(raised.exception.code(), grpc.StatusCode.UNAVAILABLE)

    def test_resumed_session(self):
        """A client that comes back offering its last session (TLS 1.2 session id or ticket, TLS 1.3
        ticket) is served again."""
        for version in (ssl.TLSVersion.TLSv1_2, ssl.TLSVersion.TLSv1_3):
            for tickets in (True, False):
                if version == ssl.TLSVersion.TLSv1_3 and not tickets:
                    continue
                with self.subTest(version=version.name, tickets=tickets):
                    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
                    context.load_verify_locations(os.path.join(self.dir, "server.pem"))
                    context.load_cert_chain(os.path.join(self.dir, "client.pem"), os.path.join(self.dir, "client.key"))
                    context.minimum_version = context.maximum_version = version
                    context.set_alpn_protocols(["h2"])
                    if not tickets:
                        context.options |= ssl.OP_NO_TICKET

                    def exchange(session=None):
                        with socket.create_connection(("127.0.0.1", self.port), timeout=sc.bound(10)) as raw:
                            with context.wrap_socket(raw, server_hostname="localhost", session=session) as tls:
                                # The server's SETTINGS: the connection is served.
                                tls.sendall(b"PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n" + b"\x00\x00\x00\x04" + bytes(5))
                                head = tls.recv(9)
                                return tls.session, tls.session_reused, head

                    session, _, head = exchange()
                    self.assertEqual(head[3:4], b"\x04")
                    _, reused, head = exchange(session)
                    self.assertEqual(head[3:4], b"\x04")
                    print("%s, tickets %s: resumed %s" % (version.name, tickets, reused))
        self.assertEqual(self.server_name("client"), "Oramix96App")

    def test_encrypted_key(self):
        """A server key under a pass phrase is refused at once, also from a terminal: the server never
        waits for someone to type."""
        folder = self.dir
        command = [ARGS.app, "--headless", "--sila", "--sila-port", str(free_port()),
                   "--sila-cert", os.path.join(folder, "locked.pem"), "--sila-key", os.path.join(folder, "locked.key")]
        try:
            pid, terminal = pty.fork()
        except OSError as error:
            self.fail("this test needs a pseudo-terminal, which this machine cannot open "
                      "(is devpts mounted on /dev/pts?): %s" % error)
        if pid == 0:
            os.chdir(folder)
            try:
                os.execv(command[0], command)
            finally:
                os._exit(127)
        output = b""
        try:
            deadline = time.monotonic() + sc.bound(60)
            while b"Failed to start SiLA2 server" not in output and time.monotonic() < deadline:
                ready, _, _ = select.select([terminal], [], [], 0.5)
                if ready:
                    try:
                        output += os.read(terminal, 65536)
                    except OSError:
                        break
        finally:
            os.kill(pid, signal.SIGTERM)
            if not sc.wait_until(lambda: os.waitpid(pid, os.WNOHANG) != (0, 0), 30):
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
            os.close(terminal)
        text = output.decode("utf-8", "replace")
        self.assertIn("Could not use the server's private key.", text)
        self.assertNotIn("pass phrase", text)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--proto-dir", required=True)
    ARGS, rest = parser.parse_known_args()
    if os.environ.get("QEL_PRIVATE_NETWORK") != "1":
        print("SKIP: runs only inside the private network namespace (QEL_PRIVATE_NETWORK=1).")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0], "-v"] + rest)
