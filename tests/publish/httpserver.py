#!/usr/bin/python3
"""Serves a folder on 127.0.0.1 as a shared host does: pages declared charset=utf-8 (or the charset
given), nothing cached."""
import argparse
import functools
import http.server

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--root", required=True)
parser.add_argument("--charset", default="utf-8")
args = parser.parse_args()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".html": "text/html; charset=" + args.charset,
        ".htm": "text/html; charset=" + args.charset,
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *_):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), functools.partial(Handler, directory=args.root))
server.serve_forever()
