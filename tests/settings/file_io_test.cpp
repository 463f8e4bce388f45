#include "file_io.h"
#include "test_support.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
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

// Gives file to the unprivileged child that HoldsWithoutPrivileges runs ("nobody" when the
// tests run as root; otherwise the child is the test's own user and owns it already), or to root.
bool GiveTo(const std::string& file, bool child) {
    if (::geteuid() != 0) {
        return child;
    }
    const unsigned id = child ? 65534 : 0;
    return ::chown(file.c_str(), id, id) == 0;
}

struct Owner {
    uid_t uid;
    gid_t gid;
    bool operator==(const Owner&) const = default;
};

Owner OwnerOf(const std::string& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return {st.st_uid, st.st_gid};
}

// What a save as an unprivileged user does to an existing file, by the rights on the file and on
// its folder. "root" is the test's own user when it runs as root; the child is someone else.
struct PermissionCase {
    const char* what;
    bool folderIsChilds;
    mode_t folderMode;
    bool fileIsChilds;
    mode_t fileMode;
    bool saved;
    ErrorKind kind; // when refused
};

void PrintTo(const PermissionCase& c, std::ostream* os) {
    *os << c.what;
}

class SaveByRights : public testing::TestWithParam<PermissionCase> {};

TEST_P(SaveByRights, HonoursTheFilesProtectionAndKeepsItsOwner) {
    const PermissionCase& c = GetParam();
    if (!(c.folderIsChilds && c.fileIsChilds) && ::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a file to another user";
    }
    TempDir dir;
    const std::string folder = dir / "shared";
    fs::create_directory(folder);
    const std::string file = folder + "/flarmcfg.txt";
    std::ofstream(file, std::ios::binary) << "old";
    // The temporary folder itself is the test user's alone.
    fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
    ASSERT_TRUE(GiveTo(folder, c.folderIsChilds));
    ASSERT_TRUE(GiveTo(file, c.fileIsChilds));
    ASSERT_EQ(::chmod(file.c_str(), c.fileMode), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    const Owner owner = OwnerOf(file);

    EXPECT_TRUE(test::HoldsWithoutPrivileges([&] {
        const Result<> replaced = ReplaceFileContent(file, "new");
        if (c.saved) {
            return replaced.ok();
        }
        return !replaced && replaced.error().kind == c.kind && replaced.error().errnum == EACCES &&
               replaced.error().file == file;
    }));
    EXPECT_EQ(ReadBytes(file), c.saved ? "new" : "old");
    EXPECT_EQ(ModeOf(file), c.fileMode);
    EXPECT_TRUE(OwnerOf(file) == owner) << "the file changed hands";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveByRights,
    testing::Values(
        PermissionCase{"own read-only file", true, 0755, true, 0444, false, ErrorKind::ReadOnly},
        PermissionCase{"another users file in a shared folder", false, 0777, false, 0644, false,
                       ErrorKind::System},
        // In place: the folder takes no new file, or a new file could not be given to root.
        PermissionCase{"own file in a folder without write right", false, 0555, true, 0640, true,
                       ErrorKind::System},
        PermissionCase{"another users file that all may write", false, 0777, false, 0666, true,
                       ErrorKind::System}),
    test::CaseName{});

// Written in place, the file cannot keep its old content when the write fails; the failure is
// reported, not swallowed.
TEST(ReplaceFileContent, AFailedWriteInPlaceIsReported) {
    TempDir dir;
    const std::string folder = dir / "shared";
    fs::create_directory(folder);
    const std::string file = folder + "/flarmcfg.txt";
    std::ofstream(file, std::ios::binary) << "old";
    fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
    ASSERT_TRUE(GiveTo(file, true));
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    EXPECT_TRUE(test::HoldsWithoutPrivileges([&] {
        // A file-size limit stands in for a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{100, 100};
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
            return false;
        }
        const Result<> replaced = ReplaceFileContent(file, std::string(200, 'n'));
        return !replaced && replaced.error().errnum == EFBIG;
    }));
    EXPECT_EQ(ReadBytes(file), std::string(100, 'n'));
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
