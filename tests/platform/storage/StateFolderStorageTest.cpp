// The state folder's files: written whole and read back, a damaged one kept aside with one line, an
// unwritable folder said once, two writers never leaving a torn file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/storage/StateFolderStorage.h"

using namespace crossnumber;
namespace fs = std::filesystem;

namespace {

class StateFolderStorageTest : public testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("crossnumber-state-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    folder = root / "crossnumber";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(root, fs::perms::owner_all, ignored);
    if (fs::exists(folder)) fs::permissions(folder, fs::perms::owner_all, ignored);
    fs::remove_all(root, ignored);
  }

  StateFolderStorage storage() {
    return StateFolderStorage(folder, [this](const std::string& line) { lines.push_back(line); });
  }

  std::vector<fs::path> filesInFolder() const {
    std::vector<fs::path> files;
    if (fs::exists(folder))
      for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
  }

  fs::path root, folder;
  std::vector<std::string> lines;
};

TEST_F(StateFolderStorageTest, TheFolderComesFromXdgStateHomeOrHome) {
  EXPECT_EQ(StateFolderStorage::folderFromEnvironment("/x/state", "/home/p"), fs::path("/x/state/crossnumber"));
  EXPECT_EQ(StateFolderStorage::folderFromEnvironment(nullptr, "/home/p"),
            fs::path("/home/p/.local/state/crossnumber"));
  // A relative XDG_STATE_HOME is ignored.
  EXPECT_EQ(StateFolderStorage::folderFromEnvironment("state", "/home/p"),
            fs::path("/home/p/.local/state/crossnumber"));
  EXPECT_FALSE(StateFolderStorage::folderFromEnvironment(nullptr, nullptr));
  EXPECT_FALSE(StateFolderStorage::folderFromEnvironment("", ""));
}

TEST_F(StateFolderStorageTest, ARecordIsStoredWholeReadBackAndForgotten) {
  StateFolderStorage kept = storage();
  EXPECT_FALSE(kept.fetch(5));
  kept.store(5, "{\"first\": 1}\n");
  kept.store(5, "{\"second\": 2}\n");
  kept.store(1656, "other");
  EXPECT_EQ(kept.fetch(5), "{\"second\": 2}\n");
  EXPECT_EQ(kept.fetch(1656), "other");
  // Nothing else is left in the folder: no temporary file.
  EXPECT_EQ(filesInFolder(), (std::vector<fs::path>{"puzzle-1656.json", "puzzle-5.json"}));
  // The folder it made is its owner's alone.
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(kept.forget(5));
  EXPECT_FALSE(kept.forget(5));
  EXPECT_FALSE(kept.fetch(5));
  EXPECT_TRUE(lines.empty());
}

TEST_F(StateFolderStorageTest, WhatCannotBeReadIsKeptAsideWithOneLine) {
  StateFolderStorage kept = storage();
  fs::create_directories(folder / "puzzle-7.json");  // a directory in the file's place
  EXPECT_FALSE(kept.fetch(7));
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_NE(lines[0].find("puzzle #7"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("kept as"), std::string::npos) << lines[0];
  EXPECT_FALSE(fs::exists(folder / "puzzle-7.json"));
  // Now it can be stored again, and the one kept aside is still there.
  kept.store(7, "new");
  EXPECT_EQ(kept.fetch(7), "new");
  EXPECT_EQ(filesInFolder().size(), 2U);

  // A damaged file set aside by the game: two of them on the same second keep both.
  kept.setAside(7, "not JSON at byte 0");
  kept.store(7, "newer");
  kept.setAside(7, "not JSON at byte 0");
  EXPECT_EQ(filesInFolder().size(), 3U);
  EXPECT_EQ(lines.size(), 3U);
  EXPECT_NE(lines[1].find("(not JSON at byte 0)"), std::string::npos) << lines[1];
}

TEST_F(StateFolderStorageTest, AHugeFileIsReadOnlyToItsLimit) {
  fs::create_directories(folder);
  std::ofstream(folder / "puzzle-3.json") << std::string(1024 * 1024, 'x');
  std::optional<std::string> bytes = storage().fetch(3);
  ASSERT_TRUE(bytes);
  EXPECT_GE(bytes->size(), StateFolderStorage::readLimit);
  EXPECT_LT(bytes->size(), StateFolderStorage::readLimit + 4096);
}

TEST_F(StateFolderStorageTest, AFolderThatCannotBeMadeIsSaidOnceAndPlayGoesOn) {
  std::ofstream(folder) << "a file where the folder should be";
  StateFolderStorage kept = storage();
  kept.store(5, "one");
  kept.store(5, "two");
  kept.store(6, "three");
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_NE(lines[0].find("cannot keep the progress"), std::string::npos) << lines[0];
  EXPECT_FALSE(kept.fetch(5));
}

// Permissions bind no root, so the child that checks them gives up root first.
TEST_F(StateFolderStorageTest, NoPermissionIsSaidOnceAndNothingIsLost) {
  fs::create_directories(folder);
  std::ofstream(folder / "puzzle-5.json") << "kept";
  fs::permissions(folder / "puzzle-5.json", fs::perms::none);
  fs::permissions(root, fs::perms::owner_all | fs::perms::others_exec | fs::perms::others_read);
  fs::permissions(folder,
                  fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    std::vector<std::string> said;
    StateFolderStorage kept(folder, [&](const std::string& line) { said.push_back(line); });
    bool fetched = kept.fetch(5).has_value();  // unreadable: set aside fails too (the folder is read-only)
    kept.store(5, "x");
    kept.store(5, "y");
    std::string report = std::to_string(fetched) + " " + std::to_string(said.size()) + "\n";
    for (const std::string& line : said) report += line + "\n";
    (void)!::write(pipeEnds[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string report;
  char buffer[512];
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, got);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Not read; one line for the file that cannot be read or moved, one for the folder that takes nothing.
  EXPECT_EQ(report.substr(0, 4), "0 2\n") << report;
  EXPECT_NE(report.find("cannot be kept aside"), std::string::npos) << report;
  EXPECT_NE(report.find("cannot keep the progress"), std::string::npos) << report;
  fs::permissions(folder, fs::perms::owner_all);
  fs::permissions(folder / "puzzle-5.json", fs::perms::owner_read);
  std::ifstream file(folder / "puzzle-5.json");
  std::string kept((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "kept");
}

// Two processes saving one puzzle over and over: every read finds one whole record of either.
TEST_F(StateFolderStorageTest, TwoWritersNeverLeaveATornFile) {
  const std::string first(3000, 'a'), second(2000, 'b');
  StateFolderStorage kept = storage();
  kept.store(9, first);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    StateFolderStorage other(folder, [](const std::string&) {});
    for (int i = 0; i < 200; ++i) other.store(9, second);
    ::_exit(0);
  }
  for (int i = 0; i < 200; ++i) {
    kept.store(9, first);
    std::optional<std::string> bytes = kept.fetch(9);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(*bytes == first || *bytes == second) << bytes->size();
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(filesInFolder(), (std::vector<fs::path>{"puzzle-9.json"}));
}

}  // namespace
