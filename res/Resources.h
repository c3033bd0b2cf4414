#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>

// The images the program carries inside itself, so that it runs from any folder. They are made
// by make_images.py beside them.
namespace res {

// Bitmap 130: the 384 x 384 light grey paper that the dialogs and their buttons are drawn on.
wxBitmap PaperTexture();
// Bitmap 134: the 32 x 22 downward arrow between the two path lists.
wxBitmap ArrowBitmap();
// Icon 128: the program's icon.
wxIcon ProgramIcon();

}  // namespace res
