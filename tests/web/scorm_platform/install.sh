#!/usr/bin/env bash
# Installs the tests' learning platform (scorm-again, as package-lock.json pins it) into FOLDER
# with npm ci, its cache beside it, so that the source tree keeps no node_modules:
#   bash tests/web/scorm_platform/install.sh FOLDER
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$1"
cp "$here/package.json" "$here/package-lock.json" "$1/"
cd "$1"
npm_config_cache="$PWD/npm-cache" npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
