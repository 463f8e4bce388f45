#pragma once

// Helpers shared by the settings tests.

#include "commands.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace varnix {

// Readable failure messages for settings comparisons: every setting by its keyword.
inline void PrintTo(const Settings& s, std::ostream* os) {
    *os << "{";
    for (const SettingRow& row : SettingTable) {
        *os << (&row == SettingTable.data() ? "" : ", ") << row.Keyword() << " ";
        switch (row.kind) {
        case SettingKind::List:
            *os << s.*row.row;
            break;
        case SettingKind::Flag:
            *os << s.*row.flag;
            break;
        case SettingKind::DeviceId:
            *os << (s.*row.flag ? "address " : "automatic ") << '"' << s.*row.text << '"';
            break;
        case SettingKind::Text:
            *os << '"' << s.*row.text << '"';
            break;
        }
    }
    *os << "}";
}

// Readable failure messages for load findings: the kind and every fact it carries.
inline void PrintTo(const Finding& f, std::ostream* os) {
    *os << "{kind " << static_cast<int>(f.kind) << ", encoding " << static_cast<int>(f.encoding)
        << ", setting " << (f.setting != nullptr ? f.setting->Keyword() : "none") << ", keyword \""
        << f.keyword << "\", value \"" << f.value << "\", shown \"" << f.shown << "\", row "
        << f.shownRow << ", flag " << f.flagShown << ", lines " << f.lines << ", keyword lines "
        << f.keywordLines << ", read " << f.read << ", keys {";
    for (const KeyCount& k : f.keys) {
        *os << k.keyword << " x" << k.lines << ";";
    }
    *os << "}, further lines " << f.furtherLines << ", why " << f.otherCase << f.lowerCase
        << f.blanks << f.noDollar << ", after CR " << f.afterCr << ", length " << f.length
        << ", limit " << f.limit << ", character \"" << f.character << "\"}";
}

// Readable failure messages for errors: the kind and every fact it carries.
inline std::ostream& operator<<(std::ostream& os, const Error& e) {
    return os << "{kind " << static_cast<int>(e.kind) << ", file \"" << e.file << "\", setting "
              << (e.setting != nullptr ? e.setting->key : "none") << ", kept line \"" << e.keptLine
              << "\", character \"" << e.character << "\", length " << e.length << ", limit "
              << e.limit << ", errno " << e.errnum << "}";
}

} // namespace varnix

namespace varnix::test {

// Names a parameterised case after its "what" field, in the characters test names allow.
struct CaseName {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& param) const {
        std::string name = param.param.what;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    }
};

// A fresh folder under the system's temporary folder, removed with everything in it.

class TempDir {
public:
    // In the system's temporary folder, or in the folder given.
    explicit TempDir(const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
        std::string pattern = (parent / "varnix-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed";
        }
        path_ = pattern;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }

    std::string operator/(std::string_view name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

    std::string Write(std::string_view name, std::string_view bytes) const {
        const std::string file = *this / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::filesystem::path path_;
};

// Runs check in a child process, so that what it changes of the process (limits, signal
// handlers) ends with it; true when check returned true.
inline bool HoldsInChild(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Runs check in a child process without root's right to ignore permission bits (as the
// unprivileged user "nobody" when the tests run as root); true when check returned true.
inline bool HoldsWithoutPrivileges(const std::function<bool()>& check) {
    return HoldsInChild([&check] {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return false;
        }
        return check();
    });
}

inline std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace varnix::test
