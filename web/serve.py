#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 only, with the types and headers the web build needs.

    python3 web/serve.py FOLDER PORT
"""
import functools
import http.server
import sys


class GameFiles(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
    }

    def end_headers(self):
        # The service worker checks for a new build on every visit; the other files are
        # fetched afresh when the worker asks (it versions them itself).
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.log_date_time_string(), format % args))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: serve.py FOLDER PORT")
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(GameFiles, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        sys.exit("cannot serve on 127.0.0.1:%d: %s" % (port, error.strerror))
    with server:
        print("Tumble Cove is at http://127.0.0.1:%d/ (Ctrl-C stops)" % server.server_address[1], flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
