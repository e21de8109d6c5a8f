// Any text through the field-text primitives and any bytes through the reader of typed numbers:
// nothing traps, and the guarantees the forms rest on hold for every input.
#include "conversion/forms.h"
#include "conversion/input.h"
#include "conversion/primitives.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace lumo;

namespace {
void require(bool condition)
{
    if (!condition) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const auto width = static_cast<std::int32_t>(static_cast<std::int8_t>(data[0])) * 3;
    Text text;
    for (std::size_t i = 1; i + 1 < size; i += 2)
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));

    const Text fitted = FitToWidth(text, width);
    require(width <= 0 ? fitted == text : fitted.size() == static_cast<std::size_t>(width));
    if (width > 0 && text.size() >= static_cast<std::size_t>(width))
        require(fitted == text.substr(text.size() - static_cast<std::size_t>(width)));
    const Text trimmed = TrimTrailingSpaces(text);
    require(trimmed.empty() || trimmed.back() != u' ');

    // The same bytes as typed text of every form: a number that reads gives forms that read back
    // to it, from every form that can be typed.
    const std::string_view typed(reinterpret_cast<const char*>(data) + 1, size - 1);
    const InputForm forms[] = {InputForm::Uid, InputForm::Zk20, InputForm::Ik213, InputForm::Ik313};
    for (InputForm form : forms)
        for (Blanks blanks : {Blanks::Skipped, Blanks::Invalid}) {
            const InputReading reading = ReadTransponderInput(form, typed, blanks);
            if (!reading) {
                require(reading.problem != InputProblem::WrongLength || !reading.fullWidth);
                continue;
            }
            require(reading.fullWidth && reading.uid <= MaxUidValue);
            const TransponderForms f = FormsOfUid(reading.uid);
            for (InputForm back : forms) {
                const InputReading again = ReadTransponderInput(back, f[InputField(back)]);
                require(again && again.uid == reading.uid);
            }
        }
    return 0;
}
