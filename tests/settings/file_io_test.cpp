#include "file_io.h"
#include "test_support.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Stands in for a file system that fixes modes: when set, fchmod gives the file this mode and
// fails with ENOSYS, as a FAT or FUSE mount answers. This program's own definition takes the
// place of the C library's for the code under test.
static std::optional<mode_t> fixedMode;

extern "C" int fchmod(int fd, mode_t mode) noexcept {
    if (!fixedMode) {
        return static_cast<int>(::syscall(SYS_fchmod, fd, mode));
    }
    ::syscall(SYS_fchmod, fd, *fixedMode);
    errno = ENOSYS;
    return -1;
}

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

// A save removes what saves that died left beside it, and nothing else: not a live save's
// temporary file (it holds a lock), nor any other file.
TEST(ReplaceFileContent, RemovesOnlyTheTemporaryFilesOfSavesThatDied) {
    TempDir dir;
    const std::string dead = dir.Write(".varnix-tool-Dead00", "partial");
    const std::string live = dir.Write(".varnix-tool-Live00", "partial");
    const std::string others[] = {dir.Write(".varnix-tool-longer-name", "x"),
                                  dir.Write("varnix-tool-Dead00", "x"),
                                  dir.Write("flarmcfg.txt.bak", "x")};
    fs::create_directory(dir / ".varnix-tool-Fold00");
    const int held = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    const Result<> replaced = ReplaceFileContent(dir / "flarmcfg.txt", "new");
    ::close(held);
    ASSERT_TRUE(replaced);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(live));
    for (const std::string& other : others) {
        EXPECT_TRUE(fs::exists(other)) << other;
    }
    EXPECT_TRUE(fs::is_directory(dir / ".varnix-tool-Fold00"));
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

// Where the file system will not take the old file's mode, the mode it gives decides: a copy
// that the user can read and write and that opens the file to no one else replaces the file by
// rename; any other is no replacement, and the file is written in place, keeping its mode.
struct FixedModeCase {
    const char* what;
    mode_t oldMode;
    mode_t fixed;
    bool renamed;
};

void PrintTo(const FixedModeCase& c, std::ostream* os) {
    *os << c.what;
}

class SaveWhereModesAreFixed : public testing::TestWithParam<FixedModeCase> {};

TEST_P(SaveWhereModesAreFixed, RenamesOnlyACopyThatServesLikeTheOld) {
    const FixedModeCase& c = GetParam();
    TempDir dir;
    const std::string folder = dir / "card";
    fs::create_directory(folder);
    const std::string file = folder + "/flarmcfg.txt";
    std::ofstream(file, std::ios::binary) << "old";
    fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
    ASSERT_TRUE(GiveTo(folder, true));
    ASSERT_TRUE(GiveTo(file, true));
    ASSERT_EQ(::chmod(file.c_str(), c.oldMode), 0);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    EXPECT_TRUE(test::HoldsWithoutPrivileges([&] {
        fixedMode = c.fixed;
        return ReplaceFileContent(file, "new").ok();
    }));
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(after.st_ino != before.st_ino, c.renamed) << "renamed";
    EXPECT_EQ(after.st_mode & 07777, c.renamed ? c.fixed : c.oldMode);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveWhereModesAreFixed,
                         testing::Values(FixedModeCase{"the old files mode", 0640, 0640, true},
                                         FixedModeCase{"closed to the group", 0664, 0600, true},
                                         FixedModeCase{"more for the owner only", 0640, 0740, true},
                                         FixedModeCase{"readable by others", 0640, 0644, false},
                                         FixedModeCase{"writable by the group", 0644, 0664, false},
                                         FixedModeCase{"not writable by the user", 0644, 0444,
                                                       false}),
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

// A path longer than the buffer a symbolic link's stated size suggests: /proc states 64 bytes
// for every fd link, whatever its target.
TEST(ReplaceFileContent, FollowsALinkLongerThanItsStatedSize) {
    TempDir dir;
    std::string folder = dir.path().string();
    while (folder.size() < 700) {
        folder += "/" + std::string(60, 'd');
    }
    fs::create_directories(folder);
    const std::string file = folder + "/flarmcfg.txt";
    std::ofstream(file, std::ios::binary) << "old";
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const Result<> replaced = ReplaceFileContent(link, "new");
    ::close(fd);
    ASSERT_TRUE(replaced) << replaced.error();
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

// Files left in folder besides the one named keep.
std::vector<std::string> OthersIn(const std::string& folder, const std::string& keep) {
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != keep) {
            others.push_back(entry.path().filename().string());
        }
    }
    return others;
}

// Whether the folder's file system gives unnamed temporary files; where it does, a save leaves
// no name behind at any moment but the rename itself.
bool HasUnnamedFiles(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

// Runs program (looked for in PATH, then in the system folders that root's PATH holds) and
// returns its exit status, or -1 when it could not be run.
int Run(std::vector<std::string> args) {
    for (const char* folder : {"", "/usr/sbin/", "/sbin/", "/usr/bin/"}) {
        const std::string program = folder + args.front();
        if (*folder != '\0' && ::access(program.c_str(), X_OK) != 0) {
            continue;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            std::vector<char*> argv;
            for (std::string& arg : args) {
                argv.push_back(arg.data());
            }
            argv.push_back(nullptr);
            // fusefat tells of the volume on stderr.
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            if (*folder == '\0') {
                ::execvp(program.c_str(), argv.data());
            } else {
                ::execv(program.c_str(), argv.data());
            }
            ::_exit(127);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
            return -1;
        }
        if (WEXITSTATUS(status) != 127) {
            return WEXITSTATUS(status);
        }
    }
    return -1;
}

constexpr long FuseMagic = 0x65735546;

// An 8 MiB FAT image made with mkfs.vfat and mounted read-write through fusefat, the way a card
// reaches a desktop without a kernel FAT driver. Files there have the owner and mode the mount
// gives them: fchmod and fchown with a real change fail with ENOSYS.
class FatCard {
public:
    // options go to fusefat's -o beside rw+.
    explicit FatCard(const std::string& options = "") {
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            skip_ = "no usable /dev/fuse";
            return;
        }
        const std::string image = dir_ / "card.img";
        std::ofstream(image, std::ios::binary).close();
        fs::resize_file(image, 8 << 20);
        const int made = Run({"mkfs.vfat", image});
        if (made != 0) {
            skip_ = made < 0 ? "mkfs.vfat (dosfstools) is not installed" : "mkfs.vfat failed";
            return;
        }
        fs::create_directory(dir_ / "card");
        fs::permissions(dir_.path(), fs::perms::others_exec, fs::perm_options::add);
        const int mounted = Run({"fusefat", "-o", "rw+" + options, image, root()});
        if (mounted < 0) {
            skip_ = "fusefat is not installed";
            return;
        }
        struct statfs st {};
        mounted_ = mounted == 0 && ::statfs(root().c_str(), &st) == 0 && st.f_type == FuseMagic;
    }
    FatCard(const FatCard&) = delete;
    FatCard& operator=(const FatCard&) = delete;
    ~FatCard() {
        if (!mounted_) {
            return;
        }
        // fusefat brings fusermount from fuse, or fusermount3 from fuse3.
        for (const char* program : {"fusermount", "fusermount3"}) {
            const int done = Run({program, "-u", root()});
            if (done == 0 || (done > 0 && Run({program, "-u", "-z", root()}) == 0)) {
                return;
            }
        }
        ADD_FAILURE() << "could not unmount " << root();
    }
    // Why the card cannot be had here, if it cannot.
    const std::optional<std::string>& skip() const { return skip_; }
    bool mounted() const { return mounted_; }
    std::string root() const { return dir_ / "card"; }
    std::string operator/(std::string_view name) const { return root() + "/" + std::string(name); }

private:
    TempDir dir_;
    std::optional<std::string> skip_;
    bool mounted_ = false;
};

#define REQUIRE_CARD(card)                                                                         \
    if ((card).skip()) {                                                                           \
        GTEST_SKIP() << "no FAT card: " << *(card).skip();                                         \
    }                                                                                              \
    ASSERT_TRUE((card).mounted()) << "fusefat did not mount the image"

struct CardCase {
    const char* what;
    const char* existing; // on the card before the save, or null
    const char* saved;    // the name the save is given
};

void PrintTo(const CardCase& c, std::ostream* os) {
    *os << c.what;
}

class SaveOnFat : public testing::TestWithParam<CardCase> {};

// The card's file system fixes owners and modes and is blind to case; the save still replaces
// the file whole, by rename, and leaves nothing beside it.
TEST_P(SaveOnFat, WritesTheNewBytesAsOneFile) {
    const CardCase& c = GetParam();
    FatCard card;
    REQUIRE_CARD(card);
    fs::create_directory(card / "SUB");
    const std::string folder = fs::path(card / c.saved).parent_path().string();
    if (c.existing != nullptr) {
        std::ofstream(card / c.existing, std::ios::binary) << std::string(3000, 'o');
    }
    const std::string bytes = "$PFLAC,S,BAUD,2\r\n";
    const Result<> replaced = ReplaceFileContent(card / c.saved, bytes);
    ASSERT_TRUE(replaced) << replaced.error();
    EXPECT_EQ(ReadBytes(card / c.saved), bytes);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_directory()) {
            names.push_back(entry.path().filename().string());
        }
    }
    ASSERT_EQ(names.size(), 1u) << "beside it: " << testing::PrintToString(names);
    if (c.existing != nullptr) {
        EXPECT_EQ(ReadBytes(card / c.existing), bytes) << "the old name shows the old file";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveOnFat,
    testing::Values(CardCase{"new file", nullptr, "flarmcfg.txt"},
                    CardCase{"upper case file through the lower case name", "FLARMCFG.TXT",
                             "flarmcfg.txt"},
                    CardCase{"new file in a subfolder", nullptr, "SUB/flarmcfg.txt"},
                    CardCase{"file in a subfolder", "SUB/flarmcfg.txt", "SUB/flarmcfg.txt"}),
    test::CaseName{});

// Written in place, a failed write would leave the file short; replaced by rename, the card keeps
// the old file whole and the temporary file goes.
TEST(SaveOnFat, AFailedWriteLeavesTheOldFile) {
    FatCard card;
    REQUIRE_CARD(card);
    const std::string old(3000, 'o');
    std::ofstream(card / "FLARMCFG.TXT", std::ios::binary) << old;
    EXPECT_TRUE(test::HoldsInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{100, 100};
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
            return false;
        }
        const Result<> replaced = ReplaceFileContent(card / "flarmcfg.txt", std::string(200, 'n'));
        return !replaced && replaced.error().errnum == EFBIG;
    }));
    EXPECT_EQ(ReadBytes(card / "flarmcfg.txt"), old);
    EXPECT_EQ(OthersIn(card.root(), "FLARMCFG.TXT"), std::vector<std::string>{});
}

// A card mounted for a desktop user: every file is the user's, whatever the save asks.
TEST(SaveOnFat, AnUnprivilegedUserSavesOnTheirCard) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to mount the card for another user";
    }
    FatCard card(",allow_other,uid=65534,gid=65534");
    REQUIRE_CARD(card);
    std::ofstream(card / "FLARMCFG.TXT", std::ios::binary) << "old";
    EXPECT_TRUE(test::HoldsWithoutPrivileges([&] {
        return ReplaceFileContent(card / "flarmcfg.txt", "new").ok() &&
               ReplaceFileContent(card / "other.txt", "made").ok();
    }));
    EXPECT_EQ(ReadBytes(card / "flarmcfg.txt"), "new");
    EXPECT_EQ(ReadBytes(card / "other.txt"), "made");
    EXPECT_EQ(std::distance(fs::directory_iterator(card.root()), {}), 2);
}

// A save that dies at any moment (SIGKILL: no handler runs) leaves the target with its old or its
// new bytes, never a mix. Where the file system gives unnamed files, the only file it can leave
// beside is a whole copy, named in the moment before the rename; the next save removes whatever
// a dead save left. Returns how many kills left a file beside the target.
int KillSavesAtRandom(const std::string& folder, int kills, bool unnamed) {
    const std::string target = folder + "/flarmcfg.txt";
    std::string first(256 << 10, 'a');
    std::string second(256 << 10, 'b');
    for (std::size_t i = 0; i < first.size(); i += 97) {
        first[i] = '\n';
        second[i] = '\r';
    }
    EXPECT_TRUE(ReplaceFileContent(target, first));

    // How long one save takes here, so that the kills fall across whole saves.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(ReplaceFileContent(target, i % 2 == 0 ? second : first));
    }
    const auto save = (std::chrono::steady_clock::now() - start) / 10;

    std::mt19937 random(20261216);
    std::uniform_int_distribution<long long> moment(0, 2 * save.count());
    int strays = 0;
    std::set<char> seen;
    for (int kill = 0; kill < kills && !testing::Test::HasFatalFailure(); ++kill) {
        int ready[2];
        if (::pipe(ready) != 0) {
            ADD_FAILURE() << "pipe";
            break;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1) {
                ::_exit(2);
            }
            for (int i = 0;; ++i) {
                if (!ReplaceFileContent(target, i % 2 == 0 ? second : first)) {
                    ::_exit(3);
                }
            }
        }
        ::close(ready[1]);
        char byte = 0;
        const bool started = child > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        const auto until = std::chrono::steady_clock::now() + decltype(save)(moment(random));
        while (std::chrono::steady_clock::now() < until) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!started || !WIFSIGNALED(status)) {
            ADD_FAILURE() << "the saving child stopped by itself: " << status;
            break;
        }

        const std::string now = ReadBytes(target);
        if (now != first && now != second) {
            ADD_FAILURE() << "kill " << kill << " left " << now.size() << " bytes";
            break;
        }
        seen.insert(now.front());
        const std::vector<std::string> others = OthersIn(folder, "flarmcfg.txt");
        strays += others.empty() ? 0 : 1;
        for (const std::string& other : others) {
            const std::string left = ReadBytes(folder + "/" + other);
            if (unnamed && left != first && left != second) {
                ADD_FAILURE() << "kill " << kill << " left " << other << " with " << left.size()
                              << " bytes";
                return strays;
            }
        }
        if (!ReplaceFileContent(target, now == first ? second : first) ||
            !OthersIn(folder, "flarmcfg.txt").empty()) {
            ADD_FAILURE() << "after kill " << kill << ", the next save failed or left "
                          << testing::PrintToString(OthersIn(folder, "flarmcfg.txt"));
            return strays;
        }
    }
    EXPECT_EQ(seen.size(), 2u) << "the kills all fell on one side of the saves";
    std::cout << kills << " kills, one save "
              << std::chrono::duration<double, std::micro>(save).count() << " us, " << strays
              << " left a file beside\n";
    return strays;
}

// Hundreds of killed processes take a while: the full run (VARNIX_FULL) makes them.
bool FullRun() {
    return std::getenv("VARNIX_FULL") != nullptr;
}

TEST(ReplaceFileContent, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    if (!FullRun()) {
        GTEST_SKIP() << "killed saves run in the full run (VARNIX_FULL=1)";
    }
    TempDir dir;
    KillSavesAtRandom(dir.path().string(), 40, HasUnnamedFiles(dir.path().string()));
    if (fs::is_directory("/dev/shm")) {
        TempDir shm("/dev/shm");
        EXPECT_TRUE(HasUnnamedFiles(shm.path().string()));
        KillSavesAtRandom(shm.path().string(), 200, true);
    }
}

TEST(SaveOnFat, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    if (!FullRun()) {
        GTEST_SKIP() << "killed saves run in the full run (VARNIX_FULL=1)";
    }
    FatCard card;
    REQUIRE_CARD(card);
    KillSavesAtRandom(card.root(), 20, false);
}

} // namespace
} // namespace varnix
