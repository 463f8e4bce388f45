/*
 * Checks setting values and kept lines against the device's rules and records each finding as a
 * RuleBreak; the values and lines themselves are never changed. CheckDeviceRules goes over the
 * setting table and then the kept lines, while CheckKeptLines takes the lines alone.
 * KeptLineChecker needs the lines in order, because a NEWTASK line opens the task that later ADDWP
 * lines add to, and end() must follow the last line to record the last task. Lengths are counted
 * in characters as a save writes them, one byte each, so UTF-8 text is measured in code points.
 */
#include "device_rules.h"

#include "cp1252.h"
#include "line_kind.h"

#include <algorithm>
#include <optional>

namespace varnix {

namespace {

bool IsPrintableAscii(char32_t c) {
    return c >= 0x20 && c <= 0x7E;
}

// The code points of UTF-8; a byte that begins no character stands for itself.
template <typename Visit> void ForEachCodePoint(std::string_view utf8, Visit visit) {
    while (!utf8.empty()) {
        const CodePoint c = NextCodePoint(utf8);
        // A visitor returns false to stop early, as AsciiSpelling does at a character it cannot
        // spell.
        if (!visit(c.value, utf8.substr(0, c.length))) {
            return;
        }
        // The length is at least 1 even for an invalid byte, so the loop always ends.
        utf8.remove_prefix(c.length);
    }
}

std::size_t CodePoints(std::string_view utf8) {
    std::size_t n = 0;
    ForEachCodePoint(utf8, [&n](char32_t, std::string_view) {
        ++n;
        return true;
    });
    return n;
}

// Each character outside 0x20-0x7E once, as UTF-8, in the order they first appear.
std::vector<std::string> NonAscii(std::string_view utf8) {
    std::vector<std::string> found;
    ForEachCodePoint(utf8, [&found](char32_t c, std::string_view bytes) {
        // Control characters fall outside the range too, so a tab is listed like an accented
        // letter.
        if (!IsPrintableAscii(c) && std::find(found.begin(), found.end(), bytes) == found.end()) {
            found.emplace_back(bytes);
        }
        return true;
    });
    return found;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Takes only digits, which CoordinateBreak has checked, and at most three of them, so n cannot
// overflow.
int Number(std::string_view digits) {
    int n = 0;
    for (const char c : digits) {
        n = n * 10 + (c - '0');
    }
    return n;
}

// A coordinate's field: degreeDigits digits of degrees, two of minutes, three of thousandths,
// then one of hemispheres; blanks around it are allowed.
std::optional<RuleBreak> CoordinateBreak(std::string_view field, bool latitude) {
    const std::string_view text = TrimBlanks(field);
    const std::size_t degreeDigits = latitude ? 2 : 3;
    const std::string_view hemispheres = latitude ? "NS" : "EW";
    const int maxDegrees = latitude ? 90 : 180;
    // Made only for a field that breaks a rule: most fields are fine, and a file holds thousands.
    const auto rule = [&](RuleKind kind, int number, std::size_t limit) {
        return RuleBreak{.kind = kind,
                         .keyword = "ADDWP",
                         .value = DecodeText(text, EncodingOf(text)),
                         .limit = limit,
                         .number = number,
                         .latitude = latitude};
    };
    // The 5 is two digits of minutes and three of thousandths: seven digits in all for a latitude
    // such as 4730500N, eight for a longitude such as 00830500E.
    const std::size_t digits = degreeDigits + 5;
    // The size is tested first, since begin() + digits and back() rely on it. Only the first rule
    // that a field breaks is reported.
    if (text.size() != digits + 1 || !std::all_of(text.begin(), text.begin() + digits, IsDigit) ||
        hemispheres.find(text.back()) == std::string_view::npos) {
        return rule(latitude ? RuleKind::LatitudeForm : RuleKind::LongitudeForm, 0, 0);
    }
    // 4730500N splits into 47 degrees, 30 minutes and 500 thousandths.
    const int degrees = Number(text.substr(0, degreeDigits));
    const int minutes = Number(text.substr(degreeDigits, 2));
    const int thousandths = Number(text.substr(degreeDigits + 2, 3));
    if (minutes >= 60) {
        return rule(RuleKind::MinuteRange, minutes, 60);
    }
    // The largest degree is allowed only with nothing after it: 9000000N passes and 9000001N does
    // not. 9060000N was already reported for its minutes.
    if (degrees > maxDegrees || (degrees == maxDegrees && (minutes > 0 || thousandths > 0))) {
        return rule(RuleKind::DegreeRange, degrees, static_cast<std::size_t>(maxDegrees));
    }
    return std::nullopt;
}

// letter holds the UTF-8 bytes of one character, and AsciiSpelling compares them whole.
struct LetterSpelling {
    std::string_view letter;
    std::string_view ascii;
};

// A spelling may be longer than its letter ("ä" becomes "ae", "€" becomes "EUR"), so a respelled
// text can outgrow a limit that the original kept.
constexpr LetterSpelling LetterSpellings[] = {
    {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "Ae"},  {"Ö", "Oe"}, {"Ü", "Ue"}, {"ß", "ss"},
    {"à", "a"},  {"á", "a"},  {"â", "a"},  {"ã", "a"},   {"å", "a"},  {"æ", "ae"}, {"ç", "c"},
    {"è", "e"},  {"é", "e"},  {"ê", "e"},  {"ë", "e"},   {"ì", "i"},  {"í", "i"},  {"î", "i"},
    {"ï", "i"},  {"ñ", "n"},  {"ò", "o"},  {"ó", "o"},   {"ô", "o"},  {"õ", "o"},  {"ø", "o"},
    {"ù", "u"},  {"ú", "u"},  {"û", "u"},  {"ý", "y"},   {"ÿ", "y"},  {"À", "A"},  {"Á", "A"},
    {"Â", "A"},  {"Ã", "A"},  {"Å", "A"},  {"Æ", "Ae"},  {"Ç", "C"},  {"È", "E"},  {"É", "E"},
    {"Ê", "E"},  {"Ë", "E"},  {"Ì", "I"},  {"Í", "I"},   {"Î", "I"},  {"Ï", "I"},  {"Ñ", "N"},
    {"Ò", "O"},  {"Ó", "O"},  {"Ô", "O"},  {"Õ", "O"},   {"Ø", "O"},  {"Ù", "U"},  {"Ú", "U"},
    {"Û", "U"},  {"Ý", "Y"},  {"œ", "oe"}, {"Œ", "Oe"},  {"š", "s"},  {"Š", "S"},  {"ž", "z"},
    {"Ž", "Z"},  {"–", "-"},  {"—", "-"},  {"€", "EUR"}, {"‘", "'"},  {"’", "'"},  {"‚", "'"},
    {"“", "\""}, {"”", "\""}, {"„", "\""},
};

// The kept line's bytes as a save writes them, counted as the device counts characters.
std::size_t WrittenLength(std::string_view line, bool inUtf8) {
    // In Windows-1252 a byte is a character. In UTF-8 "ä" takes two bytes but counts as one, as it
    // will be written.
    return inUtf8 ? CodePoints(line) : line.size();
}

std::string LineText(std::string_view line, bool inUtf8) {
    return inUtf8 ? std::string(line) : DecodeText(line, EncodingOf(line));
}

// The sentence rules of one kept line: sentence is the line from its "$" (the device reads
// nothing before it) to its end, data the same without a checksum after "*".
void CheckSentence(std::string_view sentence, std::string_view data, std::string_view keyword,
                   std::size_t index, bool inUtf8, std::vector<RuleBreak>& breaks) {
    const bool ascii = std::all_of(sentence.begin(), sentence.end(), [](char c) {
        return IsPrintableAscii(static_cast<unsigned char>(c));
    });
    // The leading "$" is not counted towards the limit.
    const std::size_t length = WrittenLength(sentence.substr(1), inUtf8);
    // The search skips the "$" at the start, and data leaves out the checksum's own asterisk, so
    // what is found here stands inside the sentence.
    const bool asterisk = data.find('*', 1) != std::string_view::npos;
    const bool dollar = data.find('$', 1) != std::string_view::npos;
    if (ascii && length <= MaxSentenceLength && !asterisk && !dollar) {
        return;
    }
    // Worded only for a line that breaks a rule.
    const std::string text = LineText(sentence, inUtf8);
    // The reference returned points into breaks and holds only until the next push_back, so each
    // caller finishes filling its rule before add is called again.
    const auto add = [&](RuleKind kind, std::string character = {}) -> RuleBreak& {
        breaks.push_back(RuleBreak{.kind = kind,
                                   .keptLine = index,
                                   .keyword = LineText(keyword, inUtf8),
                                   .value = text,
                                   .character = std::move(character)});
        return breaks.back();
    };
    // One NotAscii finding covers the whole sentence, with every such character in characters and
    // the first of them in character.
    if (std::vector<std::string> c = NonAscii(text); !c.empty()) {
        RuleBreak& rule = add(RuleKind::NotAscii);
        rule.character = c.front();
        rule.characters = std::move(c);
        // Left empty when any character has no spelling in the table.
        rule.suggestion = AsciiSpelling(text);
    }
    if (length > MaxSentenceLength) {
        RuleBreak& rule = add(RuleKind::SentenceTooLong);
        rule.length = length;
        rule.limit = MaxSentenceLength;
    }
    if (asterisk) {
        add(RuleKind::Asterisk, "*");
    }
    if (dollar) {
        add(RuleKind::Dollar, "$");
    }
}

// Pairs a keyword with the command recorded for it. A keyword added to the table below is picked
// up by both HasOwnRule and KeptLineChecker.
struct OneShotKeyword {
    std::string_view keyword;
    OneShotCommand command;
};

constexpr OneShotKeyword OneShotKeywords[] = {
    {"CLEARMEM", OneShotCommand::ClearMemory},
    {"CLEARLOGS", OneShotCommand::ClearLogs},
    {"CLEAROBST", OneShotCommand::ClearObstacles},
    {"DEF", OneShotCommand::FactoryReset},
};

// Must name every keyword that KeptLineChecker::line has a branch for: line returns early for the
// others, so a branch added there alone would never be reached.
bool HasOwnRule(std::string_view keyword) {
    return keyword == "NEWTASK" || keyword == "ADDWP" ||
           std::any_of(std::begin(OneShotKeywords), std::end(OneShotKeywords),
                       [keyword](const OneShotKeyword& k) { return k.keyword == keyword; });
}

// The task declarations and one-shot commands among the kept lines.
class KeptLineChecker {
public:
    // check is held by reference and filled as lines arrive, so it must outlive the checker.
    KeptLineChecker(bool inUtf8, DeviceCheck& check) : inUtf8_(inUtf8), check_(check) {}

    // A comment line and a line without "$" hold no sentence for the device.
    void line(std::string_view line, const Sentence& sentence, std::size_t index) {
        // Such a line leaves an open task open: an ADDWP after a comment still belongs to the
        // NEWTASK before it.
        if (!sentence.exists()) {
            return;
        }
        // Fields count from 0: in "$PFLAC,S,ADDWP,..." field 0 is PFLAC, 1 is S, 2 the keyword,
        // and the values begin at 3.
        const std::string_view keyword = TrimBlanks(sentence.field(line, 2));
        // Sentence::Of saw every byte: only a sentence it found at fault is looked at again.
        if (!sentence.plain() || sentence.text(line).size() - 1 > MaxSentenceLength) {
            // The test above counts bytes without the "$". UTF-8 text never has fewer bytes than
            // characters, so no overlong sentence is missed, and the exact count in characters is
            // made inside.
            CheckSentence(sentence.text(line), sentence.data(line), keyword, index, inUtf8_,
                          check_.breaks);
        }
        // Most kept sentences are of keywords without a rule of their own.
        if (!HasOwnRule(keyword) || TrimBlanks(sentence.field(line, 0)) != "PFLAC" ||
            TrimBlanks(sentence.field(line, 1)) != "S") {
            // The sentence rules above apply to every sentence, whatever its first fields; the
            // task and command rules apply only to those that begin with PFLAC and S.
            return;
        }
        if (keyword == "NEWTASK") {
            newTask(line, sentence, index);
        } else if (keyword == "ADDWP") {
            waypoint(line, sentence, index);
        } else {
            for (const OneShotKeyword& oneShot : OneShotKeywords) {
                if (keyword == oneShot.keyword) {
                    // A one-shot command breaks no rule; it is recorded apart from breaks, with
                    // its line.
                    check_.oneShots.push_back({oneShot.command, index});
                }
            }
        }
    }

    void end() { endTask(); }

private:
    // Leaves setting at its default, since the finding concerns a kept line and not a row of the
    // table.
    RuleBreak rule(RuleKind kind, std::string_view keyword, std::size_t index,
                   std::string_view value) const {
        return {.kind = kind,
                .keptLine = index,
                .keyword = std::string(keyword),
                .value = LineText(value, inUtf8_)};
    }

    // The device reads a field up to the next comma: a further field belongs to no one.
    void commaBreak(std::string_view line, const Sentence& sentence, std::size_t lastField,
                    std::string_view keyword, std::size_t index) {
        // lastField is the index of the last field the sentence may have.
        // "$PFLAC,S,NEWTASK,Club,Day" has 5 fields, more than 3 + 1, so the comma in the name is
        // reported.
        if (sentence.fields() > lastField + 1) {
            check_.breaks.push_back(
                rule(RuleKind::Comma, keyword, index, sentence.fieldsFrom(line, lastField)));
        }
    }

    void lengthBreak(RuleKind kind, std::string_view keyword, std::size_t index,
                     std::string_view value, std::size_t limit) {
        const std::size_t length = WrittenLength(value, inUtf8_);
        // A value of exactly the limit passes.
        if (length > limit) {
            RuleBreak r = rule(kind, keyword, index, value);
            r.length = length;
            r.limit = limit;
            check_.breaks.push_back(std::move(r));
        }
    }

    void newTask(std::string_view line, const Sentence& sentence, std::size_t index) {
        // Closes the task before this one first; otherwise the assignment below would overwrite it
        // and it would never reach check_.tasks.
        endTask();
        const std::string_view name = sentence.field(line, 3);
        commaBreak(line, sentence, 3, "NEWTASK", index);
        lengthBreak(RuleKind::TaskNameTooLong, "NEWTASK", index, name, MaxTaskNameLength);
        // The size begins with the fixed part and the name, and each waypoint adds its own share
        // until endTask compares the total with MaxTaskBytes.
        task_ = TaskDeclaration{.keptLine = index,
                                .name = LineText(name, inUtf8_),
                                .waypoints = 0,
                                .bytes = TaskBaseBytes + WrittenLength(name, inUtf8_)};
    }

    void waypoint(std::string_view line, const Sentence& sentence, std::size_t index) {
        if (!task_) {
            // The line is still checked below, so a waypoint without a task can also have its
            // coordinates and description reported.
            check_.breaks.push_back(rule(RuleKind::WaypointWithoutTask, "ADDWP", index,
                                         TrimBlanks(sentence.field(line, 3))));
        }
        // Latitude is field 3 and longitude field 4. Each can give a finding of its own, latitude
        // first.
        for (const bool latitude : {true, false}) {
            if (std::optional<RuleBreak> r =
                    CoordinateBreak(sentence.field(line, latitude ? 3 : 4), latitude)) {
                // CoordinateBreak sees only the field, so the line's index is filled in here.
                r->keptLine = index;
                check_.breaks.push_back(std::move(*r));
            }
        }
        const std::string_view description = sentence.field(line, 5);
        commaBreak(line, sentence, 5, "ADDWP", index);
        lengthBreak(RuleKind::DescriptionTooLong, "ADDWP", index, description,
                    MaxWaypointDescriptionLength);
        if (task_) {
            // Counted even when a coordinate breaks a rule, so the task's size covers every ADDWP
            // line that follows its NEWTASK.
            ++task_->waypoints;
            task_->bytes += TaskWaypointBytes + WrittenLength(description, inUtf8_);
        }
    }

    void endTask() {
        // Nothing is open before the first NEWTASK, or at the end of lines that declare no task.
        if (!task_) {
            return;
        }
        // The finding names the NEWTASK line, not the waypoint that passed the limit. It copies
        // the name, so it must be made before the task is moved away below.
        if (task_->bytes > MaxTaskBytes) {
            check_.breaks.push_back({.kind = RuleKind::TaskTooLarge,
                                     .keptLine = task_->keptLine,
                                     .keyword = "NEWTASK",
                                     .value = task_->name,
                                     .length = task_->bytes,
                                     .limit = MaxTaskBytes});
        }
        check_.tasks.push_back(std::move(*task_));
        // A moved-from optional still holds a value; without the reset the next call would record
        // an emptied task.
        task_.reset();
    }

    bool inUtf8_;
    DeviceCheck& check_;
    // Set from a NEWTASK line until the next one or end(); empty before the first.
    std::optional<TaskDeclaration> task_;
};

void CheckKeptLinesInto(const KeptLines& kept, DeviceCheck& check) {
    KeptLineChecker checker(kept.inUtf8, check);
    std::size_t i = 0;
    for (const std::string_view line : kept.lines) {
        // i is the line's position in kept.lines, which the findings, tasks and one-shot commands
        // carry as their index.
        checker.line(line, Sentence::Of(line), i);
        ++i;
    }
    checker.end();
}

} // namespace

std::size_t DeviceTextLimit(const SettingRow& row) {
    for (const TextFieldLimit& limit : DeviceTextLimits) {
        if (row.text == limit.text) {
            return limit.limit;
        }
    }
    // 0 stands for a field without a limit, and CheckSettingValue tests for it before comparing
    // lengths.
    return 0;
}

// Spells the whole text or none of it: "Köln" gives "Koeln", while one character missing from the
// table stops the walk and gives an empty string.
std::string AsciiSpelling(std::string_view text) {
    std::string ascii;
    bool known = true;
    ForEachCodePoint(text, [&](char32_t c, std::string_view bytes) {
        if (IsPrintableAscii(c)) {
            ascii += bytes;
            return true;
        }
        const auto* found =
            std::find_if(std::begin(LetterSpellings), std::end(LetterSpellings),
                         [bytes](const LetterSpelling& s) { return s.letter == bytes; });
        if (found == std::end(LetterSpellings)) {
            known = false;
            return false;
        }
        ascii += found->ascii;
        return true;
    });
    return known ? ascii : std::string();
}

std::vector<RuleBreak> CheckSettingValue(const SettingRow& row, std::string_view text,
                                         bool addressMode) {
    std::vector<RuleBreak> breaks;
    // Each finding keeps a pointer to row, so row must outlive the result, as the rows of
    // SettingTable do.
    const RuleBreak base{.setting = &row, .value = std::string(text)};
    const auto add = [&](RuleKind kind) {
        RuleBreak rule = base;
        rule.kind = kind;
        breaks.push_back(std::move(rule));
        // Valid only until the next add, which may move the vector's elements.
        return &breaks.back();
    };
    if (row.kind == SettingKind::DeviceId) {
        // Outside address mode the ID is not checked at all. In it, at most one finding results.
        if (!addressMode) {
            return breaks;
        }
        const bool hex = std::all_of(text.begin(), text.end(), IsHexDigit);
        // Zeros are tested before the length, so "000" is IdRandom and not IdNotHex. The empty
        // test is needed because all_of is true for no characters; an empty ID falls through to
        // IdNotHex.
        if (!text.empty() && text.size() <= 6 &&
            std::all_of(text.begin(), text.end(), [](char c) { return c == '0'; })) {
            add(RuleKind::IdRandom);
        } else if (text.size() != 6 || !hex) {
            add(RuleKind::IdNotHex);
        } else if (UpperCaseAscii(std::string(text)) == AutomaticDeviceId) {
            // Compared in upper case, so the same ID typed in small letters is found as well.
            add(RuleKind::IdAutomaticTyped);
        }
        return breaks;
    }
    if (row.kind != SettingKind::Text) {
        return breaks;
    }
    const std::size_t limit = DeviceTextLimit(row);
    if (std::vector<std::string> c = NonAscii(text); !c.empty()) {
        RuleBreak* rule = add(RuleKind::NotAscii);
        // Copied before the list is moved on the next line, which would leave c without its first
        // element.
        rule->character = c.front();
        rule->characters = std::move(c);
        // A spelling that the device cuts short would be no help.
        if (std::string ascii = AsciiSpelling(text); limit == 0 || ascii.size() <= limit) {
            // A text already at its limit that holds one "ä" would grow by one character as "ae",
            // so it gets no suggestion.
            rule->suggestion = std::move(ascii);
        }
    }
    for (const auto& [c, kind] :
         {std::pair{'*', RuleKind::Asterisk}, {'$', RuleKind::Dollar}, {',', RuleKind::Comma}}) {
        if (text.find(c) != std::string_view::npos) {
            // Each of the three characters is reported once, however often the text holds it.
            add(kind)->character = std::string(1, c);
        }
    }
    // A value within its field's limit keeps the setting's line within the sentence limit.
    if (const std::size_t length = CodePoints(text); limit > 0 && length > limit) {
        RuleBreak* rule = add(RuleKind::TextTooLong);
        rule->length = length;
        rule->limit = limit;
    }
    return breaks;
}

DeviceCheck CheckKeptLines(const KeptLines& kept) {
    DeviceCheck check;
    CheckKeptLinesInto(kept, check);
    return check;
}

DeviceCheck KeptLinesPart(DeviceCheck check) {
    // Findings about settings keep NoKeptLine and are dropped. The tasks and one-shot commands
    // stay whole, since only kept lines produce them.
    std::erase_if(check.breaks, [](const RuleBreak& rule) { return rule.keptLine == NoKeptLine; });
    return check;
}

DeviceCheck CheckDeviceRules(const Settings& s, const KeptLines& kept, bool loadedCompetitionMode) {
    DeviceCheck check;
    for (const SettingRow& row : SettingTable) {
        if (row.kind == SettingKind::Flag && row.flag == &Settings::competitionMode &&
            loadedCompetitionMode && !(s.*row.flag)) {
            // Reported only when competition mode was on as loaded and is off in s; a mode that
            // was never on gives nothing.
            check.breaks.push_back({.kind = RuleKind::CompetitionModeLeft, .setting = &row});
        }
        if (row.kind == SettingKind::DeviceId || row.kind == SettingKind::Text) {
            // The kind is tested first so that row.flag is used only for the device ID's row,
            // where it says whether the address mode is on.
            const bool addressMode = row.kind == SettingKind::DeviceId && s.*row.flag;
            std::vector<RuleBreak> breaks = CheckSettingValue(row, s.*row.text, addressMode);
            check.breaks.insert(check.breaks.end(), std::make_move_iterator(breaks.begin()),
                                std::make_move_iterator(breaks.end()));
        }
    }
    // Runs after the table, so the findings list the settings in table order and then the kept
    // lines in theirs.
    CheckKeptLinesInto(kept, check);
    return check;
}

} // namespace varnix
