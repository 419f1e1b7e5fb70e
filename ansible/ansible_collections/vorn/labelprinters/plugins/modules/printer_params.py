#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: printer_params
short_description: Keep a Vorn label printer's stored settings
description:
  - Reads the printer's settings as its parameter dialog does, compares them
    with the desired ones and writes them only when a value differs
    (C(vornctl params write --if-different)).
  - In check mode the printer is only read (C(vornctl params compare)) and the
    settings that would change are reported; nothing is written.
  - With C(--diff) each changed setting is shown with its old and new value.
  - A setting the printer's dialog does not offer fails the task, naming it;
    nothing is written then.
version_added: "1.0.0"
author: Vorn Label Utility developers
options:
  settings:
    description:
      - The desired settings, control name to value as C(vornctl params read)
        gives them (a list item's index or a field's text), for example
        C(cmbDensity) set to C(12). Settings not named keep the printer's value.
    type: dict
  settings_file:
    description:
      - A settings file on the station as C(vornctl params read --out) writes it.
    type: path
  model:
    description:
      - The printer's model, which chooses its parameter dialog; needed unless
        the port's printer is in the station's printer list.
    type: str
extends_documentation_fragment:
  - vorn.labelprinters.vornctl
attributes:
  check_mode:
    support: full
  diff_mode:
    support: full
'''

EXAMPLES = r'''
- name: Density 12 and tear-off mode on every printer of the line
  vorn.labelprinters.printer_params:
    port: "NET,{{ printer_address }}:9100"
    model: Hawthorn
    settings:
      cmbDensity: 12
      cmbSpeed: 4

- name: The settings a reference printer was read into
  vorn.labelprinters.printer_params:
    port: USB
    model: Hornbeam
    settings_file: /etc/vorn/line3.ini
'''

RETURN = r'''
differences:
  description: The settings whose value changed (or would change in check mode),
    each with the printer's value before and the value written.
  returned: success
  type: dict
  sample: {"cmbDensity": {"before": "8", "after": "12"}}
model:
  description: The model whose dialog the settings belong to.
  returned: success
  type: str
  sample: Hawthorn
'''

import os
import tempfile

from ansible.module_utils.basic import AnsibleModule
from ansible.module_utils.common.text.converters import to_bytes
from ansible_collections.vorn.labelprinters.plugins.module_utils.vornctl import (
    Vornctl, vornctl_argument_spec, with_model)


def settings_file_text(settings):
    """The settings as the INI section "params" of a settings file."""
    lines = ['[params]']
    for control, value in settings.items():
        if isinstance(value, bool):
            value = 1 if value else 0
        lines.append('%s=%s' % (control, value))
    return '\r\n'.join(lines) + '\r\n'


def difference_lines(differences, side):
    return ''.join('%s=%s\n' % (control, values[side]) for control, values in differences.items())


def main():
    argument_spec = vornctl_argument_spec()
    argument_spec.update(
        settings=dict(type='dict'),
        settings_file=dict(type='path'),
        model=dict(type='str'),
    )
    module = AnsibleModule(argument_spec=argument_spec,
                           mutually_exclusive=[('settings', 'settings_file')],
                           required_one_of=[('settings', 'settings_file')],
                           supports_check_mode=True)
    vornctl = Vornctl(module)
    vornctl.reach()
    path = module.params['settings_file']
    replacements = {}
    if path is None:
        for control, value in module.params['settings'].items():
            text = u'%s%s' % (control, value)
            if '\r' in text or '\n' in text or '=' in control:
                module.fail_json(msg='settings: %s: a name or value may not hold a line break, nor a name "="'
                                 % control)
        handle, path = tempfile.mkstemp(prefix='vorn-settings-', suffix='.ini')
        with os.fdopen(handle, 'wb') as out:
            out.write(to_bytes(settings_file_text(module.params['settings'])))
        replacements[path] = 'settings'
    try:
        if module.check_mode:
            words = ['params', 'compare', path]
            step = 'comparing the settings'
        else:
            words = ['params', 'write', path, '--if-different']
            step = 'writing the settings'
        data = vornctl.data(step, with_model(words, module.params['model']), replacements=replacements)
    finally:
        if replacements:
            os.remove(path)
    differences = dict((control, dict(before=values['printer'], after=values['file']))
                       for control, values in data.get('differences', {}).items())
    result = dict(changed=bool(differences), differences=differences, model=data.get('model'))
    if module._diff:
        result['diff'] = dict(before=difference_lines(differences, 'before'),
                              after=difference_lines(differences, 'after'),
                              before_header='%s (printer)' % module.params['port'],
                              after_header='%s (desired)' % module.params['port'])
    module.exit_json(**result)


if __name__ == '__main__':
    main()
