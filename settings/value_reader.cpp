/*
 * Finds a key's value in the file's text and cuts lines into fields. FindValue lets Walk offer
 * each candidate, keeps the last that KeyMatches accepts, and SplitLine takes the value out of it.
 * The fields are views into the caller's text, which must outlive them.
 */
#include "value_reader.h"

#include "line_kind.h"
#include "setting_table.h"

#include <array>

namespace varnix {

bool KeyMatches(std::string_view key, std::string_view line) {
    return line.starts_with(key);
}

LineFields SplitLine(std::string_view line) {
    LineFields fields;
    std::array<std::size_t, 4> separators{};
    std::size_t found = 0;
    for (std::size_t at = SeparatorFrom(line, 0); at < line.size() && found < 4;
         at = SeparatorFrom(line, at + 1)) {
        separators[found++] = at;
    }
    const auto field = [&](std::size_t index) {
        const std::size_t begin = separators[index - 1] + 1;
        // In "$PFLAC,S,BAUD,2" the separators stand at 6, 8 and 13, so field(3) has no closing one
        // and runs to the line's end.
        const std::size_t end = found > index ? separators[index] : line.size();
        return line.substr(begin, end - begin);
    };
    if (found >= 2) {
        fields.keyword = field(2);
    }
    if (found >= 3) {
        fields.value = field(3);
        const std::string_view rest = line.substr(separators[2] + 1);
        fields.text = rest.substr(0, rest.find('\r'));
        fields.valueRunsToEnd = found == 3;
    }
    return fields;
}

std::string ExtractValueField(std::string_view line) {
    return std::string(SplitLine(line).value);
}

std::string FindValue(std::string_view content, std::string_view key) {
    std::string_view last;
    Walk(
        content,
        [&](const Candidate& c) {
            if (KeyMatches(key, c.text)) {
                last = c.text;
            }
        },
        [](std::string_view, std::size_t) {});
    return ExtractValueField(last);
}

std::string_view LineKeyword(std::string_view line) {
    // substr throws when its start lies past the end, so a line shorter than the prefix gives an
    // empty rest.
    return FieldAt(line.substr(std::min(LinePrefix.size(), line.size())));
}

} // namespace varnix
