#!/usr/bin/env python3
"""Merges the English fragment files strings/parts/en-*.json into
strings/en.json, keeping the keys that file already has, in sorted order.
A key that two files define differently stops the merge."""

import glob
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TARGET = os.path.join(ROOT, "strings", "en.json")


def main():
    merged = {}
    if os.path.exists(TARGET):
        with open(TARGET, encoding="utf-8") as f:
            merged = json.load(f)
    parts = sorted(glob.glob(os.path.join(ROOT, "strings", "parts", "en-*.json")))
    if not parts:
        print("merge_strings: no fragment files", file=sys.stderr)
        return 1
    for path in parts:
        with open(path, encoding="utf-8") as f:
            fragment = json.load(f)
        for key, strings in fragment.items():
            if key in merged and merged[key] != strings:
                print(f"merge_strings: {key} differs in {os.path.basename(path)}", file=sys.stderr)
                return 1
            merged[key] = strings
    with open(TARGET, "w", encoding="utf-8") as f:
        json.dump(merged, f, ensure_ascii=False, indent=2, sort_keys=True)
        f.write("\n")
    print(f"merge_strings: {len(merged)} keys in strings/en.json from {len(parts)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
