#pragma once

#include <QByteArrayView>
#include <QSize>

#include <optional>

namespace calipra {

// The width and height of an ONNX model's image input (NCHW with three channels), read from the model
// file itself, which OpenCV does not report before the first run. None when the model has no such
// input of fixed size or the file is not a readable model.
[[nodiscard]] std::optional<QSize> onnxImageInputSize(QByteArrayView model);

} // namespace calipra
