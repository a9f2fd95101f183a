#!/usr/bin/env python3
"""Runs a command on a pseudo-terminal of its own and types a passphrase at each of its prompts.

`age` reads passphrases from its terminal only, never from a pipe. Usage: at_terminal.py COMMAND
[ARGUMENT...], with the passphrase on standard input. Exits with the command's status; what the
command wrote to its terminal goes to standard error (`age` does not echo the passphrase).
"""
import os
import pty
import sys

passphrase = sys.stdin.buffer.read()
pid, terminal = pty.fork()
if pid == 0:
    os.execvp(sys.argv[1], sys.argv[1:])

shown = b""
answered = 0
while True:
    try:
        data = os.read(terminal, 4096)
    except OSError:
        break
    if not data:
        break
    shown += data
    prompts = shown.lower().count(b"passphrase")
    if prompts > answered and shown.rstrip().endswith(b":"):
        answered = prompts
        os.write(terminal, passphrase + b"\n")
_, status = os.waitpid(pid, 0)
sys.stderr.buffer.write(shown)
sys.exit(os.waitstatus_to_exitcode(status))
