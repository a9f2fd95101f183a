#!/usr/bin/env python3
"""Seals or opens a library container with the `cryptography` package, independently of Calipra.

Usage: gcm_container.py seal|open SOURCE TARGET, with the passphrase's bytes on standard input.
Container: salt (16) | nonce (12) | ciphertext | tag (16); HKDF-SHA256 key, AES-256-GCM, no AAD.
"""
import os
import sys

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.hkdf import HKDF


def derive_key(passphrase: bytes, salt: bytes) -> bytes:
    return HKDF(algorithm=hashes.SHA256(), length=32, salt=salt, info=b"Calipra.Backup.Key").derive(passphrase)


def main() -> None:
    mode, source, target = sys.argv[1:4]
    passphrase = sys.stdin.buffer.read()
    with open(source, "rb") as f:
        data = f.read()
    if mode == "seal":
        salt, nonce = os.urandom(16), os.urandom(12)
        result = salt + nonce + AESGCM(derive_key(passphrase, salt)).encrypt(nonce, data, None)
    else:
        salt, nonce, sealed = data[:16], data[16:28], data[28:]
        result = AESGCM(derive_key(passphrase, salt)).decrypt(nonce, sealed, None)
    with open(target, "wb") as f:
        f.write(result)


main()
