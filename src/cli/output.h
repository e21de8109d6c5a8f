#pragma once

#include "conversion/extended.h"
#include "conversion/forms.h"

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::cli {

enum class Format { Text, Csv, Json };

// One printed form: its JSON key, its caption in text and csv output, and where its digits lie:
// in TransponderForms or, for the extended forms, in ExtendedForms.
struct Column {
    std::string_view key;
    std::string caption;
    bool extended = false;
    std::size_t offset = 0;
    std::size_t width = 0;
};

// The printed forms in order: fields 4 to 16, then the extended forms when asked for.
std::vector<Column> columns(bool extended);

// Writes the forms of one transponder after another in one of the three formats, through a large
// buffer that is handed to the stream when it is full, at flush() and at finish().
class FormWriter {
public:
    FormWriter(std::ostream& out, Format format, char separator, bool extended);

    // Every form of one transponder, the extended ones where asked for.
    void write(UidValue uid);
    // Hands what is buffered to the stream and flushes it, e.g. before a message on the error stream.
    void flush();
    // Closes the output (the JSON array, an empty csv still gets its header) and flushes.
    void finish();

private:
    void begin();
    // Space for that many bytes at the end of the buffer.
    char* room(std::size_t bytes) { return used_ + bytes <= capacity_ ? buffer_.get() + used_ : moreRoom(bytes); }
    char* moreRoom(std::size_t bytes);
    void handOut();

    std::ostream& out_;
    Format format_;
    char separator_;
    std::vector<Column> columns_;
    std::size_t rowBound_ = 0; // most bytes a row takes
    // Written before it is read: a short output touches little of it.
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
    bool begun_ = false;
    bool any_ = false;
};

} // namespace lumo::cli
