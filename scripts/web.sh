#!/usr/bin/env bash
# Builds the web page (scripts/build-web.sh, into build/web/site/) and serves it on
# http://127.0.0.1:8080/, or on a free port when that one is taken; prints the address, and
# serves until Ctrl+C.
#   bash scripts/web.sh [PORT]        (0: a free port at once)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
port="${1:-8080}"
bash scripts/build-web.sh "$root/build/web/site"
exec /usr/bin/python3 web/serve.py "$root/build/web/site" "$port"
