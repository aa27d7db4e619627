#!/usr/bin/env python3
"""Carries VNC connections between the host's loopback and the private network
namespace the program runs in (Qt's VNC platform listens on every address of
that namespace, which has only loopback). The two halves meet at a Unix socket,
which both namespaces see in the file system.

  vnc-bridge.py outside <unix socket> <port>   listens on 127.0.0.1:<port>
  vnc-bridge.py inside  <unix socket> <port>   connects to 127.0.0.1:<port>
"""
import asyncio
import os
import sys


async def pipe(reader, writer):
    try:
        while data := await reader.read(65536):
            writer.write(data)
            await writer.drain()
    except (ConnectionError, asyncio.CancelledError):
        pass
    finally:
        writer.close()


async def join(client_reader, client_writer, connect):
    try:
        reader, writer = await connect()
    except OSError:
        client_writer.close()
        return
    await asyncio.gather(pipe(client_reader, writer), pipe(reader, client_writer))


async def main(mode, path, port):
    if mode == "outside":
        server = await asyncio.start_server(
            lambda r, w: join(r, w, lambda: asyncio.open_unix_connection(path)), "127.0.0.1", port)
    else:
        if os.path.exists(path):
            os.unlink(path)
        server = await asyncio.start_unix_server(
            lambda r, w: join(r, w, lambda: asyncio.open_connection("127.0.0.1", port)), path)
        os.chmod(path, 0o600)
    async with server:
        await server.serve_forever()


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in ("inside", "outside"):
        sys.exit(__doc__)
    try:
        asyncio.run(main(sys.argv[1], sys.argv[2], int(sys.argv[3])))
    except KeyboardInterrupt:
        pass
