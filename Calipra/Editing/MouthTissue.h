#pragma once

#include <QImage>

// How much of a photo shows the soft tissue of a mouth: the pinks and reds of gums, lips, cheeks and
// tongue, which fill an intraoral photo around its teeth and are rare in other pictures.
namespace calipra::MouthTissue {

// The share of the photo, 0–1, in those colours; 0 for a null image.
[[nodiscard]] double share(const QImage& image);

} // namespace calipra::MouthTissue
