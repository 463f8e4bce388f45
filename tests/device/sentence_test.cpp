/*
 * Checks the text layer in three steps: building and parsing one sentence with its checksum,
 * cutting a byte stream into sentences, and classifying a parsed sentence as a typed answer. A
 * wrong checksum does not stop parsing; it is carried along as a state, and Classify decides what
 * it means for the answer at hand. The reader is the one piece here that keeps state between
 * calls.
 */
#include "answers.h"
#include "sentence.h"

#include <gtest/gtest.h>
#include <string>
#include <variant>

namespace varnix::device {
namespace {

// Checksums worked out by hand from the XOR of the body's characters.
TEST(SentenceTest, BuildsWithChecksumAndReadsItBack) {
    const struct {
        const char* body;
        const char* sentence;
    } rows[] = {
        {"PFLAC,R,BAUD", "$PFLAC,R,BAUD*18\r\n"},
        {"PFLAC,A,BAUD,2", "$PFLAC,A,BAUD,2*15\r\n"},
        {"PFLAC,A,ERROR", "$PFLAC,A,ERROR*41\r\n"},
        {"PFLAU,0,1,2,1,0,,0,,", "$PFLAU,0,1,2,1,0,,0,,*60\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.body);
        EXPECT_EQ(BuildSentence(row.body), row.sentence);
        // ParseSentence takes a line without its end, so CR and LF are cut off.
        const std::string line(row.sentence, std::string_view(row.sentence).size() - 2);
        const auto parsed = ParseSentence(line);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->body, row.body);
        EXPECT_EQ(parsed->checksum, ChecksumState::Valid);
    }
}

TEST(SentenceTest, ChecksumStates) {
    // The lower-case row keeps checksum 15 because case flips one bit in each of its ten letters,
    // and an even number of flips cancels out in the XOR. Digits too few, too many or not hex make
    // it Wrong; nothing after the star counts as Missing.
    const struct {
        const char* line;
        ChecksumState state;
    } rows[] = {
        {"$PFLAC,A,BAUD,2*15", ChecksumState::Valid}, {"$pflac,a,baud,2*15", ChecksumState::Valid},
        {"$PFLAC,A,BAUD,2*16", ChecksumState::Wrong}, {"$PFLAC,A,BAUD,3*15", ChecksumState::Wrong},
        {"$PFLAC,A,BAUD,2*1", ChecksumState::Wrong},  {"$PFLAC,A,BAUD,2*15x", ChecksumState::Wrong},
        {"$PFLAC,A,BAUD,2*G5", ChecksumState::Wrong}, {"$PFLAC,A,BAUD,2*", ChecksumState::Missing},
        {"$PFLAC,A,BAUD,2", ChecksumState::Missing},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const auto parsed = ParseSentence(row.line);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->checksum, row.state);
    }
    EXPECT_FALSE(ParseSentence("PFLAC,A,BAUD,2*15"));
    EXPECT_FALSE(ParseSentence(""));
}

TEST(SentenceTest, EightyCharactersAtMost) {
    // "$" body "*hh": 77 characters of body make the 80 between "$" and CR LF.
    const std::string body77 = "PFLAC,S,PILOT," + std::string(77 - 14, 'x');
    const std::string body78 = body77 + 'x';
    ASSERT_TRUE(BuildSentence(body77));
    EXPECT_EQ(BuildSentence(body77)->size(), 1 + 80 + 2);
    EXPECT_FALSE(BuildSentence(body78));

    const std::string line80 = BuildSentence(body77)->substr(0, 81);
    EXPECT_TRUE(ParseSentence(line80));
    // A surplus checksum digit alone would just read as Wrong, so this refusal comes from the
    // length, 81 characters after the "$".
    EXPECT_FALSE(ParseSentence(line80 + "0"));

    // A body that would break the sentence is refused, not sent.
    for (const char* body : {"PFLAC,S,PILOT,a*b", "PFLAC,S,PILOT,a$b", "PFLAC,S,PILOT,a\r\n"}) {
        EXPECT_FALSE(BuildSentence(body)) << body;
    }
}

TEST(SentenceReaderTest, CutsTheStreamAndDropsWhatIsNoSentence) {
    SentenceReader reader;
    EXPECT_TRUE(reader.Feed("\xF8\xF8noise$PFLAC,A,BA").empty());
    // Finishes the keyword cut in two by the feed before. The GPRMC line is handed on despite its
    // checksum, the unfinished ERR line is dropped, and LF alone ends the last one.
    auto sentences = reader.Feed("UD,2*15\r\n$GPRMC,1*00\r\n$PFLAC,A,ERR$PFLAC,A,ERROR*41\n");
    ASSERT_EQ(sentences.size(), 3u);
    EXPECT_EQ(sentences[0].body, "PFLAC,A,BAUD,2");
    EXPECT_EQ(sentences[1].checksum, ChecksumState::Wrong);
    EXPECT_EQ(sentences[2].body, "PFLAC,A,ERROR"); // a "$" inside a line begins a new one
    EXPECT_GT(reader.DroppedBytes(), 0u);

    // A line longer than any sentence ends in nothing, and the next line is read again.
    sentences = reader.Feed("$" + std::string(200, 'A') + "\r\n$PFLAC,A,BAUD,2*15\r\n");
    ASSERT_EQ(sentences.size(), 1u);
    EXPECT_EQ(sentences[0].body, "PFLAC,A,BAUD,2");
}

TEST(AnswerTest, EveryErrorFormIsARefusal) {
    // A refusal counts whatever its checksum: 00 is wrong here, the right one being 41. A value
    // with a wrong checksum is ignored instead, as the next test shows.
    for (const char* line :
         {"$PFLAC,A,ERROR*41", "$PFLAC,A,ERROR*", "$PFLAC,A,ERROR", "$PFLAC,ERROR*", "$PFLAC,ERROR",
          "$pflac,a,error*", "$PFLAC,A,ERROR*00"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(std::holds_alternative<ConfigError>(Classify(*ParseSentence(line))));
    }
}

TEST(AnswerTest, ClassifiesAnswersAndIgnoresTheRest) {
    const auto classify = [](std::string_view body, bool validChecksum = true) {
        std::string line = BuildSentence(body).value();
        // Without CR LF the last character is a checksum digit, which the flip below changes to a
        // different one whatever it was.
        line.resize(line.size() - 2);
        if (!validChecksum) {
            line.back() = line.back() == '0' ? '1' : '0';
        }
        return Classify(*ParseSentence(line));
    };
    // The key is turned to upper case; the value is all that follows the third comma, later commas
    // included.
    auto value = std::get<ConfigValue>(classify("PFLAC,A,pilot,Smith, John"));
    EXPECT_EQ(value.key, "PILOT");
    EXPECT_EQ(value.value, "Smith, John");
    EXPECT_EQ(std::get<ConfigValue>(classify("PFLAC,A,PILOT,")).value, "");
    EXPECT_TRUE(std::holds_alternative<Ignored>(classify("PFLAC,A,BAUD,2", false)));
    EXPECT_TRUE(std::holds_alternative<Ignored>(classify("PFLAC,S,BAUD,2")));
    EXPECT_TRUE(std::holds_alternative<Ignored>(classify("PFLAC,A,ERRORS")));

    EXPECT_TRUE(std::get<FlightState>(classify("PFLAJ,A,1,1,0")).inFlight);
    EXPECT_FALSE(std::get<FlightState>(classify("PFLAJ,A,0,1,0")).inFlight);
    const auto error = std::get<DeviceError>(classify("PFLAE,A,3,A1,Config error"));
    // The code is read as hex, so A1 is 0xA1, that is 161.
    EXPECT_EQ(error, (DeviceError{3, 0xA1, "Config error"}));
    EXPECT_EQ(std::get<Versions>(classify("PFLAV,A,2.00,7.20,alps")).software, "7.20");

    EXPECT_DOUBLE_EQ(
        std::get<GroundSpeed>(classify("GPRMC,120000,A,4700.000,N,00800.000,E,35.5,90.0,181226,,"))
            .knots,
        35.5);
    // Standing still is a reading of 0, unlike the missing fix below, which gives no speed at all.
    EXPECT_DOUBLE_EQ(
        std::get<GroundSpeed>(classify("GNRMC,120000,A,4700.000,N,00800.000,E,0.0,0.0,181226,,"))
            .knots,
        0.0);
    // No fix: no ground speed to trust.
    EXPECT_TRUE(std::holds_alternative<Ignored>(
        classify("GPRMC,120000,V,4700.000,N,00800.000,E,35.5,90.0,181226,,")));
    EXPECT_TRUE(std::holds_alternative<Ignored>(classify("PFLAU,0,1,2,1,0,,0,,")));
}

} // namespace
} // namespace varnix::device
