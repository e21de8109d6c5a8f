#pragma once

#include <cstddef>
#include <cstring>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace lumo::cli {

// One line of input. A line longer than the reader keeps is cut; `length` still counts all of it.
struct Line {
    std::string_view text;
    std::size_t length = 0;
    bool dropsText = false; // more than blanks lie beyond the kept text

    // True when the kept text is not the whole line: blanks alone after it do not count, as they
    // would be trimmed anyway.
    bool cut() const { return dropsText; }
};

// Reads a stream line by line in large blocks, with memory bounded by the longest line it keeps,
// however long a line or the whole input is. Lines end at LF; a CR before it stays in the line.
class LineReader {
public:
    // Lines are kept up to maxKept bytes; the rest of a longer line is counted and dropped.
    static constexpr std::size_t keptByDefault = 4096; // far beyond any number, with blanks around it
    explicit LineReader(std::istream& in, std::size_t maxKept = keptByDefault);

    // The next line; false at the end of the input. The text stays valid until the next call.
    bool next(Line& line)
    {
        // The common case, here so that it costs no call: the whole line lies in the block.
        if (pos_ < end_) {
            const char* const begin = block_.get() + pos_;
            const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', end_ - pos_));
            if (newline != nullptr && static_cast<std::size_t>(newline - begin) <= maxKept_) {
                const auto n = static_cast<std::size_t>(newline - begin);
                pos_ += n + 1;
                line = {std::string_view(begin, n), n, false};
                return true;
            }
        }
        return nextAcrossBlocks(line);
    }
    // True when the next read would wait for the producer: the moment to hand out what is written.
    bool wouldWait() const { return pos_ == end_ && producerWouldWait(); }
    // True when the stream reported a read error (not the end of the input).
    bool failed() const { return failed_; }

private:
    bool nextAcrossBlocks(Line& line);
    bool producerWouldWait() const;
    bool refill();
    void keep(const char* from, const char* to);

    std::istream& in_;
    std::streambuf* source_;
    std::size_t maxKept_;
    std::unique_ptr<char[]> block_; // filled by the reads only
    std::size_t capacity_ = 0;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::string carry_; // the start of a line that spans blocks
    std::size_t carryLength_ = 0;
    bool carryDropsText_ = false;
    bool atEnd_ = false;
    bool failed_ = false;
};

// The text of an input line made safe to echo in a message: control characters, non-ASCII bytes
// and backslashes escaped as \xNN or \\, cut after maxShown bytes with "...".
std::string printable(std::string_view text, bool cut, std::size_t maxShown = 40);

} // namespace lumo::cli
