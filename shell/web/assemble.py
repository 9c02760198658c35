#!/usr/bin/env python3
"""Assembles the browser edition's one page: the template with its style, its script, the program (with its
WebAssembly inside), the fonts and the photograph, all inline, so the page needs no other file and no server."""

import argparse
import base64
import json
import pathlib
import re


def data_url(path, media_type):
    return f"data:{media_type};base64,{base64.b64encode(pathlib.Path(path).read_bytes()).decode('ascii')}"


def inline_script(text):
    """Makes text safe inside a script element. The element ends at the first "</script" in any case, and a "<!--"
    followed by "<script" would make the parser skip the real end; "\\x3C" reads as "<" wherever JavaScript can hold
    these sequences: in strings, templates, regular expressions and comments."""
    return re.sub(r"<(?=/script|!--)", r"\\x3C", text, flags=re.IGNORECASE)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("template", "style", "page-script", "controls-script", "program", "font-regular", "font-bold",
                   "picture", "output"):
        parser.add_argument(f"--{option}", required=True)
    args = parser.parse_args()

    style = pathlib.Path(args.style).read_text(encoding="utf-8")
    style = style.replace("@FONT_REGULAR@", data_url(args.font_regular, "font/woff2"))
    style = style.replace("@FONT_BOLD@", data_url(args.font_bold, "font/woff2"))
    picture = pathlib.Path(args.picture)
    pictures = {picture.name: data_url(picture, "image/jpeg")}

    parts = {
        "STYLE": style,
        "PICTURES": inline_script(json.dumps(pictures)),
        "PAGE_SCRIPT": inline_script(pathlib.Path(args.page_script).read_text(encoding="utf-8")),
        "CONTROLS_SCRIPT": inline_script(pathlib.Path(args.controls_script).read_text(encoding="utf-8")),
        "PROGRAM_SCRIPT": inline_script(pathlib.Path(args.program).read_text(encoding="utf-8")),
    }
    template = pathlib.Path(args.template).read_text(encoding="utf-8")
    # In one pass, so that a part's own text is never taken for a placeholder.
    page = re.sub("@(" + "|".join(parts) + ")@", lambda placeholder: parts[placeholder[1]], template)
    output = pathlib.Path(args.output)
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
