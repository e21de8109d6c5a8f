#pragma once

#include "conversion/forms.h"
#include "platform/programfolders.h"
#include "table/listfile.h"
#include "window/listtarget.h"

#include <QFont>
#include <QMainWindow>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSessionManager;
class QSpinBox;
class QStatusBar;
class QWidget;

namespace lumo {

class EntryBatch;
class EntryTableModel;
class EntryTableView;
class FieldCopyMenu;
class FormCompanion;
class HeldReads;
class ListTakeOver;
class OuterGeometry;
class PanelFit;
class RadioGroup;
class StatusLine;
struct LeftBehind;
struct RecoveredChanges;
struct TableChange;
struct TableEntry;

// The converter window: one entry's sixteen fields, the four input modes, the
// recalculation while the operator types, and the entry table below.
class TFormHexDinZK : public QMainWindow, private ListTarget {
    Q_OBJECT
public:
    explicit TFormHexDinZK(QWidget* parent = nullptr);
    ~TFormHexDinZK() override;

    // The window's font, which its controls take unless they have one of their own.
    static QFont designFont();

    // The folder whose files the window reads and writes (help text, help font, settings, the
    // proposed list file): a portable program folder. Takes effect at the set-up before the first
    // show; without it or setProgramFolders() the folders are chosen for this run by the set-up.
    void setProgramDirectory(const QString& directory) { folders_ = portableFolders(directory); }
    void setProgramFolders(const ProgramFolders& folders) { folders_ = folders; }
    // The folders chosen for this run, once the window is set up.
    const ProgramFolders& programFolders() const { return *folders_; }

    // The help window and the files beside the program; without one the window runs alone,
    // with "Hilfe" and "Spenden" doing nothing. Not owned; set before the first show.
    void setCompanion(FormCompanion* companion) { companion_ = companion; }

    // Position and outer size, frame included, as the settings file keeps them.
    QRect outerGeometry() const;
    // Only the position, or only the width or height, where the rest is to stay as it is.
    void setOuterGeometry(const QRect& outer, bool position = true,
                          Qt::Orientations size = Qt::Horizontal | Qt::Vertical);

    // The folder of the files that lumo writes, with a trailing separator, once the window is
    // set up: the program file's own, or the user's own where lumo is installed.
    const QString& folder() const { return Verzeichnis(); }
    // The "in Datei" boxes, index = field number - 1.
    FieldTicks ticked() const;
    void setTicked(const FieldTicks& ticked);
    // The item index of "Feldtrenner :": 0 to 3, or -1 for no choice.
    int separatorItem() const;
    void setSeparatorItem(int item);
    // "Hilfe" can be pressed; off for the whole run where there is no help text.
    void setHelpAvailable(bool available);

    // The set-up runs before the window is first shown, before the window system has a window
    // for it, so that the stored bounds place its frame.
    void setVisible(bool visible) override;

    // The session ends (a logout or shutdown, the system's request to end the program): the
    // window closes without a question or a box, its files written as at a close, and unsaved
    // entries stay in the recovery file, offered at the next start.
    void endSession();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The controls of field n (1 to 16). edit() is null for field 1, the spin box.
    QLabel* label(int field) const;
    QLineEdit* edit(int field) const;
    QCheckBox* checkBox(int field) const;
    // The input field of an item of RadioGroup1 (0 UID, 1 ZK-20, 2 IK2-13, 3 IK3-13).
    QLineEdit* inputField(int mode) const;
    // The running number: the spin box's text as a whole number, 0 when it is none.
    int runningNumber() const;

    EntryTableModel* entryModel() const;

    // The list file: the ticked columns of every entry written to the file, and the
    // operator told how many entries went in, or why nothing was written. Values with characters
    // that the file's code page cannot hold are written only once the operator has agreed to
    // their nearest letters. True when the file was written.
    bool GridToListe(const QString& Dateiname);
    // "Als Datei sichern" up to the written file; true when the list file was written.
    bool saveList();

    // Asks before unsaved entries would be lost with the window; true when it may close.
    bool mayClose();
    // The session manager's request at a logout or shutdown: the end of the session.
    void commitData(QSessionManager& manager);

    // The recovery file of this run, in Verzeichnis beside the settings file or, where that folder
    // takes none, in the user's own folder; the files left in either by runs that did not end
    // normally are offered once the window is on the screen, one after another.
    void openRecoveryJournal();
    void offerRecovery();
    // The table and the running number brought back as the changes left them, in slices as a list
    // goes in, each change recorded again in this run's file; the file they came from goes once
    // all are in.
    void restoreChanges(RecoveredChanges recovered, LeftBehind file);
    void restoreChange(const TableChange& change, int first) override;
    // Records handed to the system before the next read is handled; while a list goes in, once a slice.
    void flushJournal();
    // The box that says the table is not protected against a crash (no folder takes the recovery
    // file, or it stopped taking records): shown once each, the reads meanwhile held.
    void showJournalBox(const QString& text);

    // The program's controls, named as their objects are.
    QWidget* Panel2 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QLineEdit* MaskEditPersonalnummer = nullptr;
    QLineEdit* MaskEditName = nullptr;
    QLineEdit* MaskEditHex = nullptr;
    QLineEdit* MaskEditZK20 = nullptr;
    QLineEdit* MaskEditIK213 = nullptr;
    QLineEdit* MaskEditIK3 = nullptr;
    QCheckBox* CheckBoxPersnr = nullptr;
    QCheckBox* CheckBoxName = nullptr;
    RadioGroup* RadioGroup1 = nullptr;
    RadioGroup* RadioGroup2 = nullptr;
    QPushButton* ButtonUebernehmen = nullptr;
    QPushButton* ButtonAlsDateiSichern = nullptr;
    QPushButton* ButtonLetztenEintragLoeschen = nullptr;
    QPushButton* BitBtnHilfe = nullptr;
    QPushButton* BitBtnSpenden = nullptr;
    QLabel* Image1 = nullptr;
    EntryTableView* StringGrid1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    void RadioGroup1Click();
    void MaskEditHexChange();
    void MaskEditZK20Change();
    void MaskEditIK213Change();
    void MaskEditIK3Change();
    void ButtonUebernehmenClick();
    void ButtonLetztenEintragLoeschenClick();
    void ButtonAlsDateiSichernClick();
    void BitBtnHilfeClick();
    void BitBtnSpendenClick();

    void buildFieldRows();
    // The buttons below the field rows, and the radio groups and the picture below them.
    void buildLowerPanel();
    void buildButtons();
    void buildGroups();
    void setControlsTabOrder();
    // Places the panel's controls, as designed or, where the window is too low, closer together;
    // gives the panel's height.
    int placeControls(bool close);
    // Derived fields that can be read, and copied from the panel and the table.
    void buildCopy();
    // "Caption: value" of every number form shown, in field order; empty while none is shown.
    QString allFormsText() const;
    void FormShow();
    void FormClose();

    // One set-up or shut-down step of the companion; a failure is shown in the error box.
    void runStep(QString (FormCompanion::*step)());

    // One completed number on its way into the fields: its forms, and the fields that are to
    // show them. The steps of the cascade name the fields; showEntry() writes them.
    struct Derivation {
        explicit Derivation(UidValue number) : uid(number), forms(FormsOfUid(number)) {}

        UidValue uid;
        TransponderForms forms;
        std::uint32_t fields = 0; // bit n: field n shows its form

        void fill(int field) { fields |= std::uint32_t{1} << field; }
    };

    void berechneZK20(Derivation& entry);
    void berechneHex_aus_zk20(Derivation& entry);
    void berechne_XWERT(Derivation& entry);
    void zeige_bytes(Derivation& entry);
    void inGrid();
    // Fits the columns to the texts and scrolls the newest entry into view.
    void showLastEntry() override;
    // The other rows of the table, numbered from 1, that hold the newest entry's UID.
    QList<int> earlierRowsOfNewest() const;
    // Scrolls the earliest row that holds the newest entry's UID into view, where the newest stays in view.
    void showEarlierRow(int earlier);
    // The status bar's text, set by the action that the operator did last.
    void showStatus(const QString& text);

    // The window as the list take-over sees it.
    InputForm listInputForm() const override;
    bool mayTakeOverList() const override;
    void setListRunning(bool running) override;
    QList<int> typeListLine(const QString& typed) override;
    void showListProgress(const QString& text) override { showStatus(text); }
    int takeOverKeptReads() override;
    void addContextMenuItems(QMenu& menu) const override;

    // The value typed into an input field, once the operator has typed it to its full width and
    // it is a number of its form; the boxes for an invalid one are shown here.
    std::optional<UidValue> completeInput(int field);
    // Shows the box about a bad number in the input field `field`; the reads that arrive while it
    // is open go in after it, as after every box.
    void showBadReadBox(int field, const std::function<void()>& box);
    // Writes the forms into the fields that the entry names. The change events of those fields
    // are not raised: no field but the input field has the focus, so they would do nothing.
    void showEntry(const Derivation& entry);
    // The operator types into the field: it has the keyboard focus, or a line of a list is
    // being typed into it.
    bool typingInto(const QLineEdit* field) const;
    // The separator of the list file as "Feldtrenner :" is set.
    ListSeparator separatorChosen() const;
    // Back into the input field of the current mode once a button has done its work, so that
    // the next card read is not lost on the button.
    void focusInputField();
    // A conversion has written every derived field from the number now in the input field.
    void noteEntryDerived(UidValue uid);
    // The one place that enables "Übernehmen": only while every number field belongs to the number
    // in the input field of the current mode, not after a failed conversion, not once the input
    // field has changed since.
    void updateTakeOverButton();

    std::array<QLabel*, FieldCount + 1> labels_{};
    std::array<QLineEdit*, FieldCount + 1> edits_{};
    std::array<QCheckBox*, FieldCount + 1> checkBoxes_{};
    std::optional<ProgramFolders> folders_;
    FormCompanion* companion_ = nullptr;
    OuterGeometry* outerGeometry_ = nullptr;
    bool shown_ = false;
    bool closed_ = false;
    // The operator let the unsaved entries go at the close: the end of the session asks no more.
    bool discarded_ = false;
    // Nobody is there to answer a question or read a box: failures go to the error output.
    bool sessionEnds_ = false;
    // The entry that the fields last showed in full: its number, and the input mode and the input
    // field's text it was derived from; none before the first conversion.
    struct ShownEntry {
        UidValue uid;
        int mode;
        QString typed;
    };
    std::optional<ShownEntry> shownEntry_;
    // The collected entries: the table's rows, their count, the recovery file, what is saved.
    std::unique_ptr<EntryBatch> batch_;
    // The recovery files left behind that are still to be offered.
    std::vector<LeftBehind> leftBehind_;
    // Lists pasted into an input field or dropped onto the window.
    ListTakeOver* listTakeOver_ = nullptr;
    // A list goes in: each entry is shown, and recorded, once a slice of its lines instead of at once.
    bool listRunning() const;
    // The folder of the files that lumo writes, the program folders' own, with a trailing separator.
    const QString& Verzeichnis() const;
    // With the personnel number or the name going into the file, each entry waits for "Übernehmen".
    bool entryWaitsForButton() const;
    // The input field that a line of a list is being typed into; it counts as the field with the
    // keyboard focus while the number goes through the recalculation.
    const QLineEdit* listLineInto_ = nullptr;
    // Card reads that arrive while a box is open, a list goes in or the help window has the keyboard.
    HeldReads* heldReads_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    PanelFit* panelFit_ = nullptr;
    FieldCopyMenu* copyMenu_ = nullptr;
};

} // namespace lumo
