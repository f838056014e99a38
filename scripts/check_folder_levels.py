#!/usr/bin/env python3
"""Checks that the folders of src/ include each other in one direction only.

Each folder has a level; a file may include headers of its own folder or of a lower level. Two
folders of the same level may not include each other. The Qt subfolders follow their folder.
Prints every include that goes the wrong way and exits 1 when there is one.
"""
import collections
import os
import re
import sys

LEVELS = {
    'lib': 0,
    'codecs': 1, 'imaging': 1, 'uilang': 1,
    'palette': 2,
    'document': 3,
    'render': 4,
    'edit': 5,
    'view': 6,
    'dialogs': 7, 'print': 7, 'import': 7,
    'app': 8,
}
INCLUDE = re.compile(r'#include "([a-z]+)/[^"]+"')


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src')
    edges = collections.defaultdict(list)
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            top = rel.split(os.sep)[0]
            if top not in LEVELS:
                print(f'{rel}: folder {top} has no level')
                return 1
            with open(path, errors='replace') as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.search(line)
                    if match and match.group(1) != top:
                        edges[(top, match.group(1))].append(f'{rel}:{number}: {line.strip()}')
    wrong = []
    for (source, target), places in sorted(edges.items()):
        upward = LEVELS.get(target, 99) > LEVELS[source]
        mutual = LEVELS.get(target) == LEVELS[source] and (target, source) in edges
        if upward or mutual:
            wrong += places
    for place in wrong:
        print('includes a higher level:', place)
    return 1 if wrong else 0


if __name__ == '__main__':
    sys.exit(main())
