#pragma once

class QWidget;

// The names that screen readers speak for the controls, in the window's language. Every field's
// edit is named by its caption and its "in Datei" box by the field; the controls that show their
// own text (buttons, radio groups and their items) are spoken by it already and keep it.

// The converter window: its field rows, the table, the picture and the status bar. The edits of
// the derived fields, which only the program writes, become read-only as well, so that a screen
// reader says so and not only that they are unavailable. Call once, when the controls exist.
void nameConverterControls(QWidget& form);

// The help window's list of help text lines; its font button speaks its own text.
void nameHelpControls(QWidget& help);
