#!/usr/bin/env python3
"""Assembles the browser edition's one page: the template with its style, its start-up script, the program's
scripts and WebAssembly, the fonts and the photograph, all inline, so the page needs no other file and no server.
The scripts and the WebAssembly, the parts that compress, go in deflated; the start-up script inflates them."""

import argparse
import base64
import gzip
import json
import pathlib
import re


def base64_text(data):
    return base64.b64encode(data).decode("ascii")


def data_url(path, media_type):
    return f"data:{media_type};base64,{base64_text(pathlib.Path(path).read_bytes())}"


def deflated(data):
    """Gzip, as the browser's DecompressionStream reads it; without a time stamp, so a build repeats exactly."""
    return base64_text(gzip.compress(data, compresslevel=9, mtime=0))


def inline_script(text):
    """Makes text safe inside a script element. The element ends at the first "</script" in any case, and a "<!--"
    followed by "<script" would make the parser skip the real end; "\\x3C" reads as "<" wherever JavaScript can hold
    these sequences: in strings, templates, regular expressions and comments."""
    return re.sub(r"<(?=/script|!--)", r"\\x3C", text, flags=re.IGNORECASE)


def inline_json(value):
    """JSON safe inside a script element: with every "<" escaped, nothing in it can end the element."""
    return json.dumps(value).replace("<", "\\u003c")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("template", "style", "boot-script", "program", "webassembly", "font-regular", "font-bold",
                   "picture", "output"):
        parser.add_argument(f"--{option}", required=True)
    parser.add_argument("--scripts", nargs="+", required=True, help="the page's scripts, in the order they run")
    args = parser.parse_args()

    style = pathlib.Path(args.style).read_text(encoding="utf-8")
    style = style.replace("@FONT_REGULAR@", data_url(args.font_regular, "font/woff2"))
    style = style.replace("@FONT_BOLD@", data_url(args.font_bold, "font/woff2"))
    picture = pathlib.Path(args.picture)
    pictures = {picture.name: data_url(picture, "image/jpeg")}
    # In the order they run: the page's, then the program's, which calls on them.
    scripts = [pathlib.Path(script).read_text(encoding="utf-8") for script in [*args.scripts, args.program]]
    packed = {
        "scripts": deflated(json.dumps(scripts).encode("utf-8")),
        "webAssembly": deflated(pathlib.Path(args.webassembly).read_bytes()),
    }

    parts = {
        "STYLE": style,
        "PICTURES": inline_json(pictures),
        "PACKED": inline_json(packed),
        "BOOT_SCRIPT": inline_script(pathlib.Path(args.boot_script).read_text(encoding="utf-8")),
    }
    template = pathlib.Path(args.template).read_text(encoding="utf-8")
    # In one pass, so that a part's own text is never taken for a placeholder.
    page = re.sub("@(" + "|".join(parts) + ")@", lambda placeholder: parts[placeholder[1]], template)
    output = pathlib.Path(args.output)
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
