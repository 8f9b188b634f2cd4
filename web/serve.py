"""Serves the web page's folder on the loopback address, on port 8080 or, when that one is
taken, on a free port (0: a free port at once), and prints the address to open.

    /usr/bin/python3 web/serve.py FOLDER [PORT] [--bind ADDRESS]

It speaks HTTP/1.1 with keep-alive, so that the page's files come over a few connections,
each file with its type and its validators (ETag, Last-Modified). A file whose name carries
the hash of its content (a part of eight or more hexadecimal digits, "lamps.3fa9c0d1.png")
never changes under that name and may be kept for a year; any other file, the service worker
among them, is asked for again each time and answered "not modified" when unchanged. Every
answer carries the Content-Security-Policy that the folder's index.html states, and nosniff.
Folders are not listed. Text, the layout and the modules go gzipped to a browser that takes
gzip, as a web host sends them; each file is compressed once and kept so while it stays the
same.
"""
import argparse
import email.utils
import gzip
import hashlib
import http.server
import io
import os
import posixpath
import re
import threading
import urllib.parse
from functools import partial

# The folder's page states its policy in its head, where the build lets in the inline style
# it writes by that style's hash; the header carries the same, and what a page's head cannot
# say: that no other site may frame it. A folder without that page gets the strictest.
POLICY_IN_PAGE = re.compile(
    r"""<meta\s+http-equiv=["']Content-Security-Policy["']\s+content=(["'])(.*?)\1""", re.I | re.S)
STRICTEST = "default-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'"
NOT_FRAMED = "frame-ancestors 'none'"
HASHED = re.compile(r"(?:^|[.\-_])[0-9a-f]{8,}[.\-_]")
FOR_A_YEAR = "public, max-age=31536000, immutable"
ASK_AGAIN = "no-cache"
TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".mjs": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
         ".json": "application/json", ".webmanifest": "application/manifest+json",
         ".wasm": "application/wasm", ".woff2": "font/woff2", ".png": "image/png",
         ".svg": "image/svg+xml", ".pdf": "application/pdf",
         ".txt": "text/plain; charset=utf-8"}
# What gains by gzip; pictures, faces and the chart are compressed already.
COMPRESSED = {".html", ".js", ".mjs", ".css", ".json", ".webmanifest", ".wasm", ".svg", ".txt"}


def takes_gzip(accepted):
    for coding in accepted.split(","):
        name, _, parameters = coding.strip().partition(";")
        if name.strip().lower() == "gzip":
            return parameters.replace(" ", "").lower() not in ("q=0", "q=0.0", "q=0.00", "q=0.000")
    return False


class CompressedFiles:
    """Each file's gzipped bytes, made the first time it is asked for and made again when it
    changes."""

    def __init__(self):
        self.kept = {}

    def of(self, path, stat):
        key = (stat.st_mtime_ns, stat.st_size)
        found = self.kept.get(path)
        if found is None or found[0] != key:
            with open(path, "rb") as file:
                found = (key, gzip.compress(file.read(), compresslevel=9, mtime=0))
            self.kept[path] = found
        return found[1]


def cache_control(name):
    return FOR_A_YEAR if HASHED.search(name) else ASK_AGAIN


class PagePolicy:
    """The policy a page (a folder's index.html) states, read anew when the page changes."""

    def __init__(self, page):
        self.page = page
        self.lock = threading.Lock()
        self.read_for = None
        self.policy = None

    def __call__(self):
        try:
            stat = os.stat(self.page)
            key = (stat.st_mtime_ns, stat.st_size)
        except OSError:
            key = None
        with self.lock:
            if key != self.read_for or self.policy is None:
                self.policy = f"{self.stated() or STRICTEST}; {NOT_FRAMED}"
                self.read_for = key
            return self.policy

    def stated(self):
        try:
            with open(self.page, encoding="utf-8") as file:
                found = POLICY_IN_PAGE.search(file.read())
        except (OSError, UnicodeDecodeError):
            return None
        if not found:
            return None
        # An attribute may run over lines; a header may not.
        return " ".join(found[2].split()).rstrip(";")


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def log_message(self, format, *args):
        pass

    def file_asked(self):
        """The file the request names, a folder's index.html for a folder, or None."""
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        return path if os.path.isfile(path) else None

    def send_head(self):
        self.etag = None
        self.vary = False
        path = self.file_asked()
        if path is None:
            return super().send_head()
        compressible = os.path.splitext(path)[1] in COMPRESSED
        self.vary = compressible
        gzipped = compressible and takes_gzip(self.headers.get("Accept-Encoding", ""))
        with open(path, "rb") as file:
            digest = hashlib.sha256(file.read()).hexdigest()[:32]
        # The gzipped answer is another representation, with a validator of its own.
        self.etag = f'"{digest}-gzip"' if gzipped else f'"{digest}"'
        stat = os.stat(path)
        if self.unchanged(stat):
            self.send_response(http.server.HTTPStatus.NOT_MODIFIED)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        if not gzipped:
            return super().send_head()
        body = self.server.compressed.of(path, stat)
        self.send_response(http.server.HTTPStatus.OK)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.end_headers()
        return io.BytesIO(body)

    def unchanged(self, stat):
        """Whether the browser's copy is this file as it is now, by its tag or its date."""
        if "If-None-Match" in self.headers:
            asked = [tag.strip() for tag in self.headers["If-None-Match"].split(",")]
            return self.etag in asked or "*" in asked
        try:
            since = email.utils.parsedate_to_datetime(self.headers.get("If-Modified-Since", ""))
        except (TypeError, ValueError):
            return False
        return since is not None and int(stat.st_mtime) <= since.timestamp()

    def send_error(self, code, message=None, explain=None):
        self.etag = None
        self.vary = False
        if code != http.server.HTTPStatus.NOT_FOUND:
            super().send_error(code, message, explain)
            return
        # A missing file leaves the connection open for the next request.
        body = b"Not found\n"
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def list_directory(self, path):
        self.send_error(http.server.HTTPStatus.NOT_FOUND, "No listing")
        return None

    def end_headers(self):
        name = posixpath.basename(urllib.parse.urlsplit(self.path).path) or "index.html"
        self.send_header("Cache-Control", cache_control(name))
        if getattr(self, "etag", None):
            self.send_header("ETag", self.etag)
        if getattr(self, "vary", False):
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Security-Policy", self.server.policy())
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()


def site_server(folder, address, handler, policy_of=None):
    """A server of the folder at address, its requests answered by handler (a SiteHandler),
    with the policy that the folder's index.html states, or the page policy_of."""
    server = http.server.ThreadingHTTPServer(address, handler)
    server.compressed = CompressedFiles()
    server.policy = PagePolicy(policy_of or os.path.join(folder, "index.html"))
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folder")
    parser.add_argument("port", nargs="?", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1",
                        help="the address to listen on (127.0.0.1: this computer alone)")
    arguments = parser.parse_args()
    handler = partial(SiteHandler, directory=arguments.folder)
    try:
        server = site_server(arguments.folder, (arguments.bind, arguments.port), handler)
    except OSError:
        server = site_server(arguments.folder, (arguments.bind, 0), handler)
    host, port = server.server_address[:2]
    print(f"Lumitrak: http://{host}:{port}/  (Ctrl+C ends)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
