#!/usr/bin/env python3
"""ws_watch.py <ws://host:port/path?query> <out file>: a WebSocket client with the standard
library only. Writes every text message it receives as one line to the out file, flushed at
once, until the server closes the connection or the process is stopped."""
import base64
import os
import socket
import struct
import sys
from urllib.parse import urlsplit


def read_exact(sock, n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


def main():
    url, out = urlsplit(sys.argv[1]), sys.argv[2]
    sock = socket.create_connection((url.hostname, url.port or 80), timeout=None)
    key = base64.b64encode(os.urandom(16)).decode()
    path = url.path + ("?" + url.query if url.query else "")
    sock.sendall((f"GET {path} HTTP/1.1\r\nHost: {url.hostname}:{url.port}\r\nUpgrade: websocket\r\n"
                  f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
    head = b""
    while b"\r\n\r\n" not in head:
        head += read_exact(sock, 1)
    status = head.split(b"\r\n", 1)[0]
    if b" 101 " not in status:
        sys.exit(f"ws_watch: no upgrade: {status.decode(errors='replace')}")
    with open(out, "a", encoding="utf-8") as log:
        message = b""
        while True:
            try:
                b0, b1 = read_exact(sock, 2)
            except EOFError:
                return
            opcode, length = b0 & 0x0F, b1 & 0x7F
            if length == 126:
                length = struct.unpack(">H", read_exact(sock, 2))[0]
            elif length == 127:
                length = struct.unpack(">Q", read_exact(sock, 8))[0]
            mask = read_exact(sock, 4) if b1 & 0x80 else None
            payload = read_exact(sock, length)
            if mask:
                payload = bytes(c ^ mask[i % 4] for i, c in enumerate(payload))
            if opcode == 0x8:
                return
            if opcode == 0x9:  # ping: answer with a masked pong
                m = os.urandom(4)
                sock.sendall(bytes([0x8A, 0x80 | len(payload)]) + m +
                             bytes(c ^ m[i % 4] for i, c in enumerate(payload)))
                continue
            if opcode in (0x1, 0x0):
                message += payload
                if b0 & 0x80:
                    log.write(message.decode("utf-8", errors="replace") + "\n")
                    log.flush()
                    message = b""


if __name__ == "__main__":
    main()
