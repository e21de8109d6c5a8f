// Any bytes as "hilfe.txt": the loader never traps, no line holds a line break or a NUL, and a
// text in the ANSI code page saves and loads back to the same lines.
#include "platform/textfile.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

using namespace lumo;

namespace {
void require(bool condition)
{
    if (!condition) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = decodeTextLines(bytes);
    for (const QString& line : lines)
        require(!line.contains(u'\r') && !line.contains(u'\n') && !line.contains(QChar(0)));

    const bool marked =
        bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (!marked) require(decodeTextLines(encodeTextLines(lines)) == lines);
    return 0;
}
