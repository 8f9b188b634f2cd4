"""The command that builds the web page and serves it, as a newcomer runs it, on a free port:
`bash scripts/web.sh 0` builds the site into build/web/site/ and the page as one file beside
it, and serves the site on the loopback address, printing the address to open. The page, its
service worker and the simulator's module must come from that address, the page with the
server's policy, and the server must end cleanly when asked to, as by Ctrl+C.

    web_script.py SOURCE_DIR
"""
import os
import re
import signal
import subprocess
import sys
import time
import urllib.error
import urllib.request

ADDRESS = re.compile(r"^Lumitrak: (http://127\.0\.0\.1:[0-9]+/) ")
TITLE = "<title>Simulátor rychlostní návěstní soustavy</title>"


def fetch(address):
    """The status, headers and body of one GET, an error's as well."""
    try:
        with urllib.request.urlopen(address, timeout=30) as answer:
            return answer.status, answer.headers, answer.read()
    except urllib.error.HTTPError as error:
        return error.code, error.headers, error.read()


def main():
    source_dir = sys.argv[1]
    started = time.time()
    # The script ends in exec: once the site is built, this process is the server.
    # Ctrl+C as at a terminal, even where this test was started with it ignored.
    server = subprocess.Popen(["bash", "scripts/web.sh", "0"], cwd=source_dir,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True,
                              preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    problems = []
    address = None
    try:
        # Waits while the script builds; its output is passed on until the address comes.
        for line in server.stdout:
            sys.stdout.write(line)
            found = ADDRESS.match(line)
            if found:
                address = found.group(1)
                break
        if address is None:
            print("FAIL: scripts/web.sh ended with status %s and printed no address"
                  % server.wait())
            return 1

        status, headers, page = fetch(address)
        if status != 200 or TITLE not in page.decode("utf-8", "replace"):
            problems.append("the page at %s is not the simulator's (status %s)"
                            % (address, status))
        policy = headers.get("Content-Security-Policy", "")
        if "frame-ancestors 'none'" not in policy:
            problems.append("the page came without the server's policy: %r" % policy)
        status, _, worker = fetch(address + "sw.js")
        if status != 200 or not worker:
            problems.append("no service worker at %ssw.js (status %s)" % (address, status))
        # The built site, not the page's sources: the simulator's module is there.
        status, _, module = fetch(address + "signal.wasm")
        if status != 200 or not module.startswith(b"\0asm"):
            problems.append("no WebAssembly module at %ssignal.wasm (status %s)"
                            % (address, status))
        single_file = os.path.join(source_dir, "build", "web", "lumitrak.html")
        if not os.path.isfile(single_file) or os.path.getmtime(single_file) < started - 1:
            problems.append("the page as one file was not written to %s" % single_file)
    finally:
        server.send_signal(signal.SIGINT)
        try:
            status = server.wait(timeout=60)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()
            status = None
    if status != 0:
        problems.append("the server did not end cleanly when asked to (status %s)" % status)
    for problem in problems:
        print("FAIL: " + problem)
    if not problems:
        print("served at %s, ended when asked to: ok" % address)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
