#!/usr/bin/env python3
"""Writes the program's Japanese texts as a C++ table keyed by text code,
read from the translation file, so every front end speaks from one source.

Usage: make_japanese_text_table.py velmor_ja.ts OUTPUT.inc

Each message of the translation file names its code in its id attribute (a
TextCode of i18n/text_table.h: a wrong one fails to compile). Each line of the
output is one {code, English source, Japanese} row of UTF-8 string literals.
"""
import sys
import xml.etree.ElementTree as ElementTree


def literal(text):
    # Every byte outside printable ASCII as an escape, closed off so a
    # following hex digit is not read as part of it: the output is the same
    # whatever character set a compiler assumes for its sources.
    escaped = []
    for byte in text.encode('utf-8'):
        character = chr(byte)
        if character in '\\"':
            escaped.append('\\' + character)
        elif 0x20 <= byte < 0x7f:
            escaped.append(character)
        else:
            escaped.append('\\x%02x""' % byte)
    return '"' + ''.join(escaped) + '"'


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source_path, output_path = sys.argv[1], sys.argv[2]
    rows = {}
    for message in ElementTree.parse(source_path).getroot().iter('message'):
        source = message.findtext('source') or ''
        code = message.get('id')
        if not code or not code.isidentifier():
            sys.exit('%s: "%s" has no id naming its text code' % (source_path, source))
        if code in rows:
            sys.exit('%s: %s is translated twice' % (source_path, code))
        translation_element = message.find('translation')
        # Unfinished and dropped entries are left out: the code reads in
        # English, and the test of the table's completeness says which.
        if translation_element is None or translation_element.get('type') in ('unfinished', 'obsolete', 'vanished'):
            continue
        translation = translation_element.text or ''
        if translation:
            rows[code] = (source, translation)
    lines = ['// Made by make_japanese_text_table.py from %s; edit that file instead.\n'
             % source_path.replace('\\', '/').split('/')[-1]]
    for code in sorted(rows):
        source, translation = rows[code]
        lines.append('{TextCode::%s, %s, %s},\n' % (code, literal(source), literal(translation)))
    with open(output_path, 'w', encoding='utf-8', newline='\n') as output:
        output.writelines(lines)


if __name__ == '__main__':
    main()
