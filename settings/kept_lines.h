#pragma once

// The lines of a loaded file that a save keeps when the pilot asks, each with what the line's
// classifier found in it, so that no later reader cuts a kept line again.

#include "line_kind.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace varnix {

// Every file up to this size loads; larger ones only as far as a save could have written them
// (MaxReadFileSize). Larger files are refused rather than examined in part.
inline constexpr std::size_t MaxConfigurationFileSize = std::size_t{1024} * 1024;
// The most that a save writes of a file's other lines (KeptLines), each with its CR LF, and the
// most that a load takes. Lines ended by LF alone gain a CR, so the kept lines of any file of
// MaxConfigurationFileSize grow to half as much again at most.
inline constexpr std::size_t MaxKeptLinesSize = 2 * MaxConfigurationFileSize;

// Lines of text in one buffer, in order, each read back as a view and with its sentence as the
// device reads it (Sentence). A line holds no LF.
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
        std::string_view operator*() const { return rest_.substr(0, rest_.find('\n') - 1); }
        const_iterator& operator++() {
            rest_.remove_prefix(rest_.find('\n') + 1);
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
        explicit const_iterator(std::string_view rest) : rest_(rest) {}
        std::string_view rest_; // from a line's start to the buffer's end
    };

    TextLines() = default;
    TextLines(std::initializer_list<std::string_view> lines) {
        for (const std::string_view line : lines) {
            push_back(line);
        }
    }

    // A line that no one has classified yet.
    void push_back(std::string_view line) { push_back(line, ClassifyLine(line).sentence); }
    void push_back(std::string_view line, const Sentence& sentence) {
        text_.append(line);
        text_ += "\r\n";
        sentences_.push_back(sentence);
    }
    // Appends lines at once, for a caller that added their sentences (AddSentence) in order:
    // lines holds each of them followed by CR LF.
    void AddSentence(const Sentence& sentence) { sentences_.push_back(sentence); }
    void AppendCrLfText(std::string_view lines) { text_.append(lines); }
    const_iterator begin() const { return const_iterator(text_); }
    const_iterator end() const {
        return const_iterator(std::string_view(text_).substr(text_.size()));
    }
    std::size_t size() const { return sentences_.size(); }
    bool empty() const { return sentences_.empty(); }
    // Line i's sentence, in the line's own offsets.
    const Sentence& sentence(std::size_t i) const { return sentences_[i]; }
    // The lines, each followed by CR LF, as a save writes them.
    const std::string& text() const { return text_; }

    bool operator==(const TextLines&) const = default;

private:
    std::string text_;
    std::vector<Sentence> sentences_;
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
