#pragma once

namespace ui {

// How the textured controls draw their text; bits, combined with |.
enum TextEffect {
    kBold = 1,    // a second copy one pixel to the right
    kShadow = 4,  // a white copy one pixel right and down, under the text
};

}  // namespace ui
