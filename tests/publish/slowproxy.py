#!/usr/bin/python3
"""A TCP relay on 127.0.0.1 that passes what the client sends at a bounded rate, so that a test can
stop the server behind it while an upload is under way."""
import argparse
import socket
import threading
import time

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--target", type=int, required=True)
parser.add_argument("--rate", type=int, default=64 * 1024, help="bytes per second, client to server")
args = parser.parse_args()


def pump(source, sink, rate):
    try:
        while True:
            data = source.recv(4096)
            if not data:
                break
            sink.sendall(data)
            if rate:
                time.sleep(len(data) / rate)
    except OSError:
        pass
    for s in (source, sink):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", args.port))
listener.listen(8)
while True:
    client, _ = listener.accept()
    try:
        server = socket.create_connection(("127.0.0.1", args.target))
    except OSError:
        client.close()
        continue
    threading.Thread(target=pump, args=(client, server, args.rate), daemon=True).start()
    threading.Thread(target=pump, args=(server, client, 0), daemon=True).start()
