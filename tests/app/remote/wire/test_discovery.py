"""The SiLA server announces itself over mDNS: started headless with SiLA on
every interface with its self-signed certificate, the program is found as
<uuid>._sila._tcp.local. with its port and TXT entries, the certificate among
them (ca0=, ca1=, ...); a client that trusts nothing but that certificate
reaches the server by IP address, and the TXT server_name follows
SetServerName. Multicast must not leave the machine, so this runs only inside
the private network namespace of the test runner (exit code 77: skipped)."""

import argparse
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

UUID = "6f1c2a4e-0b7d-4c55-9e3a-2d8f41b0c9aa"
SERVICE = "_sila._tcp.local."


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--proto-dir", required=True)
    args = parser.parse_args()
    if os.environ.get("QEL_PRIVATE_NETWORK") != "1":
        print("SKIP: mDNS runs only inside the private network namespace (QEL_PRIVATE_NETWORK=1).")
        return 77
    # Loopback carries multicast here, and nothing else exists to carry it.
    subprocess.run(["ip", "link", "set", "lo", "multicast", "on"], check=True)
    subprocess.run(["ip", "route", "add", "224.0.0.0/4", "dev", "lo"], check=True)

    from zeroconf import IPVersion, ServiceBrowser, Zeroconf

    # cmake/run-test.sh sets the factor of every bound on a wait from the machine's load.
    factor = max(1.0, float(os.environ.get("QEL_TEST_TIME_FACTOR") or 1))
    port = free_port()
    folder = tempfile.mkdtemp(prefix="siladiscovery.")
    log = open(os.path.join(folder, "app.log"), "w+")
    import grpc
    import silaclient as sc

    sc.compile_protos(args.proto_dir, folder)
    written = os.path.join(folder, "server.pem")
    # Only loopback exists in this namespace, so every interface is loopback.
    app = subprocess.Popen([args.app, "--headless", "--sila", "--sila-ip", "0.0.0.0", "--sila-port", str(port),
                            "--sila-uuid", UUID, "--sila-out-cert", written], stdout=log, stderr=subprocess.STDOUT,
                           cwd=folder)
    zc = None
    try:
        zc = Zeroconf(interfaces=["127.0.0.1"], ip_version=IPVersion.V4Only)
        found = threading.Event()

        class Listener:
            def add_service(self, zc, type_, name):
                if name.lower() == (UUID + "." + SERVICE).lower():
                    found.set()

            def update_service(self, zc, type_, name):
                self.add_service(zc, type_, name)

            def remove_service(self, zc, type_, name):
                pass

        browser = ServiceBrowser(zc, SERVICE, Listener())
        if not found.wait(120 * factor):
            log.seek(0)
            print("the server was not discovered\n" + log.read())
            return 1
        info = zc.get_service_info(SERVICE, UUID + "." + SERVICE, timeout=int(120000 * factor))
        if info is None:
            print("no service information")
            return 1
        properties = {k.decode(): (v or b"").decode() for k, v in info.properties.items()}
        lines = []
        while "ca%d" % len(lines) in properties:
            lines.append(properties["ca%d" % len(lines)])
        authority = "\n".join(lines) + "\n"
        with open(written) as f:
            certificate = f.read()

        # Trusting only what discovery said, by the address discovery gave.
        name = None
        try:
            channel = grpc.secure_channel("%s:%d" % (info.parsed_addresses()[0], info.port),
                                          grpc.ssl_channel_credentials(root_certificates=authority.encode()))
            service = sc.stub_module("SiLAService").SiLAServiceStub(channel)
            svc = sc.pb("SiLAService")
            name = service.Get_ServerName(svc.Get_ServerName_Parameters(), timeout=sc.bound(30)).ServerName.value
            service.SetServerName(svc.SetServerName_Parameters(ServerName=sc.pb("SiLAFramework").String(
                value="Bench 5")), timeout=sc.bound(30))
            channel.close()
        except grpc.RpcError as error:
            print("a client trusting the TXT certificate failed: %s" % error)

        def published_name():
            update = zc.get_service_info(SERVICE, UUID + "." + SERVICE, timeout=3000)
            return None if update is None else update.properties.get(b"server_name")

        def renamed():
            return published_name() == b"Bench 5"

        # 255 two-byte characters do not fit an entry of 255 bytes; the cut must fall between characters.
        long_name = "\u00fc" * 255
        long_published = None
        was_renamed = name is not None and sc.wait_until(renamed, 30, interval=0.5)
        if was_renamed:
            try:
                channel = grpc.secure_channel("%s:%d" % (info.parsed_addresses()[0], info.port),
                                              grpc.ssl_channel_credentials(root_certificates=authority.encode()))
                service = sc.stub_module("SiLAService").SiLAServiceStub(channel)
                service.SetServerName(svc.SetServerName_Parameters(ServerName=sc.pb("SiLAFramework").String(
                    value=long_name)), timeout=sc.bound(30))
                channel.close()
                long_published = sc.wait_until(lambda: (published_name() or b"").startswith(b"\xc3"), 30,
                                               interval=0.5) and published_name()
            except grpc.RpcError as error:
                print("renaming to a long name failed: %s" % error)

        def cut_between_characters(value):
            try:
                text = value.decode("utf-8")
            except (AttributeError, UnicodeDecodeError):
                return False
            return long_name.startswith(text) and len("server_name=".encode() + value) >= 254

        checks = [
            (authority.startswith("-----BEGIN CERTIFICATE-----\n") and len(lines) > 3,
             "TXT ca entries %s" % lines),
            (authority == certificate, "TXT certificate\n%s\ndiffers from the written one\n%s" % (authority,
                                                                                              certificate)),
            (name == "Oramix96App", "server name over TLS: %s" % name),
            (was_renamed, "TXT server_name after SetServerName"),
            (cut_between_characters(long_published), "TXT server_name of a long name: %r" % long_published),
            (info.port == port, "port %s, expected %s" % (info.port, port)),
            ("127.0.0.1" in info.parsed_addresses(), "addresses %s" % info.parsed_addresses()),
            (properties.get("server_name") == "Oramix96App", "TXT %s" % properties),
            (properties.get("version") == "2025.4.0", "TXT %s" % properties),
            (properties.get("description") == "The Oramix 96 App interface for automation.", "TXT %s" % properties),
        ]
        failed = [text for ok, text in checks if not ok]
        browser.cancel()
        if failed:
            print("\n".join(failed))
            return 1
        print("discovered %s at 127.0.0.1:%d" % (info.name, info.port))
        return 0
    finally:
        # Also when the browser could not start: the program must not outlive the test.
        if zc is not None:
            zc.close()
        app.terminate()
        app.wait(120 * factor)
        log.close()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
