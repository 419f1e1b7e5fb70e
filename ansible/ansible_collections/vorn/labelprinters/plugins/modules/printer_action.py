#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: printer_action
short_description: A quick action of a Vorn label printer
description:
  - Carries out one of the main window's quick actions (C(vornctl action)),
    the configuration page, label learning, front sensor learning, the print
    module test, or the factory settings.
  - In check mode nothing is sent and the task is never C(changed).
version_added: "1.0.0"
author: Vorn Label Utility developers
options:
  action:
    description:
      - The action.
    type: str
    choices: [selftest, learn, front-learn, module-test, factory-reset]
    required: true
  confirm:
    description:
      - Agree to the factory settings and to a confirmation the printer asks;
        without it such an action fails.
    type: bool
    default: false
  model:
    description:
      - The printer's model, which chooses the command; needed unless the
        port's printer is in the station's printer list.
    type: str
extends_documentation_fragment:
  - vorn.labelprinters.vornctl
attributes:
  check_mode:
    support: full
'''

EXAMPLES = r'''
- name: Learn the new label stock
  vorn.labelprinters.printer_action:
    port: USB
    action: learn
    model: Hawthorn
'''

RETURN = r'''
action:
  description: The action carried out (or that would be, in check mode).
  returned: success
  type: str
  sample: learn
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.vorn.labelprinters.plugins.module_utils.vornctl import (
    Vornctl, vornctl_argument_spec, with_model)


def main():
    argument_spec = vornctl_argument_spec()
    argument_spec.update(
        action=dict(type='str', required=True,
                    choices=['selftest', 'learn', 'front-learn', 'module-test', 'factory-reset']),
        confirm=dict(type='bool', default=False),
        model=dict(type='str'),
    )
    module = AnsibleModule(argument_spec=argument_spec, supports_check_mode=True)
    params = module.params
    if module.check_mode:
        module.exit_json(changed=False, action=params['action'])
    words = with_model(['action', params['action']], params['model'])
    if params['confirm']:
        words.append('--yes')
    Vornctl(module).data('carrying out %s' % params['action'], words)
    module.exit_json(changed=True, action=params['action'])


if __name__ == '__main__':
    main()
