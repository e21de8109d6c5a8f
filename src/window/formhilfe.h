#pragma once

#include "platform/helpfont.h"

#include <QByteArray>
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QStringList>

class QFrame;
class QListView;
class QPushButton;

namespace lumo {

class HelpLinesModel;
class OuterGeometry;

// The help window: the help text beside the program, one list entry per line, in a font the
// operator chooses. There is one for the whole run; the converter window shows it modally with
// exec() and closing only hides it, so scroll position, selected line and font stay as the
// operator left them.
class TFormHilfe : public QDialog {
    Q_OBJECT

public:
    // Client area of the design; the outer size adds the frame of the window system.
    static constexpr QSize DesignClientSize{708, 790};

    explicit TFormHilfe(QWidget* parent = nullptr);

    // The font the list has before "hilfe.fnt" or the operator changes it: Courier New, 10 points
    // (13 pixels at 96 dpi), regular, the default character set, the window-text colour.
    static QFont designListFont();

    // Replaces the entries by the lines of the help text, in order, unchanged. An empty list
    // leaves the list empty. The list keeps the lines as given and draws only the entries in
    // view, so a text of millions of lines costs little more than its strings.
    void setLines(const QStringList& lines);
    // Replaces them by the lines of a help text file's bytes, as decodeTextLines reads them; they
    // are decoded when the list first shows them.
    void setText(QByteArray bytes);

    // The list's font as "hilfe.fnt" holds it. Setting it applies every field the list can show
    // (the size last) and keeps the others (orientation, character set, quality, a system
    // colour), so that they go back into the file unchanged; a font the operator chooses
    // later replaces only what it changes. The height follows the size at the screen's dpi.
    THelpFontRecord fontRecord() const;
    void setFontRecord(const THelpFontRecord& record);

    // Position and outer size (frame included) as the settings file keeps them: Left, Top,
    // Width, Height. Once the window is framed, a size larger than the free area of its screen is
    // made to fit it.
    QRect outerGeometry() const;
    // Only the position, or only the width or height, where the rest is to stay as it is.
    void setOuterGeometry(const QRect& outer, bool position = true,
                          Qt::Orientations size = Qt::Horizontal | Qt::Vertical);
    // Until it is first shown, the window counts on the frame of `window` for its outer size.
    void assumeFrameOf(const QWidget* window);

    // Builds the widgets when the window is first shown: a help window that the operator never
    // opens costs the start-up no list, no button and no font beyond the window's own.
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Opens the font dialog with the list's font; a confirmed choice applies at once, a
    // cancelled one changes nothing.
    void BitBtnSchriftClick();
    // The font of the help text; setting it redraws the list at once.
    QFont listFont() const;
    void setListFont(const QFont& font);
    void buildWidgets();
    // The colour of the help text; an invalid colour stands for the system's window-text colour.
    void setListTextColor(const QColor& colour);

    QListView* listBox_ = nullptr;
    HelpLinesModel* lines_ = nullptr;
    QFrame* panelButtons_ = nullptr;
    QPushButton* bitBtnSchrift_ = nullptr;
    QColor textColour_;
    QFont listFont_ = designListFont(); // until the list is built, which then holds it
    THelpFontRecord fontRecord_ = designHelpFontRecord();
    OuterGeometry* outerGeometry_ = nullptr;
};

// The help files beside the program.
inline constexpr char16_t HelpTextFileName[] = u"hilfe.txt";
inline constexpr char16_t HelpFontFileName[] = u"hilfe.fnt";

enum class HelpTextLoad {
    Loaded,     // the list shows the file's lines
    Missing,    // no file: the caller disables "Hilfe" for the whole run, no message
    Unreadable, // the file is there but cannot be read: `error` names it and the reason
};

// At the set-up: replaces the list's entries by the lines of `Verzeichnis` + "hilfe.txt".
HelpTextLoad loadHelpText(TFormHilfe& help, const QString& Verzeichnis, QString& error);

// At the set-up, after the help text: the list's font from `Verzeichnis` + "hilfe.fnt" (its first 532 bytes) when
// the file is there; without it the design font stays. False and `error` set when the file
// cannot be read or is shorter than one record.
bool loadHelpFont(TFormHilfe& help, const QString& Verzeichnis, QString& error);

// At the shut-down, before the settings: writes the list's font to `Verzeichnis` + "hilfe.fnt", whether or not it
// changed; a failed write leaves the old file as it was. False and `error` set on failure.
bool saveHelpFont(const TFormHilfe& help, const QString& Verzeichnis, QString& error);

// Opens the donation page in the operator's default web browser. The outcome is not looked
// at and no message is shown, whatever the browser does.
void openDonationPage();

} // namespace lumo
