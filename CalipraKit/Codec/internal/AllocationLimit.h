#pragma once

namespace calipra::ImageCodec {

// The largest decoded image any reader of the codec allocates. Qt 6.4's default of 128 MB, about
// 32 megapixels, would make a 45-megapixel camera's photos unreadable; a bound is still kept so
// that a file declaring absurd dimensions cannot exhaust memory.
constexpr int kAllocationLimitMegabytes = 1024;

} // namespace calipra::ImageCodec
