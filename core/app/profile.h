#pragma once
// The application profile (base folder, language, date format) and the reader
// of other programs' profile values. Both live in INI files under the
// configuration folders: the profile path "ROOT/Software/Vendor/Product/Section"
// is the file Vendor/Product.ini, section [Section], below $XDG_CONFIG_HOME for
// the current user and below the system configuration folder otherwise.

#include <string>

namespace orvalo {

// $XDG_CONFIG_HOME/Quorvane/Orvalo2.ini
std::string ProfileFilePath();

std::string GetProfileString(const std::string& name, const std::string& defaultValue);
int GetProfileInt(const std::string& name, int defaultValue);
bool WriteProfileString(const std::string& name, const std::string& value);
bool WriteProfileInt(const std::string& name, int value);

// The value of a slash-separated profile path, or an empty text when the
// path has fewer than two parts or anything is missing. Empty parts are skipped;
// the root "HKEY_CURRENT_USER" (any case) selects the user's folder.
std::string ReadRegistryPath(const std::string& path, const std::string& valueName);
// The INI file that holds the values of a profile path; empty when the path
// has fewer than two parts after the root.
std::string RegistryPathFile(const std::string& path);

}  // namespace orvalo
