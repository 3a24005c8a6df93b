#!/usr/bin/env python3
"""Splits the asset tree into the packages the page downloads, and writes their index.

    python3 web/make-packs.py ASSETS OUT

The first package holds what the splash, the title and the parental gate need: the page
waits for it (and the program) before the game starts. The others are streamed in behind
the title in the order below, each as soon as the one before it is in (a screen that waits
for one moves it to the front). Every file of the tree is in exactly one package; a file no
rule names goes to the last one, so nothing is ever left out.

A package file is a little-endian 32-bit length N, N bytes of JSON listing its files as
[path, size] pairs, then the files' bytes in that order. The index (OUT/packs.json) lists
the packages in streaming order: name, address (with a query that changes whenever its
bytes do, so caches keep each build's own), size in bytes, the SHA-256 of its bytes, and
the packages it needs before the game may use it. A package may also carry a language; the page then streams
it only for that language.

Languages: every language's words (lang/<code>/words.tsv, a few kilobytes each) come in the
first package, so that the game can name every language and draw its texts at once. The other
files of a language (lang/<code>/..., the voices and lettered pictures that replace English's)
are two packages of its own: "lang_<code>_first", its files that replace some of the first
package's (but the showcase cards, LANGUAGE_LATER), which the page fetches with the first
package, and "lang_<code>", the rest, which it
streams ahead of every other package. Only the chosen language's are fetched.
"""
import fnmatch
import hashlib
import json
import os
import struct
import sys

# (name, the packages it needs, patterns relative to the asset root). First match wins.
PACKS = [
    ("first", [], [
        "2x/mainMenu/*", "2x/mainMenu/appShowcase/*", "2x/0_childLock/*/*", "fonts/*",
        "audio/bg_mainMenu.mp3", "audio/button.mp3",
    ]),
    # The strip, its back button and the category names said when a card is tapped.
    ("strip", [], ["2x/selection/*", "2x/common/bn_*.png", "audio/[1-8]_1_0.mp3"]),
    # What every puzzle shows and plays besides its own pictures: the piece box, the star
    # trail, the bursts and the cheers.
    ("puzzle", [], ["2x/common/box.png", "2x/common/star.png", "2x/common/blast_*", "audio/right_*.mp3",
                    "audio/blast3.mp3"]),
    ("category_1", ["puzzle"], []),
    ("promotion", [], ["2x/0_crossPromotion/*"]),
    ("parents", [], ["2x/0_moreSection/*/*"]),
] + [("category_%d" % c, ["puzzle"], []) for c in range(2, 9)] + [
    ("rest", [], ["*"]),
]


LANGUAGE_FOLDER = "lang/"
# A language's files of the first package that wait for its streamed package all the same:
# the title shows one showcase card of ten, which is the language's own from the title's
# next showing on (the engine takes a language's file that arrives later), and ten cards
# would make the first load of a language a tenth larger than English's.
LANGUAGE_LATER = ["2x/mainMenu/appShowcase/*"]


def language_of(path):
    """The language code of a file in a language's folder, or None for every other file."""
    if not path.startswith(LANGUAGE_FOLDER) or path.endswith("/words.tsv"):
        return None
    return path.split("/")[1]


def replaced_path(path):
    """The English file a language's file stands in for: lang/es/2x/a.png -> 2x/a.png."""
    return path.split("/", 2)[2]


def category_patterns(name):
    if not name.startswith("category_"):
        return []
    c = name.split("_")[1]
    return ["2x/category_%s/*" % c, "2x/common/bg_%s_*.png" % c, "audio/%s_*.mp3" % c,
            "audio/bg_%s.mp3" % c, "audio/bg_%s_*.mp3" % c]


def asset_files(root):
    files = []
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            files.append(path)
    return sorted(files)


def pack_of(path):
    for name, _, patterns in PACKS:
        if any(fnmatch.fnmatchcase(path, p) for p in patterns + category_patterns(name)):
            return name
    return PACKS[-1][0]


def assign(files):
    """The packages' files, and the language of each language package."""
    packs = {name: [] for name, _, _ in PACKS}
    languages = {}
    for path in files:
        code = language_of(path)
        if path.startswith(LANGUAGE_FOLDER) and code is None:
            packs["first"].append(path)  # a language's words
        elif code is not None:
            english = replaced_path(path)
            first = pack_of(english) == "first" and not any(fnmatch.fnmatchcase(english, p) for p in LANGUAGE_LATER)
            name = "lang_%s_first" % code if first else "lang_%s" % code
            packs.setdefault(name, []).append(path)
            languages[name] = code
        else:
            packs[pack_of(path)].append(path)
    return packs, languages


def streaming_order(packs, languages):
    """(name, needs, language) in the order the index lists them: the first package, then each
    language's two (the page takes only its own language's), then the rest."""
    order = [(PACKS[0][0], PACKS[0][1], None)]
    for name in sorted(languages):
        if name.endswith("_first"):
            continue
        first = name + "_first"
        if first in packs:
            order.append((first, [], languages[first]))
        order.append((name, [first] if first in packs else [], languages[name]))
    for name in sorted(n for n in languages if n.endswith("_first") and n[:-len("_first")] not in languages):
        order.append((name, [], languages[name]))
    order += [(name, needs, None) for name, needs, _ in PACKS[1:]]
    return order


def write_pack(root, paths, target):
    listing = []
    contents = []
    for path in paths:
        with open(os.path.join(root, path), "rb") as f:
            data = f.read()
        listing.append([path, len(data)])
        contents.append(data)
    header = json.dumps(listing, separators=(",", ":")).encode()
    blob = struct.pack("<I", len(header)) + header + b"".join(contents)
    with open(target + ".tmp", "wb") as f:
        f.write(blob)
    os.replace(target + ".tmp", target)
    return len(blob), hashlib.sha256(blob).hexdigest()


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make-packs.py ASSETS OUT")
    root, out = sys.argv[1], sys.argv[2]
    if not os.path.isdir(root):
        sys.exit("make-packs.py: no asset folder at %s" % root)
    packs, languages = assign(asset_files(root))
    os.makedirs(os.path.join(out, "packs"), exist_ok=True)
    index = []
    for name, needs, language in streaming_order(packs, languages):
        if not packs.get(name):
            continue
        size, digest = write_pack(root, packs[name], os.path.join(out, "packs", name + ".pack"))
        entry = {"name": name, "url": "packs/%s.pack?v=%s" % (name, digest[:12]), "size": size,
                 "sha256": digest, "needs": needs, "files": len(packs[name])}
        if language is not None:
            entry["language"] = language
        index.append(entry)
    if not index or index[0]["name"] != "first":
        sys.exit("make-packs.py: the asset tree at %s has none of the first package's files" % root)
    kept = {entry["name"] + ".pack" for entry in index}
    for old in os.listdir(os.path.join(out, "packs")):
        if old not in kept:
            os.remove(os.path.join(out, "packs", old))
    with open(os.path.join(out, "packs.json.tmp"), "w") as f:
        json.dump(index, f, indent=1)
    os.replace(os.path.join(out, "packs.json.tmp"), os.path.join(out, "packs.json"))


if __name__ == "__main__":
    main()
