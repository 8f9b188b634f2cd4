"""The page's server, web/serve.py, as a browser meets it: HTTP/1.1 with keep-alive, each file
with its type, how long it may be kept by its name (a year for a name carrying its content's
hash, asked again each time for any other, the service worker among them) and its
validators, the page's policy and nosniff on every answer, no folder listed, and listening on
the loopback address alone."""

import email.utils
import gzip
import http.client
import re
import socket
import subprocess
import sys
import urllib.parse

import pytest

import harness as h
import worker as w

FOR_A_YEAR = "public, max-age=31536000, immutable"
# Files planted in the copy: names that carry a hash and names that only look a little so.
HASHED = ["pictures/lamps.3fa9c0d1e2.png", "fonts/face-0123456789abcdef.woff2",
          "a1b2c3d4e5f60718_shapes.png"]
PLAIN = ["pictures/lamps.png", "fonts/face-Regular.woff2", "icons/lumitrak-512.png",
         "decade.png"]
TYPES = {".html": "text/html", ".js": "text/javascript", ".mjs": "text/javascript",
         ".css": "text/css", ".json": "application/json",
         ".webmanifest": "application/manifest+json", ".wasm": "application/wasm",
         ".woff2": "font/woff2", ".png": "image/png", ".pdf": "application/pdf",
         ".txt": "text/plain"}


@pytest.fixture(scope="module")
def folder(site, output):
    copy = w.copy_site(site, output / "served")
    for name in HASHED + PLAIN:
        (copy / name).parent.mkdir(parents=True, exist_ok=True)
        (copy / name).write_bytes(b"\x89PNG planted")
    return copy


@pytest.fixture(scope="module")
def address(folder):
    with h.served(folder) as url:
        parts = urllib.parse.urlsplit(url)
        yield parts.hostname, parts.port


def ask(address, path, method="GET", headers=None, connection=None):
    own = connection is None
    connection = connection or http.client.HTTPConnection(*address, timeout=h.PATIENCE)
    try:
        connection.request(method, "/" + urllib.parse.quote(path), headers=headers or {})
        answer = connection.getresponse()
        return answer, answer.read()
    finally:
        if own:
            connection.close()


def site_files(folder):
    return sorted(p.relative_to(folder).as_posix() for p in folder.rglob("*") if p.is_file())


def test_every_file_has_its_type(folder, address):
    wrong = {}
    for name in site_files(folder):
        answer, body = ask(address, name)
        kind = answer.headers["Content-Type"].split(";")[0]
        expected = TYPES.get("." + name.rsplit(".", 1)[-1])
        if answer.status != 200 or kind != expected or body != (folder / name).read_bytes():
            wrong[name] = (answer.status, kind, expected)
    assert wrong == {}
    # Every kind of file is among them.
    assert {"." + name.rsplit(".", 1)[-1] for name in site_files(folder)} >= set(TYPES)


@pytest.mark.parametrize("name, kept", [(n, FOR_A_YEAR) for n in HASHED] +
                         [(n, "no-cache") for n in PLAIN + ["", "index.html", "sw.js",
                                                            "signal.wasm", "layout.json"]])
def test_how_long_a_file_may_be_kept_goes_by_its_name(address, name, kept):
    answer, _ = ask(address, name)
    assert (answer.status, answer.headers["Cache-Control"]) == (200, kept)


@pytest.mark.parametrize("name", ["", "sw.js", "signal.wasm", "fonts/faces.css"])
def test_an_unchanged_file_is_not_sent_again(folder, address, name):
    answer, body = ask(address, name)
    tag, modified = answer.headers["ETag"], answer.headers["Last-Modified"]
    assert tag and email.utils.parsedate_to_datetime(modified)
    for asked in [{"If-None-Match": tag}, {"If-Modified-Since": modified}]:
        again, rest = ask(address, name, headers=asked)
        assert (again.status, rest, again.headers["ETag"]) == (304, b"", tag), asked
    other, rest = ask(address, name, headers={"If-None-Match": '"another"'})
    assert (other.status, rest) == (200, body)


@pytest.mark.parametrize("name, gzipped", [("", True), ("signal.wasm", True),
                                           ("layout.json", True), ("fonts/faces.css", True),
                                           ("manifest.webmanifest", True),
                                           ("icons/lumitrak-512.png", False)])
def test_text_and_modules_go_gzipped_to_a_browser_that_takes_it(folder, address, name, gzipped):
    plain, body = ask(address, name)
    packed, sent = ask(address, name, headers={"Accept-Encoding": "br, gzip, deflate"})
    assert plain.headers.get("Content-Encoding") is None
    if gzipped:
        assert packed.headers["Content-Encoding"] == "gzip"
        assert gzip.decompress(sent) == body and len(sent) < len(body)
        assert int(packed.headers["Content-Length"]) == len(sent)
        assert packed.headers["Vary"] == "Accept-Encoding"
        assert packed.headers["ETag"] != plain.headers["ETag"]
        again, rest = ask(address, name, headers={"Accept-Encoding": "gzip",
                                                  "If-None-Match": packed.headers["ETag"]})
        assert (again.status, rest) == (304, b"")
        refused, same = ask(address, name, headers={"Accept-Encoding": "gzip;q=0"})
        assert refused.headers.get("Content-Encoding") is None and same == body
    else:
        assert packed.headers.get("Content-Encoding") is None and sent == body


def test_a_changed_file_has_a_new_tag(folder, address):
    name = "pictures/lamps.png"
    tag = ask(address, name)[0].headers["ETag"]
    (folder / name).write_bytes(b"\x89PNG changed")
    answer, body = ask(address, name, headers={"If-None-Match": tag})
    assert (answer.status, body) == (200, b"\x89PNG changed")
    assert answer.headers["ETag"] != tag


def test_every_answer_carries_the_policy_and_nosniff(address):
    policies = set()
    for path, headers, status in [("index.html", {}, 200), ("missing.js", {}, 404),
                                  ("fonts/", {}, 404), ("sw.js", {"If-None-Match": "*"}, 304)]:
        answer, _ = ask(address, path, headers=headers)
        assert answer.status == status, path
        assert answer.headers["X-Content-Type-Options"] == "nosniff", path
        policies.add(answer.headers["Content-Security-Policy"])
    [policy] = policies
    assert "frame-ancestors 'none'" in policy and "script-src 'self' 'wasm-unsafe-eval'" in policy


def test_the_policy_is_the_one_the_page_states_as_it_now_stands(output):
    folder = output / "stated_policy"
    folder.mkdir(parents=True, exist_ok=True)
    page = folder / "index.html"

    def states(policy):
        meta = f'<meta http-equiv="Content-Security-Policy" content="{policy}">' if policy else ""
        page.write_text(f"<!doctype html><head>{meta}</head><p>Lumitrak</p>\n", encoding="utf-8")

    states("default-src 'self'; style-src 'self' 'sha256-AAAA'")
    with h.served(folder) as url:
        parts = urllib.parse.urlsplit(url)
        address = parts.hostname, parts.port
        for policy, sent in [
                ("default-src 'self'; style-src 'self' 'sha256-AAAA'",
                 "default-src 'self'; style-src 'self' 'sha256-AAAA'; frame-ancestors 'none'"),
                ("default-src 'self';\r\n  img-src 'self' data:;",
                 "default-src 'self'; img-src 'self' data:; frame-ancestors 'none'"),
                (None, "default-src 'self'; object-src 'none'; base-uri 'none'; "
                       "form-action 'none'; frame-ancestors 'none'")]:
            states(policy)
            for path in ["", "missing.js"]:
                answer, _ = ask(address, path)
                assert answer.headers["Content-Security-Policy"] == sent, (policy, path)


def test_one_connection_carries_many_answers(folder, address):
    connection = http.client.HTTPConnection(*address, timeout=h.PATIENCE)
    try:
        connection.connect()
        first = connection.sock
        for name, method, status in [("index.html", "GET", 200), ("signal.wasm", "HEAD", 200),
                                     ("missing.png", "GET", 404), ("layout.json", "GET", 200),
                                     ("fonts/", "GET", 404), ("page.css", "GET", 200)]:
            answer, body = ask(address, name, method, connection=connection)
            assert (answer.status, answer.version, answer.will_close) == (status, 11, False), name
            length = int(answer.headers["Content-Length"])
            if method == "GET":
                assert len(body) == length, name
            elif status == 200:
                assert (body, length) == (b"", (folder / name).stat().st_size), name
            assert connection.sock is first, f"{name}: the connection was closed"
    finally:
        connection.close()


def other_loopback(port):
    """Whether anything answers on 127.0.0.2, which a server on every address would."""
    with socket.socket() as probe:
        probe.settimeout(2)
        return probe.connect_ex(("127.0.0.2", port)) == 0


def test_it_listens_on_the_loopback_address_alone(folder, address):
    host, port = address
    assert host == "127.0.0.1"
    assert not other_loopback(port)
    # On every address when asked to, which the probe above would see.
    wide = subprocess.Popen([sys.executable, str(h.SERVER), str(folder), "0", "--bind", "0.0.0.0"],
                            stdout=subprocess.PIPE, text=True)
    try:
        line = wide.stdout.readline()
        wide_port = int(re.search(r"http://0\.0\.0\.0:(\d+)/", line).group(1))
        assert other_loopback(wide_port), line
    finally:
        wide.terminate()
        wide.wait(5)
        wide.stdout.close()


def test_a_port_taken_gives_another(folder, address):
    taken = subprocess.Popen([sys.executable, str(h.SERVER), str(folder), str(address[1])],
                             stdout=subprocess.PIPE, text=True)
    try:
        line = taken.stdout.readline()
        assert line.startswith("Lumitrak: http://127.0.0.1:") and f":{address[1]}/" not in line
    finally:
        taken.terminate()
        taken.wait(5)
        taken.stdout.close()
