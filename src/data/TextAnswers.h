#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kvo {

// One question's answers for the last few statement texts it was asked of, found again by the
// text's characters and a key: a loop that runs the same few statements for every article (the
// bulk add runs about ten) compares each text instead of reading it again. The answer must follow
// from the text and the key alone; what else it depends on goes into the key. A text longer than
// a batch (a list of thousands of values written in) is read every time, never kept.
template <class Answer, size_t N = 4>
class TextAnswers {
public:
    static constexpr size_t kLongestKept = 4096;

    template <class Read>
    Answer operator()(std::string_view text, int key, Read&& read)
    {
        if (text.size() > kLongestKept)
            return read(text);
        for (const Entry& e : entries_)
            if (e.kept && e.key == key && e.text == text)
                return e.answer;
        const Answer answer = read(text);
        Entry& e = entries_[next_];
        next_ = (next_ + 1) % N;
        e.text.assign(text);
        e.key = key;
        e.answer = answer;
        e.kept = true;
        return answer;
    }

private:
    struct Entry {
        std::string text;
        int key = 0;
        Answer answer{};
        bool kept = false;
    };
    std::array<Entry, N> entries_;
    size_t next_ = 0;   // the entry a text not kept replaces
};

} // namespace kvo
