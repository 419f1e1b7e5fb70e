#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: printer_info
short_description: Facts of a Vorn label printer
description:
  - Asks the printer its firmware version, status conditions, print length,
    stored files and storage capacity, and reads its settings as
    C(vornctl params read) gives them.
  - Only questions are sent; the printer is not changed.
version_added: "1.0.0"
author: Vorn Label Utility developers
options:
  model:
    description:
      - The printer's model (for the information it shows and its parameter
        dialog); needed unless the port's printer is in the station's printer list.
    type: str
  settings:
    description:
      - Whether to read the settings too (a model must then be known).
    type: bool
    default: true
extends_documentation_fragment:
  - vorn.labelprinters.vornctl
attributes:
  check_mode:
    support: full
'''

EXAMPLES = r'''
- name: What the printer is and holds
  vorn.labelprinters.printer_info:
    port: "NET,192.168.1.50:9100"
    model: Hawthorn
  register: printer

- name: Say when it does not print
  ansible.builtin.debug:
    msg: "{{ inventory_hostname }}: {{ printer.printer.conditions | join(', ') }}"
  when: printer.printer.stops_printing
'''

RETURN = r'''
printer:
  description: The printer's facts.
  returned: success
  type: dict
  contains:
    model:
      description: The model named, or the one of the station's printer list.
      type: str
      sample: Hawthorn
    firmware:
      description: The firmware version the printer answers.
      type: str
      sample: 2.0.3 beta 1
    conditions:
      description: The status conditions it reports; empty when ready.
      type: list
      elements: str
      sample: [standby]
    stops_printing:
      description: Whether a condition stops printing.
      type: bool
    print_length:
      description: The printed length as the information window shows it.
      type: str
      sample: 120.63 (m)
    production_date:
      description: The production date, for the models that keep one.
      type: str
    files:
      description: The stored files, each with storage, class and name.
      type: list
      elements: dict
      sample: [{"storage": "flash", "class": "fonts", "name": "arialuni.ttf"}]
    capacity:
      description: The flash storage's used and remaining bytes.
      type: dict
      sample: {"used": 524288, "remaining": 16252928}
    settings:
      description: The settings, control name to value, as C(vornctl params read) gives them.
      type: dict
      sample: {"cmbDensity": "8"}
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.vorn.labelprinters.plugins.module_utils.vornctl import (
    EXIT_OK, EXIT_STOPS_PRINTING, Vornctl, vornctl_argument_spec, with_model)


def main():
    argument_spec = vornctl_argument_spec()
    argument_spec.update(model=dict(type='str'), settings=dict(type='bool', default=True))
    module = AnsibleModule(argument_spec=argument_spec, supports_check_mode=True)
    vornctl = Vornctl(module)
    model = module.params['model']

    version = vornctl.data('asking the firmware version', ['version'])
    status = vornctl.data('asking the status', ['status'], accepted=(EXIT_OK, EXIT_STOPS_PRINTING))
    info = vornctl.data('reading the printer information', with_model(['info'], model))
    files = vornctl.data('listing the stored files', ['files', 'list'])
    capacity = vornctl.data('asking the capacity', ['capacity', '--storage', 'flash'])
    printer = dict(
        model=model,
        firmware=version.get('version'),
        conditions=status.get('conditions', []),
        stops_printing=status.get('stops_printing', False),
        print_length=info.get('print_length'),
        production_date=info.get('production_date'),
        files=files.get('files', []),
        capacity=dict(used=capacity.get('used'), remaining=capacity.get('remaining')),
    )
    if module.params['settings']:
        params = vornctl.data('reading the settings', with_model(['params', 'read'], model))
        printer['model'] = params.get('model', model)
        printer['settings'] = params.get('settings', {})
    module.exit_json(changed=False, printer=printer)


if __name__ == '__main__':
    main()
