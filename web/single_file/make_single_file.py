"""Makes lumitrak.html, the web page as one file that opens from the disk (file://, an e-mail
attachment, a file on a learning platform) with no server, from the finished site folder:

    /usr/bin/python3 web/single_file/make_single_file.py SITE_DIR OUTPUT_HTML [--esbuild PATH]
        [--page PAGE]

It takes the site's index.html (or PAGE, its files taken from the site) and carries in it
whatever the page links or names:
- every stylesheet, as a <style>, with the files its rules name (faces, pictures) as data: URLs;
  of the pictures drawn for several densities (image-set()), those for one and two device
  pixels per pixel, a denser screen scaling the second;
- the page's module with every module it imports, bundled and minified by esbuild (a page from
  file:// can import no file beside it), gzipped in a block that start.js inflates and runs;
  a module that imports nothing, minified, inline where the page names it;
- classic scripts as they are, inline;
- the files the page reads through files.js (its `export const FILES = [...]`, minified or not),
  each gzipped in a block that files.js inflates when the page first asks for it; pictures
  that a JSON file names by their file names become data: URLs in it;
- the licences of the site (the faces'), word for word, in a comment at its end.
What only a served site has is left out: preloads, the manifest and icons for installing, the
site's Content-Security-Policy. In its place the file has a policy of its own that lets in its
inline scripts and styles by their hashes, and WebAssembly, and nothing else. It prints what
each part weighs.
"""
import argparse
import base64
import gzip
import hashlib
import json
import mimetypes
import re
import subprocess
import sys
from pathlib import Path
from urllib.parse import unquote

HERE = Path(__file__).resolve().parent
TAG = re.compile(r"<(script)\b([^>]*)>(.*?)</script\s*>|<(link|meta|img|source)\b([^>]*)>",
                 re.S | re.I)
ATTRIBUTE = re.compile(r"""([^\s=/>]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))?""")
SEAM = re.compile(r"^export const FILES ?= ?(\[[^\]]*\]);", re.M)
IMPORTS = re.compile(r"^\s*import\b|\bimport\s*\(", re.M)
# What a served site alone has any use for: the file has nothing to fetch ahead and is no
# site to install.
SERVED_ONLY = {"modulepreload", "preload", "prefetch", "manifest", "apple-touch-icon"}
PICTURE = (".png", ".svg", ".webp", ".jpg", ".jpeg", ".gif", ".avif")
LICENCE = re.compile(r"licen[cs]e", re.I)
# The files a stylesheet's rules may name, inlined by esbuild.
DATA_URL_EXTENSIONS = (".woff2", ".woff", ".ttf", ".otf") + PICTURE
# Script types a browser runs; any other script element is data.
RUN = {"", "module", "text/javascript", "application/javascript"}
# The densest pictures carried: the 3x ones would take the file past its weight.
DENSEST_CARRIED = 2
CANDIDATE = re.compile(r",\s*url\([^)]*\)\s*([\d.]+)x")
MIME = {".woff2": "font/woff2", ".svg": "image/svg+xml", ".webp": "image/webp",
        ".avif": "image/avif", ".ico": "image/x-icon"}


BUNDLE_RAW = "scripts, bundled (before gzip)"
# Modules of the site that the page as one file never loads, left out of its bundle: the
# teacher's panel that makes the exam's SCORM package (the file hides its button: from the disk
# it could not fetch the package's parts) and its zip library.
LEFT_OUT = ["teacher_panel.js", "jszip.mjs"]


class Failure(Exception):
    pass


def attributes(text):
    return {match[1].lower(): next((v for v in match.groups()[1:] if v is not None), "")
            for match in ATTRIBUTE.finditer(text)}


def local(address):
    return not re.match(r"^([a-z][a-z0-9+.-]*:|//|#)", address, re.I)


def data_url(path):
    mime = MIME.get(path.suffix.lower()) or mimetypes.guess_type(path.name)[0]
    if mime is None:
        raise Failure(f"{path}: no type to carry it as a data: URL")
    return f"data:{mime};base64,{base64.b64encode(path.read_bytes()).decode('ascii')}"


def gzipped_base64(data):
    # No time stamp: the same site makes the same file.
    return base64.b64encode(gzip.compress(data, compresslevel=9, mtime=0)).decode("ascii")


def sha256(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return f"'sha256-{base64.b64encode(digest).decode('ascii')}'"


class SingleFile:
    def __init__(self, site, esbuild, page=None):
        self.site = site
        self.page = page or site / "index.html"
        self.esbuild = esbuild
        self.scripts = []  # the inline scripts' texts, for their hashes
        self.styles = []
        self.weights = {}  # part -> bytes in the file
        self.entry = None  # the page's module

    def weigh(self, part, text):
        self.weights[part] = self.weights.get(part, 0) + len(text.encode("utf-8"))

    def file(self, address):
        path = (self.site / unquote(address.split("#")[0].split("?")[0])).resolve()
        if self.site.resolve() not in path.parents or not path.is_file():
            raise Failure(f"{address}: no such file in the site")
        return path

    def run_esbuild(self, path, *options):
        done = subprocess.run([self.esbuild, str(path), "--bundle", "--minify", "--charset=utf8",
                               "--legal-comments=none", "--log-level=warning", *options],
                              capture_output=True, text=True)
        if done.returncode != 0 or done.stderr.strip():
            raise Failure(f"esbuild on {path.name}: {done.stderr.strip()}")
        return done.stdout.strip()

    def script(self, text, part, attributes_text=""):
        if re.search(r"</script|<!--", text, re.I):
            raise Failure(f"{part} cannot be carried inline: it holds </script or <!--")
        self.scripts.append(text)
        self.weigh(part, text)
        return f"<script{attributes_text}>{text}</script>"

    def style(self, path):
        css = self.run_esbuild(path, *[f"--loader:{e}=dataurl" for e in DATA_URL_EXTENSIONS])
        css = CANDIDATE.sub(lambda found: "" if float(found[1]) > DENSEST_CARRIED else found[0], css)
        if re.search(r"</style", css, re.I):
            raise Failure(f"{path.name} cannot be carried inline: it holds </style")
        self.styles.append(css)
        self.weigh("styles with faces and pictures", css)
        return f"<style>{css}</style>"

    def block(self, data, part, name_attribute):
        text = gzipped_base64(data)
        self.weigh(part, text)
        return f'<script type="application/gzip" {name_attribute}>{text}</script>'

    def module(self, path):
        # A module that imports nothing runs inline as it is, where the page names it: the one
        # that keeps early input so comes before the bundle of the others.
        if not IMPORTS.search(path.read_text(encoding="utf-8")):
            return self.script(self.run_esbuild(path, "--format=esm"), path.name, ' type="module"')
        if self.entry is not None:
            raise Failure("the page names more than one module; lumitrak.html starts one")
        self.entry = path
        bundle = self.run_esbuild(path, "--format=esm", *[f"--external:./{name}" for name in LEFT_OUT])
        self.weights[BUNDLE_RAW] = len(bundle.encode("utf-8"))
        start = self.run_esbuild(HERE / "start.js", "--format=esm")
        self.scripts.append(bundle)  # run by start.js as an inline module
        return (self.block(bundle.encode("utf-8"), "scripts, bundled and gzipped", "data-script")
                + "\n" + self.script(start, "start", ' type="module"'))

    def tag(self, match):
        if match[1]:
            return self.script_tag(match[2], attributes(match[2]), match[3])
        name, attrs = match[4].lower(), attributes(match[5])
        if name == "meta":
            if attrs.get("http-equiv", "").lower() == "content-security-policy":
                return ""  # the file's own takes its place
            return match[0]
        if name == "link":
            rel = set(attrs.get("rel", "").lower().split())
            if rel & SERVED_ONLY:
                return ""
            if "stylesheet" in rel:
                return self.style(self.file(attrs["href"]))
        return self.with_data_urls(match[0], attrs)

    def script_tag(self, attrs_text, attrs, content):
        kind = attrs.get("type", "").lower()
        if kind not in RUN:
            return f"<script{attrs_text}>{content}</script>"
        if "src" not in attrs:
            return self.script(content, "markup's scripts", attrs_text)
        path = self.file(attrs["src"])
        if kind == "module":
            return self.module(path)
        kept = re.sub(r"""\s+src\s*=\s*("[^"]*"|'[^']*'|[^\s>]+)""", "", attrs_text)
        return self.script(path.read_text(encoding="utf-8").strip(), path.name, kept)

    def with_data_urls(self, tag, attrs):
        """The tag with the local files it names as data: URLs."""
        for key in ("href", "src", "srcset"):
            value = attrs.get(key, "")
            if not value:
                continue
            sources = []
            for source in value.split(",") if key == "srcset" else [value]:
                address, *size = source.split()
                sources.append(" ".join([data_url(self.file(address)) if local(address)
                                         else address, *size]))
            quoted = f'{key}="{value}"'
            if quoted not in tag:
                raise Failure(f"{tag}: write the attribute {key} in double quotes")
            tag = tag.replace(quoted, f'{key}="{", ".join(sources)}"', 1)
        return tag

    def carried_files(self):
        """The blocks of the files the page reads through its seam."""
        seams = [found for path in sorted(self.site.glob("*.js"))
                 for found in SEAM.findall(path.read_text(encoding="utf-8"))]
        if len(seams) != 1:
            raise Failure(f"the site has {len(seams)} lines `export const FILES = [...]`, not one")
        blocks = []
        for name in json.loads(seams[0]):
            path = self.file(name)
            data = path.read_bytes()
            if path.suffix == ".json":
                data = json.dumps(self.pictures_inline(json.loads(data)), ensure_ascii=False,
                                  separators=(",", ":")).encode("utf-8")
            blocks.append(self.block(data, name, f'data-file="{name}"'))
        return blocks

    def pictures_inline(self, value):
        """VALUE with every string that names a picture of the site as its data: URL."""
        if isinstance(value, dict):
            return {key: self.pictures_inline(item) for key, item in value.items()}
        if isinstance(value, list):
            return [self.pictures_inline(item) for item in value]
        if isinstance(value, str) and value.lower().endswith(PICTURE) and local(value):
            return data_url(self.file(value))
        return value

    def licences(self):
        texts = []
        for path in sorted(self.site.rglob("*")):
            if path.is_file() and LICENCE.search(path.name) and path.suffix in ("", ".txt"):
                text = path.read_text(encoding="utf-8")
                if "-->" in text or "--!>" in text:
                    raise Failure(f"{path.name} cannot be carried in a comment")
                texts.append(f"{path.relative_to(self.site)}:\n\n{text.strip()}\n")
        if not texts:
            return ""
        comment = "<!--\nThe licences of what this page carries:\n\n" + "\n\n".join(texts) + "-->\n"
        self.weigh("licences", comment)
        return comment

    def policy(self):
        scripts = " ".join(dict.fromkeys(sha256(text) for text in self.scripts))
        styles = " ".join(dict.fromkeys(sha256(text) for text in self.styles)) or "'none'"
        return ("default-src 'none'; "
                f"script-src {scripts} 'wasm-unsafe-eval'; style-src {styles}; "
                "img-src data:; font-src data:; object-src 'none'; base-uri 'none'; "
                "form-action 'none'")

    def make(self):
        page = self.page.read_text(encoding="utf-8")
        # A tag left out takes its line with it.
        page = re.sub(r"\n[ \t]*(?=\n)", "", TAG.sub(self.tag, page))
        if self.entry is None:
            raise Failure("the page names no module")
        # At the end: the module runs once the page is parsed, and the window's markup comes first.
        body_end = page.rfind("</body>")
        if body_end < 0:
            raise Failure("index.html has no </body>")
        page = page[:body_end] + "\n".join(self.carried_files()) + "\n" + page[body_end:]
        page = page.rstrip() + "\n" + self.licences()
        meta = f'<meta http-equiv="Content-Security-Policy" content="{self.policy()}">'
        charset = re.search(r"<meta charset=[^>]*>\n?", page, re.I)
        if charset is None:
            raise Failure("index.html has no <meta charset>, which the policy goes after")
        page = page[:charset.end()] + meta + "\n" + page[charset.end():]
        carried = sum(size for part, size in self.weights.items() if part != BUNDLE_RAW)
        self.weights["markup"] = len(page.encode("utf-8")) - carried
        return page


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("site", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("--esbuild", default="/usr/bin/esbuild")
    parser.add_argument("--page", type=Path,
                        help="the page to carry, its files taken from the site (by default the "
                             "site's index.html)")
    arguments = parser.parse_args()
    single = SingleFile(arguments.site, arguments.esbuild, arguments.page)
    try:
        page = single.make()
    except (Failure, OSError, KeyError, ValueError) as error:
        sys.exit(f"lumitrak.html: {error}")
    data = page.encode("utf-8")
    # Written only when changed, so what depends on it is not made again for nothing.
    if not arguments.output.is_file() or arguments.output.read_bytes() != data:
        staging = arguments.output.with_name(arguments.output.name + ".new")
        staging.write_bytes(data)
        staging.replace(arguments.output)
    parts = ", ".join(f"{part} {size / 1024:.1f}" for part, size in single.weights.items())
    print(f"lumitrak.html: {len(data) / 1024:.1f} KB ({parts})")


if __name__ == "__main__":
    main()
