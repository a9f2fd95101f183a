#!/usr/bin/env python3
"""Writes a tar stream with Python's own tarfile module, independently of Calipra, members that a
careful reader must refuse included.

Usage: make_tar.py TARGET, with a JSON list of members on standard input, each
{"name": ..., "type": "file"|"folder"|"symlink"|"hardlink"|"fifo", "data": TEXT, "target": NAME}.
Files come out in pax format, owned by nobody in particular.
"""
import io
import json
import sys
import tarfile

TYPES = {"file": tarfile.REGTYPE, "folder": tarfile.DIRTYPE, "symlink": tarfile.SYMTYPE,
         "hardlink": tarfile.LNKTYPE, "fifo": tarfile.FIFOTYPE}

members = json.load(sys.stdin)
with tarfile.open(sys.argv[1], "w", format=tarfile.PAX_FORMAT) as archive:
    for member in members:
        info = tarfile.TarInfo(member["name"])
        info.type = TYPES[member.get("type", "file")]
        info.mode = 0o600
        info.linkname = member.get("target", "")
        data = member.get("data", "").encode("latin-1")
        if info.type == tarfile.REGTYPE:
            info.size = len(data)
            archive.addfile(info, io.BytesIO(data))
        else:
            archive.addfile(info)
