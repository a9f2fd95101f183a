#!/usr/bin/env python3
"""Seals or opens a library container with the `cryptography` package, independently of Calipra.

Usage: gcm_container.py seal|seal-version-1|open SOURCE TARGET, with the passphrase's bytes on
standard input. `seal` writes version 2, `open` reads either version.

Version 1: salt (16) | nonce (12) | ciphertext | tag (16); HKDF-SHA256 key, AES-256-GCM, no AAD.
Version 2: "CALIPRA" 0x02 | KDF name length (1) | "scrypt" | log2 N (1) | r (4, big-endian) |
p (4, big-endian) | salt length (1) | salt | nonce (12) | ciphertext | tag (16); scrypt key,
AES-256-GCM with every byte before the ciphertext as AAD.
"""
import os
import struct
import sys

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.hkdf import HKDF
from cryptography.hazmat.primitives.kdf.scrypt import Scrypt

MAGIC = b"CALIPRA\x02"


def hkdf_key(passphrase: bytes, salt: bytes) -> bytes:
    return HKDF(algorithm=hashes.SHA256(), length=32, salt=salt, info=b"Calipra.Backup.Key").derive(passphrase)


def scrypt_key(passphrase: bytes, salt: bytes, log2_n: int, r: int, p: int) -> bytes:
    return Scrypt(salt=salt, length=32, n=2**log2_n, r=r, p=p).derive(passphrase)


def seal_version_2(passphrase: bytes, data: bytes, log2_n: int = 15, r: int = 8, p: int = 2) -> bytes:
    salt, nonce = os.urandom(16), os.urandom(12)
    header = MAGIC + bytes([6]) + b"scrypt" + struct.pack(">BII", log2_n, r, p) + bytes([len(salt)]) + salt + nonce
    return header + AESGCM(scrypt_key(passphrase, salt, log2_n, r, p)).encrypt(nonce, data, header)


def seal_version_1(passphrase: bytes, data: bytes) -> bytes:
    salt, nonce = os.urandom(16), os.urandom(12)
    return salt + nonce + AESGCM(hkdf_key(passphrase, salt)).encrypt(nonce, data, None)


def open_container(passphrase: bytes, data: bytes) -> bytes:
    if not data.startswith(MAGIC):
        salt, nonce, sealed = data[:16], data[16:28], data[28:]
        return AESGCM(hkdf_key(passphrase, salt)).decrypt(nonce, sealed, None)
    at = len(MAGIC)
    name_length = data[at]
    name = data[at + 1:at + 1 + name_length]
    if name != b"scrypt":
        raise ValueError("unknown KDF")
    at += 1 + name_length
    log2_n, r, p = struct.unpack(">BII", data[at:at + 9])
    at += 9
    salt_length = data[at]
    salt = data[at + 1:at + 1 + salt_length]
    at += 1 + salt_length
    nonce = data[at:at + 12]
    header, sealed = data[:at + 12], data[at + 12:]
    return AESGCM(scrypt_key(passphrase, salt, log2_n, r, p)).decrypt(nonce, sealed, header)


def main() -> None:
    mode, source, target = sys.argv[1:4]
    passphrase = sys.stdin.buffer.read()
    with open(source, "rb") as f:
        data = f.read()
    if mode == "seal":
        result = seal_version_2(passphrase, data)
    elif mode == "seal-version-1":
        result = seal_version_1(passphrase, data)
    else:
        result = open_container(passphrase, data)
    with open(target, "wb") as f:
        f.write(result)


main()
