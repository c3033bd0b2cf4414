#include "ui/toolkit/DisplayDensity.h"

#include <wx/image.h>
#include <wx/window.h>

namespace ui {

wxBitmap AtDisplayDensity(const wxWindow& window, const wxBitmap& bitmap) {
    const wxSize size = window.FromDIP(bitmap.GetSize());
    if (!bitmap.IsOk() || size == bitmap.GetSize()) {
        return bitmap;
    }
    wxImage image = bitmap.ConvertToImage();
    image.Rescale(size.GetWidth(), size.GetHeight(), wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image);
}

}  // namespace ui
