#!/usr/bin/env python3
"""Checks a rendered user manual as a reader without network meets it: every page of contents.txt
is there, every link leads to a page and section that exist, every picture is a local file, nothing
is fetched from the network, every host parameter is described, and every factory preset has its
section with a sentence and its picture.

    check_manual.py RENDERED_DIR SOURCE_DIR PRESETS_DIR PARAMETER_IDS_HEADER
"""
import html.parser
import pathlib
import re
import sys


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links, self.sources, self.ids, self.events = [], [], set(), []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.add(attrs["id"])
        if tag in ("a", "link") and "href" in attrs:
            self.links.append((tag, attrs["href"]))
        if "src" in attrs:
            self.sources.append(attrs["src"])
        self.events.append(("start", tag, attrs))

    def handle_data(self, data):
        if data.strip():
            self.events.append(("text", data.strip(), None))


def parse(path):
    page = Page()
    page.feed(path.read_text(encoding="utf-8"))
    return page


def check_links(rendered, pages, problems):
    for name, page in pages.items():
        for tag, href in page.links:
            if re.match(r"^[a-z]+:", href):
                if tag == "link":
                    problems.append(f"{name}: a style sheet from the network: {href}")
                continue
            target, _, fragment = href.partition("#")
            if tag == "link":
                if not (rendered / target).is_file():
                    problems.append(f"{name}: missing style sheet {href}")
                continue
            target_page = pages.get(target or name)
            if target_page is None:
                problems.append(f"{name}: link to a missing page: {href}")
            elif fragment and fragment not in target_page.ids:
                problems.append(f"{name}: link to a missing section: {href}")
        for src in page.sources:
            if re.match(r"^[a-z]+:", src) or src.startswith("//"):
                problems.append(f"{name}: loads {src} from the network")
            elif not (rendered / src).is_file():
                problems.append(f"{name}: missing picture {src}")


def check_parameters(controls, header, problems):
    ids = re.findall(r'inline constexpr const char\* \w+ = "(\w+)";', header.read_text())
    if len(ids) != 18:
        problems.append(f"{header} names {len(ids)} parameters, expected 18")
    text = " ".join(t for kind, t, _ in controls.events if kind == "text")
    problems += [f"controls.html does not describe {i}" for i in ids if i not in text]


def check_presets(presets_page, rendered, presets_dir, problems):
    names = sorted(p.stem for p in presets_dir.glob("*.orv"))
    if len(names) != 27:
        problems.append(f"{presets_dir} holds {len(names)} presets, expected 27")
    sections = {}
    current = None
    for kind, value, attrs in presets_page.events:
        if kind == "start" and value == "h2":
            current = "heading"
        elif kind == "text" and current == "heading":
            current = value
            sections[current] = {"sentence": "", "picture": None}
        elif kind == "text" and current in sections and not sections[current]["sentence"]:
            sections[current]["sentence"] = value
        elif kind == "start" and value == "img" and current in sections:
            sections[current]["picture"] = attrs.get("src")
    for name in names:
        section = sections.get(name)
        if section is None:
            problems.append(f"factory-presets.html has no section for {name}")
            continue
        if len(section["sentence"].split()) < 6:
            problems.append(f"factory-presets.html: {name} has no sentence on what it is for")
        if not section["picture"] or not (rendered / section["picture"]).is_file():
            problems.append(f"factory-presets.html: {name} has no picture")
    problems += [f"factory-presets.html describes {n}, which is not a factory preset"
                 for n in sections if n not in names]


def main():
    rendered, source, presets_dir, header = map(pathlib.Path, sys.argv[1:5])
    contents = [l.strip() for l in (source / "contents.txt").read_text().splitlines()
                if l.strip() and not l.startswith("#")]
    problems = []
    pages = {}
    for md in contents:
        name = md[:-3] + ".html"
        if not (rendered / name).is_file():
            problems.append(f"page {name} was not rendered")
        else:
            pages[name] = parse(rendered / name)
    if not (rendered / "style.css").is_file():
        problems.append("no style sheet")
    check_links(rendered, pages, problems)
    if "controls.html" in pages:
        check_parameters(pages["controls.html"], header, problems)
    if "factory-presets.html" in pages:
        check_presets(pages["factory-presets.html"], rendered, presets_dir, problems)
    for p in problems:
        print(p)
    print(f"manual in {rendered}: {len(pages)} pages checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
