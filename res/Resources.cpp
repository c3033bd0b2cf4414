#include "res/Resources.h"

#include "res/Arrow.xpm"
#include "res/Icon.xpm"
#include "res/PaperTexture.xpm"

namespace res {

wxBitmap PaperTexture() {
    return wxBitmap(kPaperTextureXpm);
}

wxBitmap ArrowBitmap() {
    return wxBitmap(kArrowXpm);
}

wxIcon ProgramIcon() {
    return wxIcon(kIconXpm);
}

}  // namespace res
