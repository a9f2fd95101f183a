#pragma once

namespace calipra {

// The standard Base64 alphabet (RFC 4648), in the order of the six-bit values it stands for.
inline constexpr char base64Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace calipra
