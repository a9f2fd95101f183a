#pragma once

#include <QSysInfo>

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

// What the codec's two libjpeg-turbo paths share: the pixel layout of QImage's 32-bit formats and
// the way out of libjpeg on a fatal error.
namespace calipra::ImageCodec::Libjpeg {

// QImage's 32-bit formats hold one native-endian word a pixel: 0xAARRGGBB.
constexpr J_COLOR_SPACE kNativeXrgb = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// libjpeg reports fatal errors by calling error_exit, which must not return; it leaves through
// longjmp to the function that called into libjpeg, which then only cleans up. That function
// must hold nothing but references to objects outside it.
struct ErrorExit {
    jpeg_error_mgr manager {};
    std::jmp_buf escape {};
};

[[noreturn]] inline void leave(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->escape, 1);
}

// Warnings (a truncated file, say) would go to stderr; the caller sees the result instead.
inline void stayQuiet(j_common_ptr /*info*/) { }

template<typename Info>
void install(ErrorExit& errors, Info& info)
{
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leave;
    errors.manager.output_message = stayQuiet;
}

} // namespace calipra::ImageCodec::Libjpeg
