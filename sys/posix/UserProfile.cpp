#include "sys/Profile.h"

namespace sys {

// Without a registry the profile is a text file in the user's settings folder.
Profile Profile::ForUser() {
    return Profile(DefaultPath());
}

}  // namespace sys
