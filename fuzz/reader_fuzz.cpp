// The reader over arbitrary file content, asked for every key of the setting table.

#include "combo.h"
#include "commands.h"
#include "configuration_scan.h"
#include "cp1252.h"
#include "device_rules.h"
#include "integer_notation.h"
#include "line_kind.h"
#include "reference.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace varnix;
using varnix::fuzz::Check;

// Fills a list from the table, selects the row for the value and compares the result with a
// separate search of the same table. With four rows of which rows 1 and 3 store the value, row 3
// is expected. An empty table could not pass, since row 0 would then be out of range.
void CheckSelection(const ChoiceTable& table, std::string_view value) {
    MemoryChoiceList list;
    FillComboBox(list, table);
    // A row left over from an earlier selection must not survive a value that matches none.
    list.SetSelectedIndex(static_cast<int>(table.size()) - 1);
    SelectComboValue(list, table, value);
    const int row = list.SelectedIndex();
    Check(row >= 0 && static_cast<std::size_t>(row) < table.size(), "selected row out of range");
    // Searched from the end: the last row storing the value, else the last default row, else 0.
    const auto lastWhere = [&](auto holds) {
        // The distance from a reverse iterator to rend() is one more than the forward index, hence
        // the minus one. In a table of five rows, a hit on the last row gives 5 - 0 = 5 and the
        // result 5 - 1 = 4. A hit on the first row gives 1 - 0 and so 0.
        const auto found = std::find_if(table.rbegin(), table.rend(), holds);
        return found == table.rend() ? -1 : static_cast<int>(table.rend() - found) - 1;
    };
    const int match = lastWhere([&](const TComboMapItem& item) { return item.Value == value; });
    const int marked = lastWhere([](const TComboMapItem& item) { return item.IsDefault; });
    // Both searches give -1 when nothing holds. A match wins even at row 0, and without a match or
    // a default row, max(-1, 0) yields row 0.
    const int expected = match >= 0 ? match : std::max(marked, 0);
    Check(row == expected, "selected row is not the last row storing the value");
}

// The lines a load names besides the values, against the second implementation; and the
// findings built from them.
void CheckFindings(std::string_view content, const ConfigurationScan& scan, bool utf16,
                   const Loaded& loaded) {
    // The keywords stay in table order, because the reference takes the first keyword that fits a
    // loosely written line, and lists hidden keys at the same place in this order.
    std::vector<std::string> keywords;
    for (const SettingRow& row : SettingTable) {
        keywords.emplace_back(row.Keyword());
    }
    const fuzz::ReferenceScan expected = fuzz::ReferenceFindings(content, keywords);

    // The sizes are compared first because Check aborts on a mismatch, which keeps the index into
    // expected.unread below in range.
    Check(scan.unread.size() == expected.unread.size(), "unread lines differ in number");
    for (std::size_t k = 0; k < scan.unread.size(); ++k) {
        const UnreadLine& got = scan.unread[k];
        const fuzz::ReferenceUnread& want = expected.unread[k];
        // The offset compared here is where the line starts, even if its "$" or "P" comes later.
        // The value is the field as written, with its blanks.
        Check(got.setting->Keyword() == want.keyword && got.offset == want.offset &&
                  got.value == want.value,
              "unread line differs from reference");
        Check(got.otherCase == want.otherCase && got.lowerCase == want.lowerCase &&
                  got.blanks == want.blanks && got.noDollar == want.noDollar,
              "why a line is not read differs from reference");
    }

    // The scan names keywords only up to MaxOtherKeywords, while the reference lists them all. The
    // line counts of those past the limit are added up here: if the limit were 2, the counts 3, 1,
    // 4, 2 would leave 4 + 2 = 6 further lines.
    std::size_t further = 0;
    for (std::size_t k = 0; k < expected.others.size(); ++k) {
        if (k >= MaxOtherKeywords) {
            further += expected.others[k].second;
            continue;
        }
        Check(k < scan.otherKeywords.size() &&
                  scan.otherKeywords[k].keyword == expected.others[k].first &&
                  scan.otherKeywords[k].lines == expected.others[k].second,
              "keys of no setting differ from reference");
    }
    Check(scan.otherKeywords.size() == std::min(expected.others.size(), MaxOtherKeywords),
          "number of keys of no setting differs from reference");
    Check(scan.furtherOtherLines == further, "lines of further keys differ from reference");

    // A hidden line's offset is that of its "$", unlike that of an unread line. One line can give
    // several entries, as each key at which no candidate begins counts.
    Check(scan.hidden.size() == expected.hidden.size(), "hidden lines differ in number");
    for (std::size_t k = 0; k < scan.hidden.size(); ++k) {
        Check(scan.hidden[k].setting->Keyword() == expected.hidden[k].keyword &&
                  scan.hidden[k].offset == expected.hidden[k].offset &&
                  scan.hidden[k].afterCr == expected.hidden[k].afterCr,
              "hidden line differs from reference");
    }

    Check(scan.longerKeywords.size() == expected.longer.size(), "longer keywords differ in number");
    for (std::size_t k = 0; k < scan.longerKeywords.size(); ++k) {
        Check(scan.longerKeywords[k].keyword == expected.longer[k].first &&
                  scan.longerKeywords[k].lines == expected.longer[k].second,
              "longer keywords differ from reference");
    }

    // The kept lines come from a rule of their own that does not use the result of
    // ReferenceFindings, so the walk over the lines below also tests the two reference functions
    // against each other.
    const std::vector<std::string> kept = fuzz::ReferenceKeptLines(content, keywords);
    const TextLines& keptLines = loaded.keptLines.lines;
    Check(std::vector<std::string>(keptLines.begin(), keptLines.end()) == kept &&
              loaded.keptLines.inUtf8 == utf16,
          "kept lines differ from reference");
    Check(scan.commentLines.lines == expected.commentLines &&
              scan.otherTextLines.lines == expected.otherTextLines,
          "comment and other text lines differ from reference");

    // Every line that is not blank ends in exactly one way: read, named as a setting's line that
    // is not read, or kept when the pilot asks.
    std::size_t keptLine = 0;
    for (std::size_t k = 0; k < expected.lines.size(); ++k) {
        const std::size_t start = expected.lines[k].first;
        const bool read = expected.lines[k].second;
        // Blank lines are missing from expected.lines, so this end may lie past some of them. That
        // is why the line is cut at its first LF further down.
        const std::size_t end =
            k + 1 < expected.lines.size() ? expected.lines[k + 1].first : content.size();
        // An unread line is found by its start, but a hidden key may sit anywhere in its line and
        // needs a range. Blank lines caught in that range do no harm, since they hold no "$".
        const bool named =
            std::any_of(scan.unread.begin(), scan.unread.end(),
                        [&](const UnreadLine& u) { return u.offset == start; }) ||
            std::any_of(scan.hidden.begin(), scan.hidden.end(),
                        [&](const HiddenLine& h) { return h.offset >= start && h.offset < end; });
        std::string_view line = content.substr(start, end - start);
        line = line.substr(0, line.find('\n'));
        // The CR is dropped only when a byte follows the line, which can only be its LF. A last
        // line "abc" CR without LF keeps its CR, as it does in the reference's kept lines.
        if (start + line.size() < content.size() && line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // Whether a line is kept depends on its text alone, so the kept lines, in file order,
        // are found among the lines by their text.
        const bool isKept = keptLine < kept.size() && kept[keptLine] == line;
        keptLine += isKept ? 1 : 0;
        // A line that is read may also hold a hidden key, and then counts as read alone: 1 + 0 +
        // 0. The sum is 0 for a line that was lost without notice and 2 for one both read and
        // kept.
        Check(int{read} + int{!read && named} + int{isKept} == 1,
              "a line is not read, named or kept in exactly one way");
        Check(!(isKept && named), "a kept line is named as a setting's");
        // The classifier's verdict is the one the scan acted on.
        const LineKind kind = ClassifyLine(line).kind;
        Check(kind != LineKind::Blank && IsKept(kind) == isKept &&
                  (kind == LineKind::Setting) == (read || named),
              "the line's class differs from what became of it");
    }
    // The index moves on only at a match, so one kept line that is absent or out of order stops it
    // there and leaves it short of the end.
    Check(keptLine == kept.size(), "a kept line is no line of the file");

    // The findings carry each of them, and name the file's encoding.
    const std::vector<Finding>& findings = loaded.findings;
    const auto number = [&](FindingKind kind) {
        return static_cast<std::size_t>(std::count_if(
            findings.begin(), findings.end(), [&](const Finding& f) { return f.kind == kind; }));
    };
    Check(number(FindingKind::NotRead) == expected.unread.size(), "unread lines not all named");
    Check(number(FindingKind::LongerKey) == expected.longer.size(),
          "longer keywords not all named");
    // Keys of no setting share a single finding however many there are, whereas longer keywords
    // and hidden or unread lines get one each.
    Check(number(FindingKind::NotSettings) == (expected.others.empty() ? 0u : 1u),
          "keys of no setting not named once");
    Check(number(FindingKind::Hidden) == expected.hidden.size(), "hidden lines not all named");
    for (const SettingRow& row : SettingTable) {
        const auto found = expected.duplicates.find(std::string(row.Keyword()));
        // Findings are matched by the address of the table row, so their setting pointer must
        // point into SettingTable itself. Candidates holding "1" and "1" are no duplicate, but "1"
        // and "2" are one with 2 lines.
        const auto named = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
            return f.kind == FindingKind::Duplicate && f.setting == &row;
        });
        Check((found != expected.duplicates.end()) == (named != findings.end()) &&
                  (named == findings.end() || named->lines == found->second),
              "duplicate keys differ from reference");
    }
    // For a UTF-16 file, content is already converted to UTF-8 and could pass the multi-byte test,
    // so UTF-16 has to be ruled out first.
    const bool utf8 = !utf16 && fuzz::ReferenceIsMultiByteUtf8(content);
    const TextEncoding encoding = utf16  ? TextEncoding::Utf16
                                  : utf8 ? TextEncoding::Utf8
                                         : TextEncoding::Windows1252;
    // The encoding finding must come first in the list. The count is tested before front() is
    // called, so an empty list is not touched.
    Check(number(FindingKind::Encoding) == (utf8 || utf16 ? 1u : 0u) &&
              (number(FindingKind::Encoding) == 0 || findings.front().encoding == encoding),
          "encoding finding differs from reference");
    Check(utf8 || utf16 || number(FindingKind::Unencodable) == 0,
          "a Windows-1252 file with a text that Windows-1252 cannot hold");
}

// The device's reading of each kept line (Sentence::Of, one pass over its bytes) against one cut
// with plain searches: where it begins, its data, its fields and whether the rules for every
// sentence have anything to find.
void CheckSentences(const KeptLines& kept) {
    constexpr std::size_t None = std::string_view::npos;
    const auto hex = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    };
    // The reference looks for a sentence from the first "$" on, except in a line whose first text
    // after blanks is "//". So "  // $A" must yield no sentence.
    for (const std::string_view line : kept.lines) {
        const Sentence s = Sentence::Of(line);
        const std::size_t start = line.find_first_not_of(" \t");
        const bool comment = start != None && line.substr(start).starts_with("//");
        const std::size_t dollar = comment ? None : line.find('$');
        Check(s.exists() == (dollar != None), "a sentence found where the reference finds none");
        if (dollar == None) {
            continue;
        }
        const std::string_view text = line.substr(dollar);
        std::string_view data = text;
        // A "*" and two hexadecimal digits at the very end are cut from the data but stay part of
        // the text. "$A,B*1F" has the data "$A,B", while "$A,B*1" is left whole.
        if (text.size() > 3 && text[text.size() - 3] == '*' && hex(text[text.size() - 2]) &&
            hex(text[text.size() - 1])) {
            data.remove_suffix(3);
        }
        Check(s.text(line) == text && s.data(line) == data, "sentence data differs");
        // Both searches start at 1 to pass over the opening "$". The ending already cut off does
        // not count as a "*", so "$A*1F" is plain and "$A*B*1F" is not.
        const bool plain =
            std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }) &&
            data.find('*', 1) == None && data.find('$', 1) == None;
        Check(s.plain() == plain, "a sentence's fault seen differently");
        std::vector<std::string_view> fields;
        // The fields end before the first "*" left in the data. For "$A,B*C" it is at 4, and the 3
        // bytes from 1 on are "A,B". Without one, npos - 1 is still a huge count, which substr
        // limits to the rest.
        std::string_view rest = data.substr(1, data.find('*', 1) - 1);
        for (std::size_t comma = rest.find(','); comma != None; comma = rest.find(',')) {
            fields.push_back(rest.substr(0, comma));
            rest.remove_prefix(comma + 1);
        }
        // What follows the last comma is a field too, even when empty, so a lone "$" has one
        // field.
        fields.push_back(rest);
        // The count stops at one more than the fields that can be read: enough to tell that there
        // are too many, but not how many. The loop below therefore compares contents only up to
        // SentenceFieldsRead.
        Check(s.fields() == std::min(fields.size(), SentenceFieldsRead + 1),
              "sentence's field count differs");
        for (std::size_t i = 0; i < std::min(fields.size(), SentenceFieldsRead); ++i) {
            Check(s.field(line, i) == fields[i], "sentence field differs");
        }
    }
}

// The device's rules over what was loaded: each problem names a setting or a line the file holds.
void CheckDeviceRuleFacts(std::string_view content, const Loaded& loaded) {
    const std::vector<std::string_view> lines(loaded.keptLines.lines.begin(),
                                              loaded.keptLines.lines.end());
    // The index is checked before it is used, and the line is looked up in the decoded text. The
    // raw bytes of a UTF-16 file would not contain it.
    const auto holdsLine = [&](std::size_t index) {
        return index < lines.size() && content.find(lines[index]) != std::string_view::npos;
    };
    const DeviceCheck check = CheckDeviceRules(loaded.settings, loaded.keptLines, true);
    for (const RuleBreak& rule : check.breaks) {
        // Exactly one of the two must be set, so the next check has to look at the line only when
        // there is no setting.
        Check((rule.setting != nullptr) == (rule.keptLine == NoKeptLine),
              "a problem names both or neither of a setting and a line");
        Check(rule.setting != nullptr || holdsLine(rule.keptLine),
              "a problem names a line the file does not hold");
    }
    for (const TaskDeclaration& task : check.tasks) {
        Check(holdsLine(task.keptLine), "a task names a line the file does not hold");
        Check(task.bytes >= TaskBaseBytes + TaskWaypointBytes * task.waypoints,
              "a task smaller than its waypoints");
    }
    for (const OneShot& oneShot : check.oneShots) {
        Check(holdsLine(oneShot.keptLine), "a command names a line the file does not hold");
    }
    // Tasks and one-shot commands must depend on the kept lines alone, so a check without the
    // settings has to find the same ones.
    const DeviceCheck kept = CheckKeptLines(loaded.keptLines);
    Check(kept.tasks == check.tasks && kept.oneShots == check.oneShots,
          "the kept lines read differently beside the settings");
}

} // namespace

// ReadConfiguration gets the raw bytes because it detects the encoding itself, while the scan,
// FindValue and the references work on the decoded text. All offsets compared here therefore count
// bytes of that text, not of the file. A failed check aborts the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // A UTF-16 file is read as its text.
    const std::optional<std::string> utf16 = fuzz::ReferenceUtf16(bytes);
    Check(utf16 == Utf16Text(bytes), "UTF-16 text differs from reference");
    const std::string_view content = utf16 ? std::string_view(*utf16) : bytes;
    const Loaded loaded = ReadConfiguration(bytes);
    // The load's scan keeps, for each key, the candidate that gives the value.
    const ConfigurationScan scan = ScanConfiguration(content);
    for (std::size_t i = 0; i < SettingTable.size(); ++i) {
        const SettingRow& query = SettingTable[i];
        const std::string value = FindValue(content, query.key);
        // A key without a candidate has no entry in the scan, and FindValue must then give an
        // empty string.
        Check((scan.last[i] ? ExtractValueField(scan.last[i]->text) : std::string()) == value,
              "the scan keeps another candidate");
        if (scan.last[i]) {
            // Cut: its line goes on past the candidate, more than the CR that ends it.
            const std::size_t end = scan.last[i]->offset + scan.last[i]->text.size();
            // Without a further LF, find gives npos and min turns it into the end of the content.
            // A candidate of 255 bytes followed by CR LF leaves just the CR and is not cut, but
            // one more byte before that CR makes it cut.
            const std::size_t lf = std::min(content.find('\n', end), content.size());
            const std::string_view rest = content.substr(end, lf - end);
            Check(scan.last[i]->cut == (!rest.empty() && rest != "\r"), "cut mark differs");
        }

        Check(value.find_first_of("\r\n") == std::string::npos, "value holds CR or LF");
        // The candidate holds at most 255 bytes: the key, then at least one separator before
        // the value starts, since the key itself holds only two of the three.
        Check(value.size() <= 255 - query.key.size() - 1, "value too long");
        Check(value == fuzz::ReferenceValue(content, query.key), "value differs from reference");

        // The number and the flag are compared for every key, whatever its kind, so free texts
        // also exercise the notation with values that are no numbers.
        const std::optional<std::int32_t> number = ConvertInteger(value);
        Check(number == fuzz::ReferenceInteger(value), "integer differs from reference");
        Check(FlagIsSet(value, 1) == fuzz::ReferenceFlag(value, 1), "flag differs from reference");

        if (query.kind == SettingKind::List) {
            CheckSelection(*query.table, value);
        }
    }
    CheckFindings(content, scan, utf16.has_value(), loaded);
    CheckDeviceRuleFacts(content, loaded);
    CheckSentences(loaded.keptLines);
    return 0;
}
