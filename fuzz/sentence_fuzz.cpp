// The device's sentence reader and the classification of what it reads, over arbitrary bytes.

#include "answers.h"
#include "reference.h"
#include "sentence.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using varnix::fuzz::Check;
using namespace varnix::device;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    SentenceReader whole;
    const std::vector<Sentence> sentences = whole.Feed(bytes);

    // The port hands bytes over in pieces of any size: one at a time must read the same.
    SentenceReader pieces;
    std::vector<Sentence> again;
    for (const char c : bytes) {
        for (Sentence& s : pieces.Feed(std::string_view(&c, 1))) {
            again.push_back(std::move(s));
        }
    }
    Check(again.size() == sentences.size(), "pieces read another number of sentences");

    for (std::size_t i = 0; i < sentences.size(); ++i) {
        const Sentence& s = sentences[i];
        Check(i >= again.size() || (again[i].body == s.body && again[i].checksum == s.checksum),
              "pieces read another sentence");
        Check(s.body.size() <= MaxSentenceLength, "a sentence longer than the limit");
        Check(s.body.find_first_of("$\r\n") == std::string::npos, "a body holds a separator");
        static_cast<void>(Classify(s));
        // A valid sentence is exactly what the builder makes of its body.
        if (s.checksum == ChecksumState::Valid) {
            const auto built = BuildSentence(s.body);
            Check(built.has_value(), "a valid sentence cannot be built again");
            const auto parsed = ParseSentence(built->substr(0, built->size() - 2));
            Check(parsed && parsed->body == s.body && parsed->checksum == ChecksumState::Valid,
                  "a built sentence reads back differently");
        }
    }
    return 0;
}
