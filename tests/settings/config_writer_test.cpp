/*
 * Checks how setting lines are appended to a text stream and when a line is refused. The cases go
 * from the plain writer, which takes key and value as text, through the limit of 255 bytes a line,
 * to the combo box writer, which first turns a selected row into its stored value.
 */
#include "config_writer.h"

#include <gtest/gtest.h>
#include <string>

namespace varnix {
namespace {

TEST(WriteSetting, WritesOneCrLfLineVerbatim) {
    const struct {
        const char* key;
        const char* value;
        const char* line;
    } cases[] = {
        {"PILOT", "", "$PFLAC,S,PILOT,\r\n"},
        {"ID", "FFFFFF", "$PFLAC,S,ID,FFFFFF\r\n"},
        {"PILOT", "Doe, John", "$PFLAC,S,PILOT,Doe, John\r\n"},
        {"COMPID", " X1 ", "$PFLAC,S,COMPID, X1 \r\n"},
    };
    for (const auto& c : cases) {
        // Text already in the stream shows that the line is appended and nothing before it is
        // touched.
        std::string stream = "before\r\n";
        EXPECT_TRUE(WriteSetting(stream, c.key, c.value));
        EXPECT_EQ(stream, std::string("before\r\n") + c.line);
    }
    std::string pilot;
    WriteSetting(pilot, "PILOT", "");
    EXPECT_EQ(pilot.size(), 17u);
}

TEST(WriteSetting, LongestValueFillsTheLineExactlyAndOneMoreIsRefused) {
    const struct {
        const char* key;
        std::size_t limit;
    } cases[] = {
        {"PILOT", 238},     {"GLIDERID", 235}, {"GLIDERTYPE", 233},
        {"COMPCLASS", 234}, {"COMPID", 237},   {"ID", 241},
    };
    for (const auto& c : cases) {
        // The fixed parts take 9 bytes for "$PFLAC,S,", 1 for the comma after the key and 2 for CR
        // LF: for PILOT 9 + 5 + 1 + 2 + 238 = 255.
        EXPECT_EQ(MaxValueLength(c.key), c.limit) << c.key;
        std::string stream;
        ASSERT_TRUE(WriteSetting(stream, c.key, std::string(c.limit, 'x'))) << c.key;
        EXPECT_EQ(stream.size(), MaxLineLength) << c.key;
        EXPECT_TRUE(stream.ends_with("x\r\n"));
        std::string refused = "kept";
        // A refused value must leave the stream as it was, without the beginning of a line.
        EXPECT_FALSE(WriteSetting(refused, c.key, std::string(c.limit + 1, 'x'))) << c.key;
        EXPECT_EQ(refused, "kept");
    }
}

TEST(WriteComboSetting, WritesTheSelectedRowsStoredValue) {
    // The row is no value: row 14 is stored as 15, row 2 as 3000.
    const struct {
        const char* key;
        ChoiceTable table;
        int row;
        const char* line;
    } cases[] = {
        {"BAUD", BaudRateItems, 5, "$PFLAC,S,BAUD,5\r\n"},       // 57600
        {"ACFT", AircraftTypeItems, 14, "$PFLAC,S,ACFT,15\r\n"}, // Static
        {"FREQ", AreaItems, 0, "$PFLAC,S,FREQ,100\r\n"},
        {"RANGE", InfoRangeItems, 2, "$PFLAC,S,RANGE,3000\r\n"},
        {"BAUD", BaudRateItems, -1, "$PFLAC,S,BAUD,2\r\n"}, // nothing selected: the default
    };
    for (const auto& c : cases) {
        MemoryChoiceList list;
        FillComboBox(list, c.table);
        list.SetSelectedIndex(c.row);
        std::string stream;
        EXPECT_TRUE(WriteComboSetting(stream, c.key, list, c.table));
        EXPECT_EQ(stream, c.line);
    }
}

} // namespace
} // namespace varnix
