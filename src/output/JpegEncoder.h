#pragma once

#include <cstdint>
#include <vector>

#include "core/BgrPicture.h"

namespace vps {

// How finely the colour (chroma) is kept. Subsampled is the encoder's default 4:2:0, one colour
// sample for each 2 x 2 pixels. FullResolution (4:4:4) keeps one for every pixel: a picture with
// blacked-out boxes needs it, as a shared sample would carry the colours beside a box into the
// blocks inside it.
enum class JpegChroma { Subsampled, FullResolution };

// A baseline colour JPEG (JFIF) of `picture` at `quality` on the IJG scale 1..100, with the
// encoder's default settings otherwise (YCbCr with `chroma`, standard Huffman tables, not
// progressive).
// Raises std::runtime_error with the encoder's own words when it fails.
//
// Deliberately free of <windows.h>: its "boolean" type would meet libjpeg's in this file.
std::vector<std::uint8_t> EncodeJpeg(const BgrPicture& picture, int quality,
                                     JpegChroma chroma = JpegChroma::Subsampled);

}  // namespace vps
