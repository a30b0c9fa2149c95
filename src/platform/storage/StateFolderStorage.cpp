// Files of the state folder, read whole and replaced whole with POSIX calls (the standard library has no
// fsync).
#include "StateFolderStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>

namespace crossnumber {

namespace {

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::string errorText(int error) { return std::strerror(error); }

// Writes all of `bytes`; false with errno set when it cannot.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes `folder` and every missing folder above it, each readable by its owner alone, as the XDG base
// directory rules ask of folders made for state; the reason when that fails.
std::optional<std::string> madeFolder(const std::filesystem::path& folder) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
    return errorText(errno);
  }
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) return errorText(errno);
  if (!S_ISDIR(status.st_mode)) return errorText(ENOTDIR);
  return std::nullopt;
}

}  // namespace

StateFolderStorage::StateFolderStorage(std::filesystem::path folder, Say say)
    : folder_(std::move(folder)), say_(std::move(say)) {}

std::optional<std::filesystem::path> StateFolderStorage::folderFromEnvironment(const char* xdgStateHome,
                                                                               const char* home) {
  // A relative XDG_STATE_HOME is to be ignored, as the XDG base directory rules have it.
  if (xdgStateHome && xdgStateHome[0] == '/') return std::filesystem::path(xdgStateHome) / "crossnumber";
  if (home && home[0] != '\0') return std::filesystem::path(home) / ".local" / "state" / "crossnumber";
  return std::nullopt;
}

std::filesystem::path StateFolderStorage::fileOf(int number) const {
  return folder_ / ("puzzle-" + std::to_string(number) + ".json");
}

std::optional<std::string> StateFolderStorage::fetch(int number) {
  const std::filesystem::path file = fileOf(number);
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    setAside(number, errorText(errno));
    return std::nullopt;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    setAside(number, "not a file");
    return std::nullopt;
  }
  std::string bytes;
  char buffer[4096];
  while (bytes.size() < readLimit) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int error = errno;
      ::close(fd);
      setAside(number, errorText(error));
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

void StateFolderStorage::store(int number, std::string_view bytes) {
  const std::filesystem::path file = fileOf(number);
  // A temporary file of this process alone: two runs never write into one file.
  const std::filesystem::path temporary = file.string() + "." + std::to_string(::getpid()) + ".tmp";
  auto cannot = [&](const std::string& why) {
    ::unlink(temporary.c_str());
    if (toldCannotStore_) return;
    toldCannotStore_ = true;
    say_("cannot keep the progress in " + quoted(folder_) + ": " + why + "; play goes on without it");
  };
  if (std::optional<std::string> why = madeFolder(folder_)) return cannot(*why);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return cannot(errorText(errno));
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
    int failure = errno;
    ::close(fd);
    return cannot(errorText(failure));
  }
  if (::close(fd) != 0) return cannot(errorText(errno));
  if (::rename(temporary.c_str(), file.c_str()) != 0) return cannot(errorText(errno));
  // The rename itself lasts once the folder is synced; a folder that cannot be opened only loses that.
  int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

void StateFolderStorage::setAside(int number, std::string_view reason) {
  const std::filesystem::path file = fileOf(number);
  const std::string stem = file.string() + ".damaged-" + std::to_string(std::time(nullptr));
  std::filesystem::path aside = stem;
  for (int k = 2; std::filesystem::exists(std::filesystem::symlink_status(aside)) && k < 100; ++k)
    aside = stem + "-" + std::to_string(k);
  std::string line = "the progress of puzzle #" + std::to_string(number) + " in " + quoted(file) + " is unusable (" +
                     std::string(reason) + ")";
  if (::rename(file.c_str(), aside.c_str()) == 0)
    say_(line + "; kept as " + quoted(aside) + ", the puzzle starts empty");
  else
    say_(line + " and cannot be kept aside (" + errorText(errno) + "); the puzzle starts empty");
}

bool StateFolderStorage::forget(int number) {
  std::error_code error;
  return std::filesystem::remove(fileOf(number), error);
}

}  // namespace crossnumber
