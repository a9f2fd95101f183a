/*
 * Holds the dlib shape predictor behind LandmarkPredictor's nested Model type.
 */
#pragma once

#include "Calipra/Editing/LandmarkPredictor.h"

#include <dlib/image_processing/shape_predictor.h>

namespace calipra {

struct LandmarkPredictor::Model {
    dlib::shape_predictor predictor;
};

} // namespace calipra
