#pragma once

#include <QValidator>

namespace lumo {

// Keeps a single-line edit on one line, whatever is pasted or set into it: each line break
// (CR LF counts as one) and each other control character, the tab included, becomes one blank.
// A value of the list file must not hold its line end or a separator the operator cannot see.
// Everything else stays as typed; the text is always acceptable, so Return and the edit's
// change signal behave as without a validator.
class SingleLineValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString& text, int& position) const override;
};

} // namespace lumo
