"""Mutual TLS: started with --sila-ca-cert, the program serves only clients that
show a certificate that CA signed. Certificates are made with openssl at test
time; the server itself uses its self-signed certificate."""

import argparse
import os
import shutil
import socket
import subprocess
import sys
import tempfile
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
        print("--- end of the program's output ---\n" + cls.output()[-4000:])
        shutil.rmtree(cls.dir, ignore_errors=True)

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


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--proto-dir", required=True)
    ARGS, rest = parser.parse_known_args()
    if os.environ.get("QEL_PRIVATE_NETWORK") != "1":
        print("SKIP: runs only inside the private network namespace (QEL_PRIVATE_NETWORK=1).")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0], "-v"] + rest)
