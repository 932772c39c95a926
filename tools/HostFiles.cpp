/*
 * Reads and writes whole files and makes chains of folders with stdio and POSIX calls. Each
 * function hands the errno value of the failing call to Failed, which turns it into text and
 * returns false; on success `error` is left as it was.
 */
#include "tools/HostFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace nuvltools {

namespace {

bool Failed(std::string& error, int code) {
    error = std::strerror(code);
    return false;
}

}  // namespace

bool ReadFile(const std::string& path, std::string& text, std::string& error) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        return Failed(error, errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return Failed(error, EISDIR);
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return Failed(error, errno);
    }
    text.clear();
    char buffer[1 << 16];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, read);
    }
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart. errno
    // is saved because fclose may change it.
    const bool failed = std::ferror(file) != 0;
    const int readError = errno;
    std::fclose(file);
    return failed ? Failed(error, readError) : true;
}

bool WriteFile(const std::string& path, const std::string& text, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return Failed(error, errno);
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int writeError = errno;
    // Buffered bytes may be written only now, so a full disk can first show here. An earlier write
    // error takes precedence over that of the close.
    if (std::fclose(file) != 0) {
        return Failed(error, written ? errno : writeError);
    }
    return written ? true : Failed(error, writeError);
}

bool MakeDirectories(const std::string& path, std::string& error) {
    // Each prefix that ends before a slash, then the whole path.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string prefix = path.substr(0, end);
        if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) {
            return Failed(error, errno);
        }
        if (end == std::string::npos) {
            break;
        }
    }
    // mkdir also reports EEXIST for a plain file, so the final path is checked for being a folder.
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        return Failed(error, errno);
    }
    return S_ISDIR(info.st_mode) ? true : Failed(error, ENOTDIR);
}

}  // namespace nuvltools
