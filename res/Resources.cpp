/*
 * Builds the wxWidgets bitmaps and icon from image data compiled into the program, anew at each
 * call.
 */
#include "res/Resources.h"

#include <wx/image.h>

#include "res/Arrow.xpm"
#include "res/Icon.xpm"
#include "res/PaperTexture.inc"

namespace res {

wxBitmap PaperTexture() {
    // One table byte per pixel: the loop fills an image left uncleared and has no bound of its
    // own.
    static_assert(sizeof(kPaperTexture) == kPaperTextureSize * kPaperTextureSize);
    wxImage image(kPaperTextureSize, kPaperTextureSize, false);
    unsigned char* rgb = image.GetData();
    for (const unsigned char level : kPaperTexture) {
        *rgb++ = level;
        *rgb++ = level;
        *rgb++ = level;
    }
    return wxBitmap(image);
}

wxBitmap ArrowBitmap() {
    return wxBitmap(kArrowXpm);
}

wxIcon ProgramIcon() {
    return wxIcon(kIconXpm);
}

}  // namespace res
