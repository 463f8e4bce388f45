/*
 * Checks the lookups that turn device text and codes into meanings: a date into an expiry, a radio
 * id string into a kind and address, an error number into a meaning. The cases share no state.
 */
#include "info.h"

#include <gtest/gtest.h>

namespace varnix::device {
namespace {

using namespace std::chrono;

TEST(InfoTest, ExpiryAgainstToday) {
    // A fixed day keeps the result independent of the clock. Soon runs from the day itself to 60
    // days ahead: 13 days left in December, 31 in January and 16 in February reach 2027-02-16, and
    // one day more is Valid.
    const year_month_day today{2026y, December, 18d};
    const struct {
        const char* date;
        Expiry expiry;
    } rows[] = {
        {"2026-12-17", Expiry::Expired}, {"17.12.2026", Expiry::Expired},
        {"2026-12-18", Expiry::Soon},    {"20270216", Expiry::Soon},
        {"2027-02-17", Expiry::Valid},   {"2027-02-30", Expiry::Unknown},
        {"", Expiry::Unknown},           {"soon", Expiry::Unknown},
        {"2026-1-18", Expiry::Unknown},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ExpiryOf(row.date, today), row.expiry) << row.date;
    }
}

TEST(InfoTest, RadioIdAndErrorMeanings) {
    const auto icao = ParseRadioId("1,4b1a2c");
    ASSERT_TRUE(icao);
    EXPECT_EQ(icao->kind, RadioId::Icao);
    EXPECT_EQ(icao->address, "4B1A2C");
    EXPECT_EQ(ParseRadioId("2,0xDD1234")->kind, RadioId::Flarm);
    // Apart from a 0x in front, an address needs exactly six hex digits: five and seven are both
    // refused.
    for (const char* bad : {"", "3,DD1234", "1,DD123", "1DD1234", "1,DD12345", "2,GG1234"}) {
        EXPECT_FALSE(ParseRadioId(bad)) << bad;
    }

    const struct {
        int code;
        ErrorMeaning meaning;
    } rows[] = {
        {0x11, ErrorMeaning::FirmwareExpired},
        {0x42, ErrorMeaning::SameRadioId},
        {0x43, ErrorMeaning::WrongIcaoAddress},
        {0x82, ErrorMeaning::ObstaclesExpired},
        {0xA1, ErrorMeaning::ConfigurationFile},
        {0xB1, ErrorMeaning::Licence},
        {0xB6, ErrorMeaning::Licence},
        {0xB7, ErrorMeaning::Other},
        {0x12, ErrorMeaning::Other},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(MeaningOf(row.code), row.meaning) << row.code;
    }
}

} // namespace
} // namespace varnix::device
