#!/usr/bin/env bash
# Checks that every tracked C++ file is laid out as the repository's .clang-format says,
# with Debian's clang-format; changes nothing. Lists the files that differ and fails if any
# does. To lay them out: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-deps.sh clang-format
clang-format --version
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${#files[@]}" -eq 0 ]; then
    echo "no C++ files tracked" >&2
    exit 1
fi
status=0
clang-format --style=file --dry-run -Werror "${files[@]}" || status=$?
if [ "$status" -eq 0 ]; then
    echo "${#files[@]} files laid out as .clang-format says"
else
    echo "clang-format: some of the ${#files[@]} files differ from .clang-format (see above)" >&2
fi
exit "$status"
