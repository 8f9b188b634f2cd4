# What the planted-fault scripts share; sourced, not run.
#   copy_sources SOURCE_DIR COPY   copies the files git tracks, so the working tree is never
#                                  touched
#   plant FILE FROM TO             replaces the one place FROM stands in FILE with TO, and
#                                  fails where the text is not there just once

copy_sources() {
    mkdir -p "$2"
    git -C "$1" ls-files -z | (cd "$1" && xargs -0 cp --parents -t "$2")
}

plant() {
    FROM="$2" TO="$3" /usr/bin/python3 - "$1" <<'PY'
import os, sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
if text.count(os.environ["FROM"]) != 1:
    sys.exit(f"{path}: the text to replace is not there just once: {os.environ['FROM']}")
open(path, "w", encoding="utf-8").write(text.replace(os.environ["FROM"], os.environ["TO"]))
PY
}
