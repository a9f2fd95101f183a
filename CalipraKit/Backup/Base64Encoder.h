#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace calipra::Base64Encoder {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) of `bytes`, into `text`, whose
// storage is reused: the same text as QByteArray::toBase64, a few times faster, which is what a
// backup spends most of its time on.
void encode(QByteArrayView bytes, QByteArray& text);

} // namespace calipra::Base64Encoder
