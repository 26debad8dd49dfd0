#!/usr/bin/env python3
"""Reads an .xlsx file with Python's zipfile and xml modules only and prints its
sheets, cells and fill colours as JSON: an independent reader for tests of the
program's workbook writer.

Output: {"sheets": [{"name": ..., "cells": {"A1": {"type": "n"|"s"|"b"|"e",
"value": number or text, "fill": "RRGGBB" or null}}}]}
"""
import json
import posixpath
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {
    "m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "pr": "http://schemas.openxmlformats.org/package/2006/relationships",
}
ESCAPE = re.compile(r"_x([0-9A-Fa-f]{4})_")


def rels(archive, part):
    folder, name = posixpath.split(part)
    path = posixpath.join(folder, "_rels", name + ".rels")
    result = {}
    if path not in archive.namelist():
        return result
    for rel in ET.fromstring(archive.read(path)).findall("pr:Relationship", NS):
        target = rel.get("Target")
        target = target[1:] if target.startswith("/") else posixpath.normpath(posixpath.join(folder, target))
        result[rel.get("Id")] = (rel.get("Type"), target)
    return result


def item_text(item):
    t = item.find("m:t", NS)
    if t is not None:
        text = t.text or ""
    else:
        text = "".join(r.findtext("m:t", "", NS) for r in item.findall("m:r", NS))
    return ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), text)


def main(path):
    archive = zipfile.ZipFile(path)
    bad = archive.testzip()
    if bad:
        raise SystemExit("damaged part " + bad)
    workbook_part = next(t for (ty, t) in rels(archive, "").values() if ty.endswith("/officeDocument"))
    workbook_rels = rels(archive, workbook_part)
    shared, fills, xfs = [], [], []
    for ty, target in workbook_rels.values():
        if ty.endswith("/sharedStrings"):
            shared = [item_text(si) for si in ET.fromstring(archive.read(target)).findall("m:si", NS)]
        elif ty.endswith("/styles"):
            styles = ET.fromstring(archive.read(target))
            for fill in styles.find("m:fills", NS).findall("m:fill", NS):
                pattern = fill.find("m:patternFill", NS)
                colour = None
                if pattern is not None and pattern.get("patternType") == "solid":
                    fg = pattern.find("m:fgColor", NS)
                    if fg is not None and fg.get("rgb"):
                        colour = fg.get("rgb")[-6:].upper()
                fills.append(colour)
            xfs = [int(xf.get("fillId", "0")) for xf in styles.find("m:cellXfs", NS).findall("m:xf", NS)]
    out = {"sheets": []}
    workbook = ET.fromstring(archive.read(workbook_part))
    for sheet in workbook.find("m:sheets", NS).findall("m:sheet", NS):
        target = workbook_rels[sheet.get("{%s}id" % NS["r"])][1]
        data = ET.fromstring(archive.read(target)).find("m:sheetData", NS)
        cells = {}
        for row in data.findall("m:row", NS):
            for c in row.findall("m:c", NS):
                kind = c.get("t", "n")
                v = c.find("m:v", NS)
                if kind == "s":
                    value, kind = shared[int(v.text)], "s"
                elif kind == "inlineStr":
                    value, kind = item_text(c.find("m:is", NS)), "s"
                elif kind == "str":
                    value, kind = v.text or "", "s"
                elif v is None:
                    value, kind = None, "empty"
                elif kind == "n":
                    value = float(v.text)
                else:
                    value = v.text
                style = int(c.get("s", "0"))
                fill = fills[xfs[style]] if style < len(xfs) and xfs[style] < len(fills) else None
                cells[c.get("r")] = {"type": kind, "value": value, "fill": fill}
        out["sheets"].append({"name": sheet.get("name"), "cells": cells})
    sys.stdout.write(json.dumps(out))


if __name__ == "__main__":
    main(sys.argv[1])
