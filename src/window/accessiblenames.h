#pragma once

class QAbstractItemView;
class QCheckBox;
class QLabel;
class QStatusBar;
class QWidget;

namespace lumo {

// The names that screen readers speak for the controls, in the window's language. Every field's
// edit is named by its caption and its "in Datei" box by the field; the controls that show their
// own text (buttons, radio groups and their items) are spoken by it already and keep it.

// One field row of the converter window: its caption label, its edit (the running number's spin
// box for field 1) and its box. The edits of the derived fields, which only the program writes,
// become read-only as well, so that a screen reader says so and not only that they are
// unavailable.
void nameFieldRow(int field, QLabel& label, QWidget& editor, QCheckBox& box);
// The converter window's table of entries, its picture and its status bar.
void nameEntryTable(QAbstractItemView& table);
void namePicture(QLabel& picture);
void nameStatusBar(QStatusBar& status);

// The help window's list of help text lines; its font button speaks its own text.
void nameHelpList(QAbstractItemView& list);

} // namespace lumo
