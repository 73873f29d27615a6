#include "frame/ModuleFile.h"

#include <dirent.h>
#include <dlfcn.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// Any object of the module will do: the loader finds the file that maps it.
const char kAddressInModule = 0;

std::string currentDirectory() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// Relative names are taken from the working directory, which at load time
// is the one the name was given in. Empty and "." components are dropped;
// ".." stays, since a symbolic link may stand before it.
std::string absoluteName(std::string_view name) {
  std::string joined(name);
  if (!name.starts_with('/')) joined = currentDirectory() + '/' + joined;
  std::string absolute;
  std::size_t start = 0;
  while (start <= joined.size()) {
    std::size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    const std::string_view component = std::string_view(joined).substr(start, end - start);
    if (!component.empty() && component != ".") {
      absolute += '/';
      absolute += component;
    }
    start = end + 1;
  }
  return absolute.empty() ? "/" : absolute;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::string moduleFileName() {
  Dl_info info{};
  if (dladdr(&kAddressInModule, &info) == 0 || !info.dli_fname || !*info.dli_fname) return {};
  return absoluteName(info.dli_fname);
}

std::optional<std::string> storedComponentName(const char* path) {
  const std::string_view name(path);
  const std::size_t slash = name.rfind('/');
  const std::string_view component =
      slash == std::string_view::npos ? name : name.substr(slash + 1);
  // Built in one step from a view: assigning "/" afterwards trips a false
  // -Wrestrict of g++ 12 at -O3.
  const std::string directory(slash == std::string_view::npos ? std::string_view(".")
                              : slash == 0                    ? std::string_view("/")
                                                              : name.substr(0, slash));
  struct stat target {};
  if (component.empty() || stat(path, &target) != 0) return std::nullopt;

  // Closed also when memory runs out while an entry's name is kept.
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(directory.c_str()), closedir);
  if (!listing) return std::nullopt;
  // The exact spelling if it is there; else, on a file system that ignores
  // case, the entry that is the same file.
  std::optional<std::string> found;
  while (const dirent* entry = readdir(listing.get())) {
    if (entry->d_name == component) {
      found = entry->d_name;
      break;
    }
    struct stat candidate {};
    if (!found && component.size() == std::strlen(entry->d_name) &&
        strncasecmp(entry->d_name, component.data(), component.size()) == 0 &&
        fstatat(dirfd(listing.get()), entry->d_name, &candidate, 0) == 0 &&
        sameFile(candidate, target))
      found = entry->d_name;
  }
  return found;
}
