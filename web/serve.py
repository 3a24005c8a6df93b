#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 only, with the types and headers the web build needs.

    python3 web/serve.py FOLDER PORT

A file with a compressed copy beside it (FILE.br, FILE.gz, written at build time) is sent
as that copy to a browser that accepts its encoding, brotli first. Addresses with `?v=`
(the program and the packages, whose address changes with their bytes) may be kept by the
browser for a year; everything else is checked again on every use.
"""
import functools
import http.server
import os
import sys
import urllib.parse

ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


class GameFiles(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".pack": "application/octet-stream",
        ".json": "application/json",
        ".js": "text/javascript",
    }

    def accepted_encodings(self):
        accepted = set()
        for part in self.headers.get("Accept-Encoding", "").split(","):
            name, _, quality = part.strip().partition(";")
            if name and quality.strip() not in ("q=0", "q=0.0"):
                accepted.add(name.strip().lower())
        return accepted

    def send_head(self):
        self.encoding = None
        path = self.translate_path(self.path)
        if os.path.isfile(path):
            accepted = self.accepted_encodings()
            for encoding, suffix in ENCODINGS:
                if encoding in accepted and os.path.isfile(path + suffix):
                    self.encoding = encoding
                    self.compressed_path = path + suffix
                    break
        if self.encoding is None:
            return super().send_head()
        return self.send_compressed()

    def send_compressed(self):
        compressed = open(self.compressed_path, "rb")
        size = os.fstat(compressed.fileno()).st_size
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(self.translate_path(self.path)))
        self.send_header("Content-Encoding", self.encoding)
        self.send_header("Content-Length", str(size))
        self.end_headers()
        return compressed

    def end_headers(self):
        query = urllib.parse.urlsplit(self.path).query
        versioned = "v" in urllib.parse.parse_qs(query)
        # The page's own files (and the service worker) are checked on every visit, so a new
        # build is seen at once; a versioned address never changes its bytes.
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if versioned else "no-cache")
        self.send_header("Vary", "Accept-Encoding")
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
