#!/usr/bin/env python3
"""Builds data/files/UtilityForLabelLanguage.ini (UTF-16 LE with BOM, CRLF) from the text tables in
data/catalogue/: one line per key, "key | English (1033) | Simplified Chinese (2052) | Traditional Chinese (1028)".
Edit the tables, run this script, commit both."""
import os, re, subprocess, sys
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HERE = os.path.join(ROOT, 'data', 'catalogue', '')
OUT = os.path.join(ROOT, 'data', 'files', 'UtilityForLabelLanguage.ini')
LANGS = ['1033', '2052', '1028']
FONT = {'1033': ('WenQuanYi Micro Hei', '9', '0'), '2052': ('WenQuanYi Micro Hei', '9', '134'),
        '1028': ('WenQuanYi Micro Hei', '9', '136')}
rows, seen = [], set()
for name in ['texts_common.txt', 'texts_numbered.txt', 'texts_windows.txt']:
    for n, line in enumerate(open(HERE + name, encoding='utf-8'), 1):
        line = line.rstrip('\n')
        if not line.strip() or line.startswith('#'):
            continue
        parts = [p.strip() for p in line.split(' | ')]
        if len(parts) != 4 or not all(parts):
            sys.exit(f'{name}:{n}: need 4 fields: {line}')
        key = parts[0]
        if key.lower() in seen:
            sys.exit(f'{name}:{n}: duplicate key {key}')
        seen.add(key.lower())
        rows.append(parts)
ph = re.compile(r'\{[0-9]+\}|%[sd]')
for key, *texts in rows:
    sets = [sorted(ph.findall(t)) for t in texts]
    if any(s != sets[0] for s in sets):
        sys.exit(f'placeholders differ: {key} {sets}')
    if key.endswith('_Item') and len({t.count(',') for t in texts}) != 1:
        sys.exit(f'item counts differ: {key}')
    for t in texts:
        if '\n' in t or t != t.strip():
            sys.exit(f'bad text {key}')
lines = ['[LanguageCollect]', 'List=2052,1033,1028', 'DefaultLanguageID=1033', 'DefaultLanguageName=English',
         '[Global]', '_Version=V0.1.0']
for i, lang in enumerate(LANGS):
    lines.append(f'[{lang}]')
    name, size, charset = FONT[lang]
    lines += [f'_FontName={name}', f'_FontSize={size}', f'_FontCharset={charset}']
    lines += [f'{key}={texts[i]}' for key, *texts in rows]
text = '\r\n'.join(lines) + '\r\n'
data = b'\xff\xfe' + subprocess.run(['iconv', '-f', 'UTF-8', '-t', 'UTF-16LE'], input=text.encode('utf-8'),
                                    capture_output=True, check=True).stdout
open(OUT, 'wb').write(data)
print(f'{len(rows) + 3} keys per language written to {OUT}')
