#pragma once

// The file work of the sample hosts: reading a text, writing one, making an
// output folder. Each says why it failed, in the system's words (strerror).

#include <string>

namespace nuvltools {

// Reads the whole file as bytes. False, with the reason in `error`, when it
// cannot be read; a folder is refused as one ("Is a directory").
bool ReadFile(const std::string& path, std::string& text, std::string& error);

// Writes the text as the whole file, replacing what it held. False, with the
// reason in `error`, when it cannot be written.
bool WriteFile(const std::string& path, const std::string& text, std::string& error);

// Makes the folder and every missing folder above it. False, with the reason
// in `error`, when one cannot be made or a path on the way is not a folder.
bool MakeDirectories(const std::string& path, std::string& error);

}  // namespace nuvltools
