# -*- coding: utf-8 -*-
# Runs vornctl --json for the modules of this collection: one printer a run,
# its JSON object read back, and a failure turned into the module's failure
# naming the step that failed and vornctl's own message.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json

EXIT_OK = 0
EXIT_PRINTER_ERROR = 1
EXIT_USAGE = 2
EXIT_STOPS_PRINTING = 3


def vornctl_argument_spec():
    """The options every module of the collection takes."""
    return dict(
        port=dict(type='str', required=True),
        vornctl=dict(type='path', default='vornctl'),
        files_dir=dict(type='path'),
    )


class Vornctl(object):
    """vornctl on the station the module runs on, for the printer on one port."""

    def __init__(self, module):
        self.module = module

    def command_line(self, words):
        params = self.module.params
        line = [params['vornctl']]
        if params.get('files_dir'):
            line += ['--files', params['files_dir']]
        return line + ['--json', '--port', params['port']] + list(words)

    def run(self, step, words, accepted=(EXIT_OK,), replacements=None):
        """Runs one command and gives its data; fails the module, naming
        `step`, when vornctl's result is not one of `accepted`."""
        rc, out, err = self.module.run_command(self.command_line(words))
        report = None
        # JSON Lines end at "\n" only: a value may hold U+2028 or U+0085,
        # which str.splitlines() would cut at.
        for line in out.split('\n'):
            if line.strip():
                try:
                    report = json.loads(line)
                except ValueError:
                    continue
        if not isinstance(report, dict) or 'result' not in report:
            self.fail(step, 'vornctl gave no report (exit %d): %s %s' % (rc, err.strip(), out[-2000:]), rc, words)
        if report['result'] not in accepted:
            message = report.get('message') or err.strip() or 'exit %d' % report['result']
            for old, new in (replacements or {}).items():
                message = message.replace(old, new)
            self.fail(step, message, report['result'], words)
        return report.get('data') or {}, report['result']

    def reach(self):
        """Asks the printer its firmware version first: a printer that answers
        nothing fails here, rather than as a list or settings it seemed to
        give empty."""
        return self.data('reaching the printer', ['version']).get('version')

    def data(self, step, words, **kwargs):
        return self.run(step, words, **kwargs)[0]

    def fail(self, step, message, rc, words):
        self.module.fail_json(msg='%s: %s' % (step, message), step=step, rc=rc,
                              command=' '.join(self.command_line(words)))


def with_model(words, model):
    """The command's words with --model when a model is named."""
    return list(words) + (['--model', model] if model else [])
