#!/usr/bin/env python3
"""The HTML pages of talvorik-view in a real browser.

Headless Chromium loads each page that talvorik-view writes for the bundled
example at level 20. The text lines of the page's screen, as the browser
holds them, must be the lines of the colour screen that talvorik writes,
converted from code page 437 to Unicode with the colour sequences left out
and NUL dropped, as a terminal drops it; a screenshot of the page must not be blank.

    browser_test.py VIEW TALVORIK SOURCE_DIR WORK_DIR

Exits 77 (skipped) when Chromium is not installed.
"""
import html.parser
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib

SKIPPED = 77
PAGES = {"main.html": "MAIN20.CLR", "file.html": "FILE20.CLR", "message.html": "MSG20.CLR"}
# Enough for the 80 columns and 15 lines of the example's screens.
WINDOW = "--window-size=800,330"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def run(argv, cwd=None):
    done = subprocess.run(argv, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        fail("%s exited %d: %s" % (argv[0], done.returncode, done.stderr.decode(errors="replace")))
    return done.stdout


def chromium(program, work, *arguments):
    # As root the browser's sandbox cannot start; the pages hold no script.
    # Its profile stays in the work directory.
    return run([program, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                "--user-data-dir=" + os.path.join(work, "profile"), *arguments])


class ScreenText(html.parser.HTMLParser):
    """The text inside <pre class="screen">."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.inside = False
        self.text = ""

    def handle_starttag(self, tag, attrs):
        if tag == "pre" and ("class", "screen") in attrs:
            self.inside = True

    def handle_endtag(self, tag):
        if tag == "pre":
            self.inside = False

    def handle_data(self, data):
        if self.inside:
            self.text += data


def page_lines(dom):
    parser = ScreenText()
    parser.feed(dom)
    text = parser.text
    if text.startswith("\n"):  # the line end right after <pre> is no line
        text = text[1:]
    if not text.endswith("\n"):
        fail("the screen's text does not end with a line end")
    return text[:-1].split("\n")


def screen_lines(screen):
    plain = re.sub(rb"\x1b\[[0-9;]*m", b"", screen).replace(b"\0", b"")
    text = plain.decode("cp437")
    if not text.endswith("\r\n"):
        fail("the screen does not end with CR LF")
    return text[:-2].split("\r\n")


def png_pixels(path):
    """The pixels of an 8-bit RGB or RGBA PNG, as a list of byte strings."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is not a PNG file")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color not in (2, 6) or interlace != 0:
        fail("%s: a PNG of depth %d, colour type %d, interlace %d is not read here"
             % (path, depth, color, interlace))
    size = 3 if color == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * size
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - size] if i >= size else 0
            up = previous[i]
            corner = previous[i - size] if i >= size else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(row))
        previous = row
    return [row[x:x + 3] for row in rows for x in range(0, stride, size)]


def main():
    view, talvorik, source_dir, work = sys.argv[1:5]
    browser = shutil.which("chromium") or shutil.which("chromium-browser")
    if browser is None:
        print("SKIPPED: chromium is not installed (Debian package chromium)")
        return SKIPPED

    shutil.rmtree(work, ignore_errors=True)
    board = os.path.join(work, "board")
    shutil.copytree(os.path.join(source_dir, "examples"), board)
    os.makedirs(os.path.join(board, "screens"), exist_ok=True)
    run([talvorik, "talvorik.cfg", "20"], cwd=board)
    pages = os.path.join(work, "pages")
    run([view, "--html", pages, "talvorik.cfg", "20"], cwd=board)

    for page, screen in PAGES.items():
        url = "file://" + os.path.join(pages, page)
        shown = page_lines(chromium(browser, work, "--dump-dom", url).decode("utf-8"))
        with open(os.path.join(board, "screens", screen), "rb") as f:
            expected = screen_lines(f.read())
        if shown != expected:
            for number, (a, b) in enumerate(zip(expected, shown), 1):
                if a != b:
                    fail("%s line %d:\n  screen: %r\n  page:   %r" % (page, number, a, b))
            fail("%s has %d lines, the screen %d" % (page, len(shown), len(expected)))

        picture = os.path.join(work, page.replace(".html", ".png"))
        chromium(browser, work, WINDOW, "--screenshot=" + picture, url)
        pixels = png_pixels(picture)
        background = max(set(pixels), key=pixels.count)
        drawn = sum(1 for p in pixels if p != background)
        colors = len(set(pixels))
        if drawn < len(pixels) // 100 or colors < 4:
            fail("%s looks blank: %d of %d pixels drawn, %d colours"
                 % (picture, drawn, len(pixels), colors))
        print("%s: %d lines as the screen; screenshot %d of %d pixels drawn, %d colours"
              % (page, len(shown), drawn, len(pixels), colors))
    return 0


if __name__ == "__main__":
    sys.exit(main())
