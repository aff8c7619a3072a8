// A question's answers are kept for the last texts asked: each text and key gets the answer read
// from it, read again only once it was pushed out or under another key.
#include "data/TextAnswers.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

TEST(TextAnswers, EachTextAndKeyGetsItsOwnAnswerReadOnceWhileKept)
{
    TextAnswers<size_t, 3> answers;
    std::vector<std::string> reads;
    auto ask = [&](const std::string& text, int key) {
        return answers(text, key, [&](std::string_view t) {
            reads.emplace_back(t);
            return t.size() * 10 + static_cast<size_t>(key);
        });
    };
    const std::string justo(TextAnswers<size_t, 3>::kLongestKept, 'x');
    const std::string largo = justo + 'x';
    struct Case {
        std::string text;
        int key;
        bool read;
    };
    const Case cases[] = {
        {"", 0, true},     {"", 0, false},
        {"abc", 0, true},  {"abd", 0, true},  {"abc", 0, false}, {"abd", 0, false},   // same length, told apart
        {"abc", 1, true},  {"abc", 0, false}, {"abcd", 0, true},                      // a key of its own
        {"abc", 0, true},  {"abd", 0, true},                                          // pushed out in turn
        {largo, 0, true},  {largo, 0, true},  {"abc", 0, false},                      // too long to keep
        {justo, 0, true},  {justo, 0, false},
    };
    for (const Case& c : cases) {
        const size_t before = reads.size();
        const std::string caso = c.text.substr(0, 8) + " (" + std::to_string(c.text.size()) + ") " + std::to_string(c.key);
        EXPECT_EQ(ask(c.text, c.key), c.text.size() * 10 + static_cast<size_t>(c.key)) << caso;
        EXPECT_EQ(reads.size() - before, c.read ? 1u : 0u) << caso;
    }
}

} // namespace
} // namespace kvo
