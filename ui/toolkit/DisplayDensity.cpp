#include "ui/toolkit/DisplayDensity.h"

#include <wx/event.h>
#include <wx/image.h>
#include <wx/window.h>

namespace ui {

int DensityOf(const wxWindow& window) {
    return window.FromDIP(kBaseDensity);
}

int DensityAfter(const wxDPIChangedEvent& event) {
#ifdef wxHAS_DPI_INDEPENDENT_PIXELS
    // The toolkit scales its pixels itself: the program's stay as they are.
    (void)event;
    return kBaseDensity;
#else
    // The window's own density may not have followed yet while the event is handled.
    return event.GetNewDPI().GetHeight();
#endif
}

int AtDensity(int length, int density) {
    // Rounded as the toolkit's own FromDIP rounds, half away from zero.
    const long long scaled = static_cast<long long>(length) * density;
    const long long half = kBaseDensity / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / kBaseDensity
                                        : (scaled - half) / kBaseDensity);
}

wxBitmap AtDensity(const wxBitmap& bitmap, int density) {
    if (!bitmap.IsOk() || density == kBaseDensity) {
        return bitmap;
    }
    const wxSize size(AtDensity(bitmap.GetWidth(), density),
                      AtDensity(bitmap.GetHeight(), density));
    wxImage image = bitmap.ConvertToImage();
    image.Rescale(size.GetWidth(), size.GetHeight(), wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image);
}

}  // namespace ui
