#!/usr/bin/env python3
"""Renders the user manual (docs/manual/*.md) to HTML pages that need no network: one page per
Markdown file, in the order of contents.txt, with a navigation bar, a local style sheet and the
pictures copied beside the pages.

    render_manual.py SOURCE_DIR OUTPUT_DIR VERSION STYLE_SHEET

Links to other pages of the manual (page.md, page.md#section) become links to their HTML pages;
a link to a page that is not in contents.txt, or a picture that does not exist, stops the render.
The output folder is replaced only when every page rendered.
"""
import html
import pathlib
import re
import shutil
import sys
import tempfile

import markdown

PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title} – Tolvar {version} manual</title>
<link rel="stylesheet" href="style.css">
</head>
<body>
<nav>
<p class="product">Tolvar {version}</p>
<ul>
{navigation}
</ul>
</nav>
<main>
{body}
</main>
</body>
</html>
"""


def read_contents(source):
    lines = (source / "contents.txt").read_text(encoding="utf-8").splitlines()
    return [line.strip() for line in lines if line.strip() and not line.startswith("#")]


def page_title(text, name):
    for line in text.splitlines():
        if line.startswith("# "):
            return line[2:].strip()
    raise SystemExit(f"{name} has no title (a first-level heading)")


def html_name(md_name):
    return md_name[:-3] + ".html"


class PageRewriter:
    """Turns the Markdown's links and pictures into the HTML manual's."""

    def __init__(self, source, pages, images_dir):
        self.source = source
        self.pages = set(pages)
        self.images_dir = images_dir
        self.copied = {}

    def link(self, match):
        target = match.group(1)
        page, _, fragment = target.partition("#")
        if page not in self.pages:
            raise SystemExit(f"a link leads to {page}, which is not a page of the manual")
        return 'href="' + html_name(page) + ("#" + fragment if fragment else "") + '"'

    def image(self, match):
        picture = (self.source / html.unescape(match.group(1))).resolve()
        if not picture.is_file():
            raise SystemExit(f"picture {match.group(1)} not found")
        name = self.copied.setdefault(picture, picture.name)
        shutil.copyfile(picture, self.images_dir / name)
        return 'src="images/' + name + '"'

    def rewrite(self, body):
        body = re.sub(r'href="([^":#]+\.md(?:#[^"]*)?)"', self.link, body)
        return re.sub(r'src="([^":]+)"', self.image, body)


def navigation(pages, titles, current):
    items = []
    for page in pages:
        mark = ' class="current"' if page == current else ""
        items.append(f'<li{mark}><a href="{html_name(page)}">{html.escape(titles[page])}</a></li>')
    return "\n".join(items)


def render(source, output, version, style):
    pages = read_contents(source)
    texts = {page: (source / page).read_text(encoding="utf-8") for page in pages}
    titles = {page: page_title(texts[page], page) for page in pages}

    output.parent.mkdir(parents=True, exist_ok=True)
    staging = pathlib.Path(tempfile.mkdtemp(prefix=output.name + ".", dir=output.parent))
    try:
        (staging / "images").mkdir()
        shutil.copyfile(style, staging / "style.css")
        rewriter = PageRewriter(source, pages, staging / "images")
        for page in pages:
            converter = markdown.Markdown(extensions=["tables", "fenced_code", "toc"],
                                          extension_configs={"toc": {"permalink": False}})
            body = rewriter.rewrite(converter.convert(texts[page]))
            (staging / html_name(page)).write_text(
                PAGE.format(title=html.escape(titles[page]), version=html.escape(version),
                            navigation=navigation(pages, titles, page), body=body),
                encoding="utf-8")
        staging.chmod(0o755)
        if output.exists():
            shutil.rmtree(output)
        staging.rename(output)
    except BaseException:
        shutil.rmtree(staging, ignore_errors=True)
        raise


if __name__ == "__main__":
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    render(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3], pathlib.Path(sys.argv[4]))
