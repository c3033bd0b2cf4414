/*
 * Keeps profile values under HKEY_CURRENT_USER, each section being a subkey of keyPath and each
 * key a value in it. Reads give nothing on any failure, while writes create the section's key when
 * it is missing and report success as a bool.
 */
#include "sys/RegistryProfileStore.h"

#include <vector>

namespace sys {

RegistryProfileStore::RegistryProfileStore(std::string path) : keyPath(std::move(path)) {}

std::string RegistryProfileStore::SectionKey(const std::string& section) const {
    return keyPath + '\\' + section;
}

// Asks for the size first, then reads into a buffer of that size. A value of another type than
// REG_SZ counts as absent.
std::optional<std::string> RegistryProfileStore::ReadString(const std::string& section,
                                                            const std::string& key) const {
    const std::string sectionKey = SectionKey(section);
    DWORD size = 0;
    if (::RegGetValueA(HKEY_CURRENT_USER, sectionKey.c_str(), key.c_str(), RRF_RT_REG_SZ, nullptr,
                       nullptr, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The size counts the terminating zero; a value changed in between reports a new size.
    std::vector<char> text(size + 1);
    // The call takes the buffer's room in size and overwrites it: "abc" reports 4, so 5 bytes are
    // offered. If the value has outgrown them meanwhile, the read fails and gives nothing.
    size = static_cast<DWORD>(text.size());
    if (::RegGetValueA(HKEY_CURRENT_USER, sectionKey.c_str(), key.c_str(), RRF_RT_REG_SZ, nullptr,
                       text.data(), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // Ends at the first zero byte, so neither the terminator nor the spare byte enters the string.
    return std::string(text.data());
}

std::optional<int> RegistryProfileStore::ReadInt(const std::string& section,
                                                 const std::string& key) const {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_CURRENT_USER, SectionKey(section).c_str(), key.c_str(),
                       RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // Undoes the cast in WriteInt: -1 is stored as 0xFFFFFFFF and comes back as -1.
    return static_cast<int>(value);
}

bool RegistryProfileStore::WriteInt(const std::string& section, const std::string& key, int value) {
    HKEY handle = nullptr;
    // Opens the key or creates it with any missing parents; KEY_SET_VALUE is all the write below
    // needs.
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, nullptr,
                          REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &handle,
                          nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const auto number = static_cast<DWORD>(value);
    const LONG result = ::RegSetValueExA(handle, key.c_str(), 0, REG_DWORD,
                                         reinterpret_cast<const BYTE*>(&number), sizeof number);
    ::RegCloseKey(handle);
    return result == ERROR_SUCCESS;
}

bool RegistryProfileStore::WriteString(const std::string& section, const std::string& key,
                                       const std::string& value) {
    HKEY handle = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, nullptr,
                          REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &handle,
                          nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // The size counts the terminating zero.
    const LONG result = ::RegSetValueExA(handle, key.c_str(), 0, REG_SZ,
                                         reinterpret_cast<const BYTE*>(value.c_str()),
                                         static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(handle);
    return result == ERROR_SUCCESS;
}

}  // namespace sys
