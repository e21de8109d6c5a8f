/*
 * Splits an input stream into lines while keeping only a limited part of each, and makes text
 * printable for messages. Input is taken from the stream buffer in blocks. A line that lies within
 * one block is returned as a view into it; one that spans blocks is gathered in carry_ first.
 * Either way the text belongs to the reader and is valid only until the next line is read.
 */
#include "cli/lines.h"

#include "conversion/listline.h"

#include <algorithm>
#include <cstring>

namespace lumo::cli {

namespace {
constexpr std::size_t firstBlockSize = 1 << 12;
// Four doublings lead from the first size to this one: 4096, 8192, 16384, 32768, 65536.
constexpr std::size_t blockSize = 1 << 16;

// Anything but the blanks that would be trimmed around a number.
bool anyText(const char* from, const char* to)
{
    return std::any_of(from, to, [](char c) { return !IsListBlank(static_cast<unsigned char>(c)); });
}
} // namespace

LineReader::LineReader(std::istream& in, std::size_t maxKept)
    : in_(in), source_(in.rdbuf()), maxKept_(maxKept), block_(std::make_unique_for_overwrite<char[]>(firstBlockSize)),
      capacity_(firstBlockSize)
{
}

bool LineReader::producerWouldWait() const
{
    // Zero means that nothing is known to be ready. A negative count announces the end of the
    // input, where a read would not wait.
    return !atEnd_ && source_ && source_->in_avail() == 0;
}

bool LineReader::refill()
{
    // Resetting both positions first leaves the block empty on each early return, so no old bytes
    // are read again.
    pos_ = end_ = 0;
    if (atEnd_ || !source_) return false;
    try {
        // Take what the stream holds already; wait for more only when it holds nothing, so that
        // a line typed at a terminal is answered at once.
        std::streamsize available = source_->in_avail();
        if (available <= 0) {
            // sgetc() waits for a character without consuming it, so sgetn() below still receives
            // it.
            if (std::char_traits<char>::eq_int_type(source_->sgetc(), std::char_traits<char>::eof())) {
                atEnd_ = true;
                return false;
            }
            // An unbuffered source can still report 0 here although one character is known to be
            // there, hence the minimum of 1.
            available = std::max<std::streamsize>(source_->in_avail(), 1);
        }
        // The block grows while the input fills it, so that a short input takes little memory.
        if (available >= static_cast<std::streamsize>(capacity_) && capacity_ < blockSize) {
            capacity_ *= 2;
            block_ = std::make_unique_for_overwrite<char[]>(capacity_);
        }
        const auto want = std::min<std::streamsize>(available, static_cast<std::streamsize>(capacity_));
        end_ = static_cast<std::size_t>(source_->sgetn(block_.get(), want));
    } catch (...) {
        // Calls on the stream buffer bypass the stream's own error handling, so the failure is
        // recorded here. end_ is still 0, and text already carried is still delivered as a line.
        failed_ = true;
        atEnd_ = true;
        in_.setstate(std::ios::badbit);
        return false;
    }
    if (end_ == 0) atEnd_ = true;
    return end_ > 0;
}

void LineReader::keep(const char* from, const char* to)
{
    const auto n = static_cast<std::size_t>(to - from);
    // The length counts dropped bytes too. With a limit of 10 and 8 bytes carried, 5 more give
    // length 13: 2 are appended and 3 only checked for text.
    carryLength_ += n;
    const std::size_t taken = carry_.size() < maxKept_ ? std::min(n, maxKept_ - carry_.size()) : 0;
    carry_.append(from, taken);
    if (!carryDropsText_) carryDropsText_ = anyText(from + taken, to);
}

bool LineReader::nextAcrossBlocks(Line& line)
{
    carry_.clear();
    carryLength_ = 0;
    carryDropsText_ = false;
    bool any = false;
    for (;;) {
        if (pos_ == end_ && !refill()) {
            // Input that ends right after a newline gives no extra empty line, while a last line
            // without a newline is still returned: "a\nb" and "a\nb\n" both give two lines.
            if (!any) return false;
            line = {carry_, carryLength_, carryDropsText_};
            return true;
        }
        any = true;
        const char* begin = block_.get() + pos_;
        const char* stop = block_.get() + end_;
        const auto* newline =
            static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(stop - begin)));
        if (!newline) {
            keep(begin, stop);
            pos_ = end_;
            continue;
        }
        pos_ = static_cast<std::size_t>(newline + 1 - block_.get());
        if (carryLength_ == 0) {
            // The common case: the whole line lies in the block.
            const auto n = static_cast<std::size_t>(newline - begin);
            const std::size_t kept = std::min(n, maxKept_);
            // Blanks beyond the limit do not count as dropped text, so a number followed by a long
            // run of spaces is not reported as cut.
            line = {std::string_view(begin, kept), n, kept < n && anyText(begin + kept, newline)};
            return true;
        }
        keep(begin, newline);
        line = {carry_, carryLength_, carryDropsText_};
        return true;
    }
}

std::string printable(std::string_view text, bool cut, std::size_t maxShown)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // This must be decided before the text is shortened. The limit counts input bytes, so escapes
    // can make the result longer than maxShown.
    const bool longer = cut || text.size() > maxShown;
    text = text.substr(0, maxShown);
    for (char ch : text) {
        // Without the unsigned type, a byte above 0x7F could be negative and index outside the hex
        // digits. A tab comes out as \x09, and a doubled backslash keeps real ones distinct from
        // escapes.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += ch;
        }
    }
    if (longer) out += "...";
    return out;
}

} // namespace lumo::cli
