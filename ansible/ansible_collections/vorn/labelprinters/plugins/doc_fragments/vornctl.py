# -*- coding: utf-8 -*-
# The options every module of the collection shares.

from __future__ import absolute_import, division, print_function

__metaclass__ = type


class ModuleDocFragment(object):

    DOCUMENTATION = r'''
options:
  port:
    description:
      - The printer's port string on the station, as C(vornctl --port) takes it,
        for example C(USB), C(COM1,9600_b), C(LPT1) or C(NET,192.168.1.50:9100).
    type: str
    required: true
  vornctl:
    description:
      - The vornctl program on the station.
    type: path
    default: vornctl
  files_dir:
    description:
      - The data files folder vornctl reads (C(vornctl --files)); vornctl's own
        when not given.
    type: path
notes:
  - The module runs C(vornctl --json) on the station the printer is attached to;
    a failure fails this host only, with the step and vornctl's message.
requirements:
  - vornctl (Vorn Label Utility) on the station
'''
