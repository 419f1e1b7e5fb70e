#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: printer_fontlib
short_description: The font library of a character set in a Vorn label printer
description:
  - Sends a font library for one character set (C(vornctl download fontlib)).
  - The printer answers no list of its font libraries, so whether one is
    there cannot be asked. With I(record) the station keeps a record of each
    library sent (port, character set and the file's SHA-1) and the library is
    sent only when the record lacks that file; without it, every run sends it.
  - In check mode nothing is sent; the task reports what a run would send.
version_added: "1.0.0"
author: Vorn Label Utility developers
options:
  path:
    description:
      - The font library file on the station (3060 KB at most).
    type: path
    required: true
  charset:
    description:
      - The character set the library serves.
    type: str
    choices: [gbk, big5, jis, euc, ascii]
    required: true
  record:
    description:
      - A JSON file on the station recording the libraries sent; created when
        missing.
    type: path
extends_documentation_fragment:
  - vorn.labelprinters.vornctl
attributes:
  check_mode:
    support: full
'''

EXAMPLES = r'''
- name: The GBK library on each printer, once
  vorn.labelprinters.printer_fontlib:
    port: USB
    path: /srv/labels/gbk.bin
    charset: gbk
    record: /var/lib/vorn/fontlibs.json
'''

RETURN = r'''
sha1:
  description: The SHA-1 of the library file.
  returned: success
  type: str
download:
  description: The download's report (transfer figures) when the library was sent.
  returned: when sent
  type: dict
'''

import json
import os

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.vorn.labelprinters.plugins.module_utils.vornctl import (
    Vornctl, vornctl_argument_spec)


def read_record(path):
    if not path or not os.path.exists(path):
        return {}
    with open(path) as record:
        return json.load(record)


def main():
    argument_spec = vornctl_argument_spec()
    argument_spec.update(
        path=dict(type='path', required=True),
        charset=dict(type='str', required=True, choices=['gbk', 'big5', 'jis', 'euc', 'ascii']),
        record=dict(type='path'),
    )
    module = AnsibleModule(argument_spec=argument_spec, supports_check_mode=True)
    params = module.params
    if not os.path.isfile(params['path']):
        module.fail_json(msg='reading the font library: %s does not exist' % params['path'])
    sha1 = module.sha1(params['path'])
    key = '%s %s' % (params['port'], params['charset'])
    try:
        record = read_record(params['record'])
    except ValueError as error:
        module.fail_json(msg='reading the record %s: %s' % (params['record'], error))
    result = dict(changed=record.get(key) != sha1, sha1=sha1)
    if not result['changed'] or module.check_mode:
        module.exit_json(**result)
    result['download'] = Vornctl(module).data(
        'sending the %s font library' % params['charset'],
        ['download', 'fontlib', params['path'], '--charset', params['charset']])
    if params['record']:
        record[key] = sha1
        folder = os.path.dirname(params['record'])
        if folder and not os.path.isdir(folder):
            os.makedirs(folder)
        staged = params['record'] + '.new'
        with open(staged, 'w') as out:
            json.dump(record, out, indent=1, sort_keys=True)
        module.atomic_move(staged, params['record'])
    module.exit_json(**result)


if __name__ == '__main__':
    main()
