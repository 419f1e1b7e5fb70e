#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: printer_file
short_description: A stored image, template or font of a Vorn label printer
description:
  - Keeps a file in the printer's storage under the name a download stores it
    as (a font by its file name, an image as C(NAME.GRF), a template as
    C(NAME.LANGUAGE.prn)).
  - C(present) downloads the file when the printer does not list that name in
    the storage; C(absent) deletes it when it does.
  - In check mode only the printer's list is asked.
version_added: "1.0.0"
author: Vorn Label Utility developers
options:
  path:
    description:
      - The file on the station (an image .bmp, .jpg, .png or .gif, a
        template, or a font .ttf or .prtf); its name gives the stored name.
    type: path
    required: true
  kind:
    description:
      - What the file is.
    type: str
    choices: [font, image, template]
    required: true
  state:
    description:
      - Whether the file is to be stored or not.
    type: str
    choices: [present, absent]
    default: present
  storage:
    description:
      - The printer's storage.
    type: str
    choices: [flash, ram]
    default: flash
  language:
    description:
      - A template's command language, part of its stored name.
    type: str
    choices: [ZPL, DPL, EPL, TSPL]
    default: ZPL
  scale:
    description:
      - An image's scale when it is converted.
    type: str
    choices: ['1.0', '1.5', '2.0', '2.5', '3.0']
    default: '1.0'
  model:
    description:
      - The printer's model; the models that take images as ZPL graphics need
        it unless the port's printer is in the station's printer list.
    type: str
extends_documentation_fragment:
  - vorn.labelprinters.vornctl
attributes:
  check_mode:
    support: full
'''

EXAMPLES = r'''
- name: The line's logo in flash
  vorn.labelprinters.printer_file:
    port: USB
    kind: image
    path: /srv/labels/logo.png
    model: Hornbeam

- name: The font the templates print with
  vorn.labelprinters.printer_file:
    port: "NET,10.0.3.21:9100"
    kind: font
    path: /srv/labels/fonts/simhei.ttf

- name: An old template removed
  vorn.labelprinters.printer_file:
    port: USB
    kind: template
    path: shipping-2023.prn
    state: absent
'''

RETURN = r'''
class:
  description: The class the printer files it under.
  returned: success
  type: str
  sample: bitmaps
name:
  description: The stored name, without the storage prefix.
  returned: success
  type: str
  sample: logo.GRF
storage:
  description: The storage.
  returned: success
  type: str
  sample: flash
download:
  description: The download's report (transfer figures, capacity) when the file was sent.
  returned: when downloaded
  type: dict
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.vorn.labelprinters.plugins.module_utils.vornctl import (
    Vornctl, vornctl_argument_spec, with_model)


def main():
    argument_spec = vornctl_argument_spec()
    argument_spec.update(
        path=dict(type='path', required=True),
        kind=dict(type='str', required=True, choices=['font', 'image', 'template']),
        state=dict(type='str', default='present', choices=['present', 'absent']),
        storage=dict(type='str', default='flash', choices=['flash', 'ram']),
        language=dict(type='str', default='ZPL', choices=['ZPL', 'DPL', 'EPL', 'TSPL']),
        scale=dict(type='str', default='1.0', choices=['1.0', '1.5', '2.0', '2.5', '3.0']),
        model=dict(type='str'),
    )
    module = AnsibleModule(argument_spec=argument_spec, supports_check_mode=True)
    vornctl = Vornctl(module)
    vornctl.reach()
    params = module.params
    kind = params['kind']
    language = ['--language', params['language']] if kind == 'template' else []
    storage = ['--storage', params['storage']]
    stored = vornctl.data('looking for the file', ['files', 'has', kind, params['path']] + storage + language)
    result = dict(changed=False, storage=stored['storage'], name=stored['name'])
    result['class'] = stored['class']
    wanted = params['state'] == 'present'
    if stored['present'] == wanted:
        module.exit_json(**result)
    result['changed'] = True
    if module.check_mode:
        module.exit_json(**result)
    if wanted:
        words = ['download', kind, params['path']] + storage
        if kind == 'image':
            words = with_model(words + ['--scale', params['scale']], params['model'])
        result['download'] = vornctl.data('downloading %s' % stored['name'], words + language)
    else:
        vornctl.data('deleting %s' % stored['name'], ['files', 'delete', stored['class'], stored['name']] + storage)
    module.exit_json(**result)


if __name__ == '__main__':
    main()
