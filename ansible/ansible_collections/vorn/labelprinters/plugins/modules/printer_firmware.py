#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: printer_firmware
short_description: The firmware version of a Vorn label printer
description:
  - Asks the printer its firmware version (C(vornctl version)) and, only when it
    differs from I(version), sends the update (C(vornctl firmware package) or
    C(vornctl firmware ota)), then asks the version again.
  - In check mode only the version is asked.
version_added: "1.0.0"
author: Vorn Label Utility developers
options:
  version:
    description:
      - The version the printer is to answer, as C(vornctl version) prints it
        (for example C(2.0.3 beta 1)).
    type: str
    required: true
  path:
    description:
      - The firmware file on the station, a sectioned package or a packet
        updater's image.
    type: path
    required: true
  method:
    description:
      - How the file is sent, as the printer's model takes its firmware
        (C(package) the sectioned package download, C(ota) the packet updater).
    type: str
    choices: [package, ota]
    default: package
  enter_ota:
    description:
      - For C(ota), switch the printer with C("do" "enter_ota") and a
        reconnection instead of 1D 75 55 AA.
    type: bool
    default: false
extends_documentation_fragment:
  - vorn.labelprinters.vornctl
attributes:
  check_mode:
    support: full
'''

EXAMPLES = r'''
- name: Every printer of the line on the same firmware
  vorn.labelprinters.printer_firmware:
    port: USB
    version: 2.1.0
    path: /srv/firmware/hornbeam-2.1.0.pkg
'''

RETURN = r'''
before:
  description: The version the printer answered before.
  returned: success
  type: str
  sample: 2.0.3 beta 1
after:
  description: The version it answered after the update (the wanted one when
    nothing was sent, or in check mode); null when it did not answer.
  returned: success
  type: str
  sample: 2.1.0
update:
  description: The update's report (sections or packets, transfer figures).
  returned: when sent
  type: dict
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.vorn.labelprinters.plugins.module_utils.vornctl import (
    EXIT_OK, Vornctl, vornctl_argument_spec)


def main():
    argument_spec = vornctl_argument_spec()
    argument_spec.update(
        version=dict(type='str', required=True),
        path=dict(type='path', required=True),
        method=dict(type='str', default='package', choices=['package', 'ota']),
        enter_ota=dict(type='bool', default=False),
    )
    module = AnsibleModule(argument_spec=argument_spec, supports_check_mode=True)
    vornctl = Vornctl(module)
    params = module.params
    wanted = params['version'].strip()
    before = vornctl.data('asking the firmware version', ['version']).get('version')
    result = dict(changed=before != wanted, before=before, after=wanted)
    if not result['changed'] or module.check_mode:
        module.exit_json(**result)
    words = ['firmware', params['method'], params['path']]
    if params['method'] == 'ota' and params['enter_ota']:
        words.append('--enter-ota')
    result['update'] = vornctl.data('updating the firmware', words)
    data, code = vornctl.run('asking the firmware version after the update', ['version'],
                             accepted=(EXIT_OK, 1))
    result['after'] = data.get('version') if code == EXIT_OK else None
    if result['after'] != wanted:
        module.warn('the printer answers version %s after the update, not %s' % (result['after'], wanted))
    module.exit_json(**result)


if __name__ == '__main__':
    main()
