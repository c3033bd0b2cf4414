#include "res/Resources.h"

#include "res/Arrow.xpm"
#include "res/Icon.xpm"

namespace res {

wxBitmap ArrowBitmap() {
    return wxBitmap(kArrowXpm);
}

wxIcon ProgramIcon() {
    return wxIcon(kIconXpm);
}

}  // namespace res
