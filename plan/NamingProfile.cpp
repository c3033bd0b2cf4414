/*
 * Moves the naming choices between NamingOptions and the profile's CONFIG section. Reading
 * replaces each unusable value by its default on its own, so a bad one does not cost the others.
 * Writing stores the enums as their integer values, so renumbering an enumerator changes what
 * profiles already kept mean.
 */
#include "plan/NamingProfile.h"

#include "plan/NameParts.h"

namespace {

constexpr const char* kSection = "CONFIG";

std::string AffixOf(const sys::Profile& profile, const char* key) {
    std::string text = profile.GetProfileString(kSection, key, "");
    return CheckAffix(text) ? std::string() : text;
}

}  // namespace

NamingOptions ReadNamingOptions(const sys::Profile& profile) {
    NamingOptions naming;
    naming.format =
        NameFormatOf(profile.GetProfileInt(kSection, "NAMEFORMAT", 0)).value_or(NameFormat::Stamp);
    naming.prefix = AffixOf(profile, "PREFIX");
    naming.suffix = AffixOf(profile, "SUFFIX");
    const int digits = profile.GetProfileInt(kSection, "DIGITS", 0);
    naming.digits = digits >= kFewestDigits && digits <= kMostDigits ? digits : 0;
    naming.folders =
        DateFoldersOf(profile.GetProfileInt(kSection, "FOLDERS", 0)).value_or(DateFolders::None);
    return naming;
}

bool WriteNamingOptions(sys::Profile& profile, const NamingOptions& naming) {
    bool kept = profile.WriteProfileInt(kSection, "NAMEFORMAT", static_cast<int>(naming.format));
    // The write stands before "&& kept", so a failed write does not keep the later values from
    // being written.
    kept = profile.WriteProfileString(kSection, "PREFIX", naming.prefix) && kept;
    kept = profile.WriteProfileString(kSection, "SUFFIX", naming.suffix) && kept;
    kept = profile.WriteProfileInt(kSection, "FOLDERS", static_cast<int>(naming.folders)) && kept;
    return profile.WriteProfileInt(kSection, "DIGITS", naming.digits) && kept;
}
