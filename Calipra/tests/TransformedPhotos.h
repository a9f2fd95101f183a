/*
 * Makes variants of one photo, mirrored, turned, cropped or exposed differently, for tests to run
 * over. A Change picks the variant in changed(), while name() gives the same value a label of
 * letters and digits only, which suits it to the names of parameterised tests.
 */
#pragma once

#include "Calipra/Editing/TransformedCopies.h"

#include <QImage>

#include <string>

// The same photo as another camera, hand or practice habit would have given it.
namespace transformedPhotos {

enum class Change {
    none,
    mirroredSideways,
    upsideDown,
    turnedHalfWay,
    turnedLeft,
    turnedRight,
    cropped,
    darker,
    brighter
};

inline std::string name(Change change)
{
    switch (change) {
    case Change::none:
        return "AsTaken";
    case Change::mirroredSideways:
        return "MirroredSideways";
    case Change::upsideDown:
        return "UpsideDown";
    case Change::turnedHalfWay:
        return "TurnedHalfWay";
    case Change::turnedLeft:
        return "Turned15Left";
    case Change::turnedRight:
        return "Turned15Right";
    case Change::cropped:
        return "Cropped";
    case Change::darker:
        return "Darker";
    case Change::brighter:
        return "Brighter";
    }
    return {};
}

using calipra::TransformedCopies::exposed;
using calipra::TransformedCopies::turned;

inline QImage changed(const QImage& photo, Change change)
{
    switch (change) {
    case Change::none:
        return photo;
    case Change::mirroredSideways:
        return photo.mirrored(true, false);
    case Change::upsideDown:
        return photo.mirrored(false, true);
    case Change::turnedHalfWay:
        // Mirroring both ways equals a half turn and, unlike turning by an angle, moves whole
        // pixels without resampling.
        return photo.mirrored(true, true);
    case Change::turnedLeft:
        return turned(photo, -15);
    case Change::turnedRight:
        return turned(photo, 15);
    case Change::cropped:
        // Cuts a tenth off the left and right and a twelfth off the top and bottom: a 120×120
        // photo keeps 96×100 from (12, 10).
        return photo.copy(photo.width() / 10, photo.height() / 12, photo.width() * 8 / 10, photo.height() * 10 / 12);
    case Change::darker:
        return exposed(photo, 0.6);
    case Change::brighter:
        return exposed(photo, 1.3);
    }
    return photo;
}

} // namespace transformedPhotos
