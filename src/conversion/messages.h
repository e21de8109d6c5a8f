#pragma once

#include "conversion/text.h"

#include <functional>

namespace lumo {

// The two modal message boxes. The conversions do not know the window toolkit: the
// application installs a presenter that shows real boxes, tests install a recorder.
enum class MessageKind { Info, Error };

using MessagePresenter = std::function<void(MessageKind kind, TextView message)>;

// Installs the presenter and returns the one it replaces. An empty presenter drops messages.
MessagePresenter setMessagePresenter(MessagePresenter presenter);

// Modal information box, title "Informationen".
void ShowInfo(TextView message);
// Modal error box, title "Fehler".
void ShowError(TextView message);

// The texts of the boxes, word for word.
inline constexpr char16_t MessageInvalidCharacters[] = u"Eingabe enthält ungültige Zeichen";

} // namespace lumo
