#!/usr/bin/python3
"""Lays out the web version in a folder that any static web server serves.

From a desktop build's resources (pictures, sounds, lessons, string tables,
fonts), the WebAssembly module and the page's files in web/, it writes:
  base.bin + base.json  one pack of what every screen needs (string tables,
                        lessons, sounds, fonts, the start screen's pictures and
                        web/files.json: which files come later, and per scene
                        the pictures it draws and the scenes it leads to)
  res/...               every other file, fetched as scenes ask for it
The fonts are cut down to the characters the app can show: those of every
JSON file among the resources (the string tables and lessons) and those
written in the sources.
"""
import argparse
import hashlib
import json
import os
import shutil
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

PICTURE_EXT = {'.png', '.jpg', '.jpeg'}
START_SCENE = 'startscreen'


def characters(resources: Path, source: Path) -> str:
    chars = set(chr(c) for c in range(0x20, 0x7f))
    chars |= {'\u00a0', '\u2026', '\ufffd'}

    def walk(value):
        if isinstance(value, str):
            chars.update(value)
        elif isinstance(value, list):
            for v in value:
                walk(v)
        elif isinstance(value, dict):
            for k, v in value.items():
                walk(k)
                walk(v)

    for f in resources.rglob('*.json'):
        try:
            walk(json.loads(f.read_text(encoding='utf-8')))
        except (ValueError, UnicodeDecodeError):
            pass
    for folder in ('engine', 'app', 'kit', 'scenes'):
        for f in (source / folder).rglob('*'):
            if f.suffix in ('.cpp', '.h'):
                chars.update(c for c in f.read_text(encoding='utf-8', errors='ignore') if ord(c) > 0x7f)
    return ''.join(sorted(c for c in chars if c.isprintable() or c == '\u00a0'))


def subset_font(src: Path, dst: Path, text: str):
    options = subset.Options()
    options.font_number = 0  # the face the app opens from a collection
    options.hinting = False  # the app draws with light hinting, which ignores the font's own
    options.layout_features = ['kern']
    options.name_IDs = ['*']
    options.notdef_outline = True
    font = TTFont(src, fontNumber=0, lazy=False)
    sub = subset.Subsetter(options)
    sub.populate(text=text)
    sub.subset(font)
    font.save(dst)


def scene_links(resources: Path) -> dict:
    """Scene -> the scenes it leads to, from the lesson data."""
    links = {}
    for f in sorted((resources / 'lessons').glob('*.json')):
        try:
            data = json.loads(f.read_text(encoding='utf-8'))
        except ValueError:
            continue
        for scene in data.get('scenes', []):
            name = scene.get('name')
            if not name:
                continue
            out = links.setdefault(name, [])
            for field in ('next', 'back', 'list', 'loadAhead', 'home'):
                target = scene.get(field)
                if isinstance(target, str) and target not in out:
                    out.append(target)
            # A lesson's first slide goes back to the menu it is entered from.
            back = scene.get('back')
            if isinstance(back, str) and scene.get('kind') == 'lesson':
                links.setdefault(back, [])
                if name not in links[back]:
                    links[back].append(name)
    return links


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--resources', required=True, type=Path)
    ap.add_argument('--module', required=True, type=Path, help='folder with lumenary.js and lumenary.wasm')
    ap.add_argument('--pictures', required=True, type=Path, help="the tour's pictures.json")
    ap.add_argument('--source', required=True, type=Path)
    ap.add_argument('--icons', required=True, type=Path, help='folder of the app icons')
    ap.add_argument('--out', required=True, type=Path)
    a = ap.parse_args()

    out = a.out
    if out.exists():
        shutil.rmtree(out)
    (out / 'res').mkdir(parents=True)

    text = characters(a.resources, a.source)
    pictures = json.loads(a.pictures.read_text(encoding='utf-8'))
    links = scene_links(a.resources)

    # The start screen's pictures in their plain form; a language's or a dense
    # screen's own variant comes by fetch like any other picture.
    start_pictures = {p for p in pictures.get(START_SCENE, []) if (a.resources / p).is_file()}

    files = sorted(str(f.relative_to(a.resources)) for f in a.resources.rglob('*') if f.is_file())
    pack, lazy = [], []
    staging = out / 'fonts-staging'
    staging.mkdir()
    for rel in files:
        src = a.resources / rel
        if rel.startswith('fonts/'):
            # Every font is in the pack: the app opens a fallback face the
            # moment a text needs one of its characters.
            dst = staging / os.path.basename(rel)
            subset_font(src, dst, text)
            pack.append((rel, dst))
        elif rel.startswith("web-icons/"):
            continue  # the page's own icons, not the app's
        elif rel.startswith('camera/'):
            pack.append((rel, src))  # the live camera reads its layers as data, at once
        elif Path(rel).suffix.lower() in PICTURE_EXT and rel not in start_pictures:
            lazy.append(rel)
            (out / 'res' / rel).parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(src, out / 'res' / rel)
        else:
            pack.append((rel, src))

    scenes = {}
    for name in sorted(set(pictures) | set(links)):
        scenes[name] = {'pictures': pictures.get(name, []), 'next': links.get(name, [])}
    index = json.dumps({'lazy': lazy, 'scenes': scenes}, separators=(',', ':')).encode()
    index_file = staging / 'files.json'
    index_file.write_bytes(index)
    pack.append(('web/files.json', index_file))

    entries, offset = [], 0
    with open(out / 'base.bin', 'wb') as bin_out:
        for rel, path in pack:
            data = path.read_bytes()
            bin_out.write(data)
            entries.append([rel, offset, len(data)])
            offset += len(data)
    (out / 'base.json').write_text(json.dumps({'files': entries}, separators=(',', ':')))
    shutil.rmtree(staging)

    for f in ('lumenary.js', 'lumenary.wasm'):
        shutil.copyfile(a.module / f, out / f)
    web = a.source / 'web'
    for f in ('index.html', 'shell.js', 'manifest.webmanifest'):
        shutil.copyfile(web / f, out / f)
    shutil.copytree(a.icons, out / 'icons')

    # The service worker's version is the content of the start files, so a
    # new deployment replaces the offline copy and an unchanged one keeps it.
    start = ['./', 'index.html', 'shell.js', 'manifest.webmanifest', 'lumenary.js', 'lumenary.wasm', 'base.json',
             'base.bin'] + ['icons/' + p.name for p in sorted((out / 'icons').iterdir())]
    digest = hashlib.sha256()
    for f in sorted(out.rglob('*')):
        if f.is_file():
            digest.update(str(f.relative_to(out)).encode())
            digest.update(f.read_bytes())
    sw = (web / 'sw.js').read_text(encoding='utf-8')
    sw = sw.replace('@VERSION@', digest.hexdigest()[:16]).replace('@START@', json.dumps(start))
    (out / 'sw.js').write_text(sw, encoding='utf-8')
    print(f'web: {len(pack)} files in the start pack ({offset / 1e6:.1f} MB), {len(lazy)} fetched by scene, '
          f'{len(text)} characters in the fonts', file=sys.stderr)


if __name__ == '__main__':
    main()
