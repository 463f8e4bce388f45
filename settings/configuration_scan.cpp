/*
 * Turns one walk over a file's bytes into a ConfigurationScan. Walk hands each candidate to
 * OnCandidate, which records the settings it is read for, and each line's end to OnLineEnd, which
 * uses what the line's candidates left in candidates_ and lineRead_ to tell read lines from hidden
 * and unread ones. A line's candidates must therefore arrive before its end. Lines of no setting
 * are gathered in runs, and FlushKept must follow the walk to hand over the last run. The result's
 * keywords and values are views, so content must outlive it.
 */
#include "configuration_scan.h"

#include <algorithm>
#include <unordered_map>

namespace varnix {

namespace {

constexpr std::size_t NoPosition = std::string_view::npos;

} // namespace

namespace {

// Gathers what the walk finds besides the values.
class ScanBuilder {
public:
    ScanBuilder(ConfigurationScan& scan, std::string_view content)
        : scan_(scan), content_(content) {}

    void OnCandidate(const Candidate& c) {
        candidates_.push_back(c.offset);
        if (!c.text.starts_with(LinePrefix)) {
            return;
        }
        const std::string_view keyword = LineKeyword(c.text);
        // The empty test comes first because front() of an empty view is undefined.
        if (keyword.empty() || !IsSettingInitial(keyword.front())) {
            return;
        }
        std::optional<LineFields> fields; // split once, if the line is read
        bool exact = false;
        // The loop runs on after a match, since a line is read for each setting whose keyword
        // begins its own. BAUD2 is read for BAUD, and if the table held BAUD2 too, it would be
        // read for both, with exact set.
        for (std::size_t i = 0; i < SettingTable.size(); ++i) {
            const std::string_view settingKeyword = SettingTable[i].Keyword();
            if (keyword.front() == settingKeyword.front() && keyword.starts_with(settingKeyword)) {
                if (!fields) {
                    fields = SplitLine(c.text);
                }
                // Must come before the next line: it compares this value with the one still in
                // last[i].
                CountRead(i, c, *fields);
                scan_.last[i] = ReadCandidate{c, *fields};
                exact = exact || keyword.size() == settingKeyword.size();
            }
        }
        if (fields) {
            lineRead_ = true;
            if (!exact) {
                CountLonger(keyword, c.offset);
            }
        }
    }

    // line is without its LF; endedByLf tells whether one ended it.
    void OnLineEnd(std::string_view line, std::size_t offset, bool endedByLf) {
        // A CR belongs to the ending only when an LF follows it. In a last line without LF the CR
        // stays part of the text.
        const bool crLf = endedByLf && line.ends_with('\r');
        const std::string_view bare = crLf ? line.substr(0, line.size() - 1) : line;
        const LineClass c = ClassifyLine(bare);
        switch (c.kind) {
        case LineKind::Blank:
            break;
        case LineKind::Setting: {
            FindHidden(line, offset);
            // Spelled as the reader reads it but not read: standing where no candidate begins,
            // it is hidden.
            const LooseLine& loose = c.loose;
            if (!lineRead_ && (loose.otherCase || loose.blanks || !loose.dollar)) {
                scan_.unread.push_back({.setting = loose.setting,
                                        .keyword = loose.keyword,
                                        .value = loose.value,
                                        .offset = offset,
                                        .otherCase = loose.otherCase,
                                        .lowerCase = loose.lowerCase,
                                        .blanks = loose.blanks,
                                        .noDollar = !loose.dollar});
            }
            break;
        }
        case LineKind::Sentence:
        case LineKind::Comment:
        case LineKind::Text:
            Keep(bare, offset, c, crLf);
            break;
        }
        // Both describe the line just ended. Left standing, lineRead_ would suppress the report of
        // an unread setting on the next line.
        candidates_.clear();
        lineRead_ = false;
    }

private:
    void Keep(std::string_view line, std::size_t offset, const LineClass& c, bool crLf) {
        // Lines that follow each other in the file, each ended by CR LF, are copied as one run.
        if (!crLf || offset != run_.end) {
            // The open run goes out before this line is added, which keeps scan_.kept in file
            // order.
            FlushKept();
        }
        if (crLf) {
            if (run_.end == NoPosition) {
                run_.start = offset;
            }
            // The 2 is CR LF. A line of 20 bytes at offset 100 sets end to 122, and only a kept
            // line beginning at 122 extends the run; a setting's line or a blank one between them
            // breaks it.
            run_.end = offset + line.size() + 2;
            ++run_.lines;
        } else {
            scan_.kept.push_back(line);
        }
        if (c.kind == LineKind::Sentence) {
            CountOther(c.loose.keyword, offset);
            return;
        }
        LineCount& count = c.kind == LineKind::Comment ? scan_.commentLines : scan_.otherTextLines;
        if (count.lines++ == 0) {
            count.offset = offset;
        }
    }

public:
    void FlushKept() {
        // With no run open nothing is appended, so Keep may call this before the first kept line.
        if (run_.end != NoPosition) {
            scan_.kept.AppendCrLfLines(content_.substr(run_.start, run_.end - run_.start),
                                       run_.lines);
        }
        run_.end = NoPosition;
        run_.lines = 0;
    }

private:
    void CountRead(std::size_t setting, const Candidate& c, const LineFields& fields) {
        KeyLines& reads = scan_.reads[setting];
        if (reads.lines++ == 0) {
            // Comparing each value with the one before is enough: A, A, B differ at the third
            // line, and when no neighbours differ all are equal.
            reads.offset = c.offset;
        } else if (scan_.last[setting]->fields.value != fields.value) {
            reads.valuesDiffer = true;
        }
    }

    // Every setting's key in line at which no candidate of the line begins.
    void FindHidden(std::string_view line, std::size_t offset) {
        for (std::size_t at = line.find(LinePrefix); at != NoPosition;
             at = line.find(LinePrefix, at + 1)) {
            if (std::find(candidates_.begin(), candidates_.end(), offset + at) !=
                candidates_.end()) {
                continue;
            }
            // Cut to a candidate's length, so that keyword and value reach no further than a
            // candidate's could.
            const std::string_view text = line.substr(at, MaxCandidateLength);
            const auto* setting =
                std::find_if(SettingTable.begin(), SettingTable.end(),
                             [&](const SettingRow& row) { return KeyMatches(row.key, text); });
            if (setting != SettingTable.end()) {
                const std::string_view keyword = LineKeyword(text);
                const std::string_view rest = text.substr(LinePrefix.size() + keyword.size());
                scan_.hidden.push_back(
                    {.setting = setting,
                     .keyword = keyword,
                     .value = rest.starts_with(',') ? FieldAt(rest.substr(1)) : std::string_view(),
                     .offset = offset + at,
                     .afterCr = line.substr(0, at).find('\r') != NoPosition});
            }
        }
    }

    void CountLonger(std::string_view keyword, std::size_t offset) {
        // The index offered is the size before the push below, so it is the place where a new
        // keyword lands. For a known keyword try_emplace ignores it and returns the stored one.
        const auto [place, added] = longer_.try_emplace(keyword, scan_.longerKeywords.size());
        if (added) {
            scan_.longerKeywords.push_back({keyword, offset, 1});
        } else {
            ++scan_.longerKeywords[place->second].lines;
        }
    }

    // Only as many keys as a load names; the lines of the others are counted.
    // The named keys' hashes are compared first, so that a line of a further key compares no
    // text.
    void CountOther(std::string_view keyword, std::size_t offset) {
        const std::size_t hash = std::hash<std::string_view>{}(keyword);
        std::vector<KeywordLines>& named = scan_.otherKeywords;
        for (std::size_t k = 0; k < named.size(); ++k) {
            if (otherHashes_[k] == hash && named[k].keyword == keyword) {
                ++named[k].lines;
                return;
            }
        }
        // This bound also keeps the index into otherHashes_ in range; element k there belongs to
        // named[k], so both are filled together.
        if (named.size() < MaxOtherKeywords) {
            otherHashes_[named.size()] = hash;
            named.push_back({keyword, offset, 1});
        } else {
            // Counts lines, not keywords: three lines of one further keyword add 3.
            ++scan_.furtherOtherLines;
        }
    }

    ConfigurationScan& scan_;
    std::string_view content_;
    struct {
        std::size_t start = 0;
        std::size_t end = NoPosition; // where the next line of the run would begin
        std::size_t lines = 0;
    } run_;
    std::unordered_map<std::string_view, std::size_t> longer_; // index in scan_.longerKeywords
    bool lineRead_ = false;               // a candidate of the line begins with a setting's key
    std::vector<std::size_t> candidates_; // where the line's candidates begin
    std::array<std::size_t, MaxOtherKeywords> otherHashes_{}; // of scan_.otherKeywords
};

} // namespace

ConfigurationScan ScanConfiguration(std::string_view content) {
    ConfigurationScan scan;
    ScanBuilder builder(scan, content);
    Walk(
        content, [&](const Candidate& c) { builder.OnCandidate(c); },
        [&](std::string_view line, std::size_t offset) {
            // Bytes after the line mean that an LF ended it. In "A\nB", of size 3, A gives 0 + 1 <
            // 3, true, and B gives 2 + 1 < 3, false.
            builder.OnLineEnd(line, offset, offset + line.size() < content.size());
        });
    // A file whose last line is kept and ended by CR LF leaves its run open, and without this call
    // those lines would be lost.
    builder.FlushKept();
    return scan;
}

} // namespace varnix
