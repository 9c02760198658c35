#!/usr/bin/env python3
"""The guide and the worksheets as ./dev dist prints them: a page for each, in German, every picture inside the page,
the links between them leading to the printed pages, and each worksheet's expected result on a page of its own."""

import os
import re
import subprocess
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
GUIDE = os.path.join(ROOT, "docs", "unterricht")
PICTURE = re.compile(r"!\[[^\]]*\]\(([^)\s]+)")
IMAGE_SOURCE = re.compile(r"<img[^>]*\ssrc=\"([^\"]*)\"")
LINK_TARGET = re.compile(r"<a[^>]*\shref=\"([^\"]*)\"")


class Printable(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        # A folder named relative to where the script is started, as ./dev dist names build/dist.
        subprocess.run([os.path.join(ROOT, "tools", "dist", "printable.sh"), os.environ["KR_SCREENSHOTS"], "printed"],
                       cwd=cls.work.name, check=True, stderr=subprocess.DEVNULL)
        cls.folder = os.path.join(cls.work.name, "printed")

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def pages(self):
        for name in sorted(os.listdir(GUIDE)):
            if name.endswith(".md"):
                with open(os.path.join(GUIDE, name), encoding="utf-8") as file:
                    source = file.read()
                with open(os.path.join(self.folder, name[:-3] + ".html"), encoding="utf-8") as file:
                    yield name, source, file.read()

    def test_each_page_is_german_with_its_pictures_inside(self):
        for name, source, page in self.pages():
            with self.subTest(name):
                self.assertIsNotNone(re.search(r"<html[^>]*\slang=\"de\"", page), "not in German")
                sources = IMAGE_SOURCE.findall(page)
                self.assertEqual(len(sources), len(PICTURE.findall(source)))
                for image in sources:
                    self.assertTrue(image.startswith("data:image/png;base64,"), image[:60])

    def test_links_lead_to_the_printed_pages(self):
        printed = set(os.listdir(self.folder))
        for name, _, page in self.pages():
            for target in LINK_TARGET.findall(page):
                if target.startswith("#") or re.match(r"[a-z]+:", target):
                    continue
                with self.subTest(name, target=target):
                    self.assertIn(target.split("#")[0], printed)

    def test_the_expected_result_of_each_worksheet_begins_a_page(self):
        worksheets = [(name, page) for name, _, page in self.pages() if name.startswith("arbeitsblatt-")]
        self.assertGreaterEqual(len(worksheets), 3)
        for name, page in worksheets:
            with self.subTest(name):
                self.assertIsNotNone(re.search(r"<h2[^>]*class=\"loesung\"", page), "no expected result")
                self.assertIsNotNone(re.search(r"h2\.loesung\s*\{\s*break-before:\s*page;", page), "no page break")


if __name__ == "__main__":
    unittest.main()
