#!/usr/bin/env python3
"""Assembles the browser edition's one page: the template with its style, its script, the program (with its
WebAssembly inside), the fonts and the photograph, all inline, so the page needs no other file and no server."""

import argparse
import base64
import json
import pathlib


def data_url(path, media_type):
    return f"data:{media_type};base64,{base64.b64encode(pathlib.Path(path).read_bytes()).decode('ascii')}"


def inline_script(path):
    text = pathlib.Path(path).read_text(encoding="utf-8")
    # A script element ends at the first "</script", wherever it stands.
    return text.replace("</script", "<\\/script")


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

    page = pathlib.Path(args.template).read_text(encoding="utf-8")
    for placeholder, text in (
        ("@STYLE@", style),
        ("@PICTURES@", json.dumps(pictures)),
        ("@PAGE_SCRIPT@", inline_script(args.page_script)),
        ("@CONTROLS_SCRIPT@", inline_script(args.controls_script)),
        ("@PROGRAM_SCRIPT@", inline_script(args.program)),
    ):
        page = page.replace(placeholder, text, 1)
    output = pathlib.Path(args.output)
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
