/*
 * Joins the parts of a new base name and makes the sample name through the same ComposeBase, so
 * the example follows the same joining rules.
 */
#include "plan/BaseName.h"

#include "plan/DateFolders.h"
#include "plan/NameFormat.h"
#include "sys/PathSyntax.h"

std::string ComposeBase(const NamingOptions& naming, bool keepName, std::string_view middle,
                        std::string_view oldBase) {
    std::string base = naming.prefix;
    base += middle;
    // With prefix "A_" and no suffix, the stamp 20040123-102334 and old name IMG_1234 give
    // A_20040123-102334_IMG_1234.
    if (keepName && naming.format != NameFormat::Keep) {
        base += '_';
        base += oldBase;
    }
    base += naming.suffix;
    return base;
}

std::string ExampleName(const NamingOptions& naming, bool keepName) {
    constexpr std::string_view kStamp = "20040123-102334";
    constexpr std::string_view kOldBase = "IMG_1234";
    std::string middle;
    if (naming.format == NameFormat::Keep) {
        middle = kOldBase;
    } else if (IsNumbered(naming.format)) {
        // A format that yields no count key is numbered under an empty one.
        middle = NumberedBase(CountKeyOf(naming.format, kStamp).value_or(""), 1,
                              DigitsOf(naming.format, naming.digits));
    } else {
        middle = kStamp;
    }
    const std::string name = ComposeBase(naming, keepName, middle, kOldBase) + ".JPG";
    // The folder comes from the same stamp as the name, so the two agree.
    const std::string folder = DateFolderOf(naming.folders, kStamp);
    return folder.empty() ? name : sys::JoinPath(folder, name);
}
