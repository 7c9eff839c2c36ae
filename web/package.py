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
Pictures are encoded again for the network: photographs as JPEG at a quality
that the eye cannot tell from the desktop's at their size on the screen (the
double-density ones, seen at twice the pixels, a step lower), drawings as PNG
with a palette where one keeps them within a small error of the original,
else as they are; the live camera's layers, which it reads as data, only
without loss. The results are kept in a cache by content, so a second
build does none of it again.
"""
import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import threading
from concurrent.futures import ThreadPoolExecutor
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


# JPEG quality for pictures at the screen's density and at twice it; PNG
# palettes only where pngquant's quality reaches the floor of its range.
JPEG_QUALITY = {False: 80, True: 75}
PNG_QUALITY = '85-100'
RECIPE = f'jpeg {JPEG_QUALITY} baseline; png {PNG_QUALITY} speed 4 nofs'


def encode_picture(src: Path, dst: Path, lossless: bool):
    """Writes src encoded for the web to dst, or src itself where that is no smaller.
    Lossless keeps every pixel: for pictures read as data (the live camera's layers)."""
    # Its own temporary name: two pictures of the same content may be encoded at once.
    tmp = dst.with_name(f'{dst.stem}.{threading.get_ident()}.part{src.suffix}')
    ext = src.suffix.lower()
    quiet = {'stdout': subprocess.DEVNULL, 'stderr': subprocess.DEVNULL}
    ok = False
    if ext in ('.jpg', '.jpeg') and lossless:
        ok = subprocess.run(['jpegtran', '-optimize', '-copy', 'none', '-outfile', str(tmp), str(src)], **quiet).returncode == 0
    elif ext in ('.jpg', '.jpeg'):
        # Baseline, not progressive: hardly larger, and quicker to decode on a phone.
        quality = JPEG_QUALITY['@2x' in src.name]
        decoded = subprocess.run(['djpeg', str(src)], capture_output=True)
        if decoded.returncode == 0:
            with open(tmp, 'wb') as f:
                ok = subprocess.run(['cjpeg', '-quality', str(quality), '-optimize'], input=decoded.stdout,
                                    stdout=f, stderr=subprocess.DEVNULL).returncode == 0
    elif ext == '.png' and lossless:
        ok = subprocess.run(['optipng', '-quiet', '-o2', '-out', str(tmp), str(src)], **quiet).returncode == 0
    elif ext == '.png':
        # One thread each: the pictures are encoded side by side instead.
        env = {**os.environ, 'OMP_NUM_THREADS': '1'}
        ok = subprocess.run(['pngquant', '--quality=' + PNG_QUALITY, '--speed', '4', '--nofs', '--strip', '--force',
                             '--output', str(tmp), '--', str(src)], env=env, **quiet).returncode == 0
    if ok and tmp.stat().st_size < src.stat().st_size:
        os.replace(tmp, dst)
    else:
        tmp.unlink(missing_ok=True)
        shutil.copyfile(src, dst)


class PictureCache:
    """Web encodings of pictures by the content of the original and the recipe."""

    def __init__(self, folder: Path):
        self.folder = folder
        folder.mkdir(parents=True, exist_ok=True)
        self.used = set()

    def path(self, src: Path, lossless: bool) -> Path:
        recipe = 'lossless: jpegtran, optipng -o2' if lossless else RECIPE
        digest = hashlib.sha256(recipe.encode() + b'\0' + src.read_bytes()).hexdigest()[:32]
        p = self.folder / (digest + src.suffix.lower())
        self.used.add(p.name)
        if not p.exists():
            encode_picture(src, p, lossless)
        return p

    def prune(self):
        for f in self.folder.iterdir():
            if f.name not in self.used:
                f.unlink()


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
    ap.add_argument('--cache', type=Path, help='folder of the pictures encoded for the web (default: beside --out)')
    ap.add_argument('--jobs', type=int, default=os.cpu_count() or 2)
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
    # Every picture but the page's icons, encoded for the web side by side;
    # the live camera's layers, read as data, without a pixel changed.
    cache = PictureCache(a.cache or a.out.parent / 'picture-cache')
    to_encode = [rel for rel in files if Path(rel).suffix.lower() in PICTURE_EXT and not rel.startswith('web-icons/')]
    with ThreadPoolExecutor(max(1, a.jobs)) as pool:
        encoded = dict(zip(to_encode, pool.map(lambda rel: cache.path(a.resources / rel, rel.startswith('camera/')),
                                               to_encode)))
    cache.prune()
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
            pack.append((rel, encoded.get(rel, src)))  # the live camera reads its layers as data, at once
        elif Path(rel).suffix.lower() in PICTURE_EXT and rel not in start_pictures:
            lazy.append(rel)
            (out / 'res' / rel).parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(encoded[rel], out / 'res' / rel)
        else:
            pack.append((rel, encoded.get(rel, src)))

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
