#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>

// The images the program carries inside itself, so that it runs from any folder.
namespace res {

// Bitmap 134: the 32 x 22 downward arrow between the two path lists.
wxBitmap ArrowBitmap();
// Icon 128: the program's icon.
wxIcon ProgramIcon();

}  // namespace res
