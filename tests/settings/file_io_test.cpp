#include "file_io.h"
#include "test_support.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnix {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;

mode_t ModeOf(const std::string& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return st.st_mode & 07777;
}

TEST(ReplaceFileContent, KeepsTheReplacedFilesPermissions) {
    TempDir dir;
    const std::string file = dir.Write("flarmcfg.txt", "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(ReplaceFileContent(file, "new"));
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(ModeOf(file), 0640u);
}

TEST(ReplaceFileContent, NewFilesFollowTheUmask) {
    TempDir dir;
    const mode_t old = ::umask(027);
    const Result<> replaced = ReplaceFileContent(dir / "flarmcfg.txt", "new");
    ::umask(old);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(ModeOf(dir / "flarmcfg.txt"), 0640u);
}

TEST(ReplaceFileContent, FollowsChainsOfLinksAndDanglingLinks) {
    TempDir dir;
    fs::create_directory(dir / "sub");
    const std::string target = dir.Write("sub/real.txt", "old");
    fs::create_symlink("sub/real.txt", dir / "first");
    fs::create_symlink(dir / "first", dir / "second"); // absolute, to a link
    ASSERT_TRUE(ReplaceFileContent(dir / "second", "new"));
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_TRUE(fs::is_symlink(dir / "second"));

    fs::create_symlink("sub/created.txt", dir / "dangling");
    ASSERT_TRUE(ReplaceFileContent(dir / "dangling", "made"));
    EXPECT_EQ(ReadBytes(dir / "sub/created.txt"), "made");

    fs::create_symlink("loop", dir / "loop");
    const Result<> looped = ReplaceFileContent(dir / "loop", "x");
    ASSERT_FALSE(looped);
    EXPECT_EQ(looped.error().errnum, ELOOP);
}

TEST(ReplaceFileContent, RefusesAFolderWithoutLeavingATemporaryFile) {
    TempDir dir;
    fs::create_directory(dir / "folder");
    ASSERT_FALSE(ReplaceFileContent(dir / "folder", "x"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    ASSERT_FALSE(ReplaceFileContent(dir / "folder/", "x"));
    ASSERT_FALSE(ReplaceFileContent(dir / "new-folder/", "x"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
}

TEST(ReplaceFileContent, FolderWithoutWriteRightIsRefused) {
    TempDir dir;
    const std::string file = dir.Write("flarmcfg.txt", "old");
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    EXPECT_TRUE(test::HoldsWithoutPrivileges([&] {
        const Result<> replaced = ReplaceFileContent(file, "new");
        return !replaced && replaced.error().errnum == EACCES && ReadBytes(file) == "old";
    }));
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
}

TEST(ReadRegularFile, ReadsUpToTheLimitAndRefusesMore) {
    TempDir dir;
    const struct {
        std::size_t size;
        bool ok;
    } cases[] = {{0, true}, {1, true}, {99, true}, {100, true}, {101, false}, {5000, false}};
    for (const auto& c : cases) {
        const std::string file = dir.Write("f.txt", std::string(c.size, 'x'));
        const Result<std::string> r = ReadRegularFile(file, 100);
        EXPECT_EQ(r.ok(), c.ok) << c.size;
        EXPECT_EQ(r ? r.value().size() : 0, c.ok ? c.size : 0) << c.size;
    }
}

// Kernel files state a size of 0 whatever they hold: the reader must not trust the size.
TEST(ReadRegularFile, ReadsPastTheStatedSizeUpToTheLimit) {
    const std::string file = "/proc/version";
    std::ifstream stream(file, std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(stream), {}};
    ASSERT_GT(expected.size(), 10u);

    const Result<std::string> whole = ReadRegularFile(file, 1024 * 1024);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole.value(), expected);

    const Result<std::string> cut = ReadRegularFile(file, 10);
    ASSERT_FALSE(cut);
    EXPECT_EQ(cut.error().kind, ErrorKind::TooLarge);
    EXPECT_EQ(cut.error().limit, 10u);
}

TEST(ReadRegularFile, UnreadableFileIsRefused) {
    TempDir dir;
    const std::string file = dir.Write("f.txt", "secret");
    fs::permissions(dir.path(), fs::perms::others_exec | fs::perms::group_exec,
                    fs::perm_options::add);
    fs::permissions(file, fs::perms::none);
    EXPECT_TRUE(test::HoldsWithoutPrivileges([&] {
        const Result<std::string> r = ReadRegularFile(file, 100);
        return !r && r.error().errnum == EACCES;
    }));
}

} // namespace
} // namespace varnix
