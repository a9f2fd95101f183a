#pragma once

#include "CalipraKit/Slots/ABOSlot.h"

#include <QImage>
#include <QList>
#include <QString>

// The same photo as another camera, hand or practice habit would have given it, with the slot each
// copy then belongs in: a mirrored copy of a right-hand view is a left-hand one. Only what a practice
// really does is made: intraoral views are shot through mirrors and stored either way up, faces and
// radiographs are never stored upside down, and only an occlusal
// view is stored turned half way.
namespace calipra::TransformedCopies {

struct Copy {
    // Short and file-name safe, e.g. "mirrored".
    QString change;
    QImage image;
    ABOSlot slot;
};

[[nodiscard]] QList<Copy> of(const QImage& photo, ABOSlot slot);

// Each channel scaled by `gain`, as a shorter or longer exposure would.
[[nodiscard]] QImage exposed(const QImage& photo, double gain);
// Turned by `degrees` about its centre and cut to the middle, so that no corner shows the fill.
[[nodiscard]] QImage turned(const QImage& photo, double degrees);

} // namespace calipra::TransformedCopies
