// The picture of the model check (job.model.svg): 2D models drawn flat with
// their elements coloured by material, a legend, the radiating boundary,
// pressure faces, springs and fixed nodes; 3D models as an isometric view of
// their outer faces painted back to front.
#pragma once

#include <cstdio>
#include <string>

#include "prepconv/model/model.h"

// Writes the picture of a completed model (node references 1-based).
void write_model_svg(std::FILE *out, const problem &p);

// Text made safe for XML character data and attribute values.
std::string xml_escape(const std::string &text);
