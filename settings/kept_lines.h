#pragma once

// The lines of a loaded file that a save keeps when the pilot asks: the lines alone, since what
// each of them is follows from the line (ClassifyLine, Sentence::Of), and a load keeps tens of
// thousands.

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace varnix {

// Every file up to this size loads; larger ones only as far as a save could have written them
// (MaxReadFileSize). Larger files are refused rather than examined in part.
inline constexpr std::size_t MaxConfigurationFileSize = std::size_t{1024} * 1024;
// The most that a save writes of a file's other lines (KeptLines), each with its CR LF, and the
// most that a load takes. Lines ended by LF alone gain a CR, so the kept lines of any file of
// MaxConfigurationFileSize grow to half as much again at most.
inline constexpr std::size_t MaxKeptLinesSize = 2 * MaxConfigurationFileSize;

// Lines of text in one buffer, in order, each read back as a view. A line holds no LF.
class TextLines {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = std::string_view;

        const_iterator() = default;
        std::string_view operator*() const { return rest_.substr(0, lf_ - 1); }
        const_iterator& operator++() {
            rest_.remove_prefix(lf_ + 1);
            lf_ = rest_.find('\n');
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const {
            return rest_.data() == other.rest_.data();
        }

    private:
        friend class TextLines;
        explicit const_iterator(std::string_view rest) : rest_(rest), lf_(rest.find('\n')) {}
        std::string_view rest_; // from a line's start to the buffer's end
        std::size_t lf_ = 0;    // the line's LF in rest_, found once
    };

    TextLines() = default;
    TextLines(std::initializer_list<std::string_view> lines) {
        for (const std::string_view line : lines) {
            push_back(line);
        }
    }

    void push_back(std::string_view line) {
        text_.append(line);
        text_ += "\r\n";
        ++size_;
    }
    // Appends count lines at once: lines holds each of them followed by CR LF.
    void AppendCrLfLines(std::string_view lines, std::size_t count) {
        text_.append(lines);
        size_ += count;
    }
    const_iterator begin() const { return const_iterator(text_); }
    const_iterator end() const {
        return const_iterator(std::string_view(text_).substr(text_.size()));
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The lines, each followed by CR LF, as a save writes them.
    const std::string& text() const { return text_; }

    bool operator==(const TextLines&) const = default;

private:
    std::string text_;
    std::size_t size_ = 0;
};

// A loaded file's other lines (kept by ClassifyLine's verdict, IsKept), in its order and without
// their line endings, that a save writes after the settings when the pilot keeps them: the
// file's bytes as they are, or, for a UTF-16 file (inUtf8), its text as UTF-8, which a save
// writes in Windows-1252. Held in one buffer; `for (std::string_view line : kept.lines)` reads
// them.
struct KeptLines {
    TextLines lines;
    bool inUtf8 = false;

    bool operator==(const KeptLines&) const = default;
};

// The size that kept's lines take in a save, measured as a load measures them, so that a save of
// what a load took is never refused for its size.
inline std::size_t KeptLinesSize(const KeptLines& kept) {
    return kept.lines.text().size();
}

} // namespace varnix
