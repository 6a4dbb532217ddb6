#!/usr/bin/env python3
"""Writes the window's Japanese texts as a C++ table, read from the Qt
translation file, so both windows speak from one source.

Usage: make_japanese_texts.py velmor_ja.ts OUTPUT.inc

Each line of the output is one {English, Japanese} pair of wide string
literals. Texts are looked up by their English source alone, so one source
with two different translations is refused rather than picked at random.
"""
import sys
import xml.etree.ElementTree as ElementTree


def wide_literal(text):
    escaped = []
    for character in text:
        if character in '\\"':
            escaped.append('\\' + character)
        elif character == '\n':
            escaped.append('\\n')
        elif ord(character) < 0x20:
            escaped.append('\\x%02x""' % ord(character))
        else:
            escaped.append(character)
    return 'L"' + ''.join(escaped) + '"'


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source_path, output_path = sys.argv[1], sys.argv[2]
    pairs = {}
    for message in ElementTree.parse(source_path).getroot().iter('message'):
        source = message.findtext('source') or ''
        translation_element = message.find('translation')
        if translation_element is None:
            continue
        # Unfinished and dropped entries fall back to English, as in Qt.
        if translation_element.get('type') in ('unfinished', 'obsolete', 'vanished'):
            continue
        translation = translation_element.text or ''
        if not translation:
            continue
        if source in pairs and pairs[source] != translation:
            sys.exit('%s: "%s" has two translations: "%s" and "%s"' %
                     (source_path, source, pairs[source], translation))
        pairs[source] = translation
    lines = ['// Made by make_japanese_texts.py from %s; edit that file instead.\n'
             % source_path.replace('\\', '/').split('/')[-1]]
    for source in sorted(pairs):
        lines.append('{%s, %s},\n' % (wide_literal(source), wide_literal(pairs[source])))
    with open(output_path, 'w', encoding='utf-8', newline='\n') as output:
        output.writelines(lines)


if __name__ == '__main__':
    main()
