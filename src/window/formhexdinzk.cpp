// The converter window itself: its controls built as designed (the field rows, the buttons, the
// radio groups and the picture), their tab order, and the lookups the window's other parts share.
#include "window/formhexdinzk.h"

#include "conversion/fields.h"
#include "conversion/primitives.h"
#include "platform/singleline.h"
#include "table/autosizegridcolumns.h"
#include "table/entrybatch.h"
#include "table/entrytablemodel.h"
#include "table/entrytableview.h"
#include "window/designfont.h"
#include "window/dialogs.h"
#include "window/fieldrows.h"
#include "window/heldreads.h"
#include "window/listtakeover.h"
#include "window/outergeometry.h"
#include "window/panelfit.h"
#include "window/panellayout.h"
#include "window/pixels.h"
#include "window/radiogroup.h"
#include "window/statusline.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSessionManager>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>

#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>

// Outside lumo's namespace, where the resource compiler put the function it calls.
static void initLumoResources()
{
    Q_INIT_RESOURCE(lumo);
}

namespace lumo {

namespace {
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QString& hint, const QRect& at)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(nameOf(name));
    button->setToolTip(hint);
    button->setGeometry(at);
    // Return presses the focused button, as Enter does on the operator's desktop; a button
    // without the focus never takes Return from the input field.
    button->setAutoDefault(true);
    return button;
}
} // namespace

TFormHexDinZK::TFormHexDinZK(QWidget* parent) : QMainWindow(parent)
{
    initLumoResources();
    setObjectName(QStringLiteral("FormHexDinZK"));
    setWindowTitle(QStringLiteral("EM41xx RFID Lumo V 4 by Moravek"));
    setFont(designFont());

    // The panel scrolls where the window is too low for it; the table below keeps three rows.
    auto* area = new QWidget(this);
    auto* scroller = new QScrollArea(area);
    scroller->setObjectName(QStringLiteral("ScrollBox"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus); // no stop of the Tab key, which goes round the controls
    scroller->setWidgetResizable(true);

    Panel2 = new QWidget(scroller);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(panel::Height);
    Panel2->setMinimumWidth(panel::Width);
    scroller->setWidget(Panel2);

    batch_ = std::make_unique<EntryBatch>();
    StringGrid1 = new EntryTableView(batch_->model(), area);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setToolTip(QStringLiteral("Kann geändert werden. Hervorgehobener Text kann dann \"kopiert\" werden"));
    setCentralWidget(area);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(panel::StatusBarHeight);
    setStatusBar(StatusBar1);
    statusLine_ = new StatusLine(*StatusBar1);

    buildFieldRows();
    buildLowerPanel();
    setControlsTabOrder();
    QList<QLineEdit*> inputFields;
    for (int mode = 0; mode < InputFormCount; ++mode)
        inputFields << inputField(mode);
    listTakeOver_ = new ListTakeOver(*this, inputFields, *this);
    // The batch has recorded the edit by now: it heard the model first.
    connect(entryModel(), &EntryTableModel::cellEdited, this, &TFormHexDinZK::flushJournal);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int number) {
        batch_->setRunningNumber(number);
        flushJournal();
    });
    batch_->onJournalFailed([this](const QString& reason) {
        // Told once the take-over under way is done, with the reads that come meanwhile held.
        const QString text = QStringLiteral("Die Wiederherstellungsdatei „%1“ nimmt keine Einträge mehr auf: %2\n\n"
                                            "Die weiteren Einträge sind nicht vor einem Absturz geschützt. Sichern "
                                            "Sie sie mit „Als Datei sichern“.")
                                 .arg(QDir::toNativeSeparators(batch_->journalPath()), reason);
        QTimer::singleShot(0, this, [this, text] { showJournalBox(text); });
    });
    // At the end of the session the window asks before unsaved entries are lost, as on closing.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this, &TFormHexDinZK::commitData);
    heldReads_ = new HeldReads(*this, [this]() -> QWidget* {
        const int mode = RadioGroup1->itemIndex();
        return mode >= 0 && mode < InputFormCount ? inputField(mode) : nullptr;
    });
    panelFit_ = new PanelFit(area, scroller, StringGrid1, [this](bool close) { return placeControls(close); });
    buildCopy();
    resize(panel::DesignWindowSize);
    outerGeometry_ = new OuterGeometry(this);
}

TFormHexDinZK::~TFormHexDinZK()
{
    // The list take-over watches the window's edits; it goes while the window is still whole,
    // before the edits are destroyed and raise their last events.
    delete listTakeOver_;
    listTakeOver_ = nullptr;
    delete heldReads_;
    heldReads_ = nullptr;
    // A cell editor still open commits its text as the window goes; the table is gone with it.
    disconnect(entryModel(), nullptr, this, nullptr);
    disconnect(SpinEdit1, nullptr, this, nullptr);
    batch_->onJournalFailed({});
    delete statusLine_;
    // The view before the entries it shows.
    delete StringGrid1;
    StringGrid1 = nullptr;
}

QFont TFormHexDinZK::designFont()
{
    return lumo::designFont();
}

void TFormHexDinZK::buildFieldRows()
{
    QSize boxSize; // the boxes' text is the same in every row, so the first box measures for all
    for (const FieldRow& row : fieldRows()) {
        const int n = row.field;
        auto* label = new QLabel(n == FieldName ? QStringLiteral("Name") : fieldCaption(n), Panel2);
        label->setObjectName(nameOf(row.label));
        label->setProperty("tag", n);
        fitLabelToText(*label);
        labels_[static_cast<std::size_t>(n)] = label;

        QWidget* editor = nullptr;
        if (n == FieldLfdnr) {
            SpinEdit1 = new QSpinBox(Panel2);
            SpinEdit1->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            SpinEdit1->setValue(1);
            // An emptied box counts as 0 when the operator leaves it, instead of going back.
            SpinEdit1->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
            editor = SpinEdit1;
        } else {
            auto* edit = new QLineEdit(Panel2);
            edit->setProperty("tag", n);
            edit->setEnabled(enabledAtStart(n));
            edit->setValidator(new SingleLineValidator(edit));
            edits_[static_cast<std::size_t>(n)] = edit;
            editor = edit;
        }
        editor->setObjectName(nameOf(row.edit));
        editor->resize(row.editWidth, panel::EditHeight);

        auto* box = new QCheckBox(QStringLiteral("in Datei"), Panel2);
        box->setObjectName(nameOf(row.checkBox));
        box->setProperty("tag", n);
        box->setChecked(FieldOf(n).tickedByDesign);
        // Ticked by a click without taking the keyboard from the input field; Tab still reaches it.
        box->setFocusPolicy(Qt::TabFocus);
        if (!boxSize.isValid()) boxSize = box->sizeHint();
        box->resize(boxSize);
        checkBoxes_[static_cast<std::size_t>(n)] = box;
    }
    MaskEditPersonalnummer = edit(FieldPersonalnummer);
    MaskEditName = edit(FieldName);
    MaskEditHex = edit(FieldUid);
    MaskEditZK20 = edit(FieldZk20);
    MaskEditIK213 = edit(FieldIk213);
    MaskEditIK3 = edit(FieldIk313);
    CheckBoxPersnr = checkBox(FieldPersonalnummer);
    CheckBoxName = checkBox(FieldName);

    for (QLineEdit* typed : {MaskEditHex, MaskEditPersonalnummer, MaskEditName})
        connect(typed, &QLineEdit::textChanged, this, &TFormHexDinZK::MaskEditHexChange);
    connect(MaskEditZK20, &QLineEdit::textChanged, this, &TFormHexDinZK::MaskEditZK20Change);
    connect(MaskEditIK213, &QLineEdit::textChanged, this, &TFormHexDinZK::MaskEditIK213Change);
    connect(MaskEditIK3, &QLineEdit::textChanged, this, &TFormHexDinZK::MaskEditIK3Change);
    // Connected after the change handlers, so that it judges what they left.
    for (int mode = 0; mode < InputFormCount; ++mode)
        connect(inputField(mode), &QLineEdit::textChanged, this, &TFormHexDinZK::updateTakeOverButton);
}

void TFormHexDinZK::buildLowerPanel()
{
    buildButtons();
    buildGroups();
}

void TFormHexDinZK::buildButtons()
{
    struct Design {
        QPushButton*& button;
        const char* name;
        QString caption;
        QString hint;
    };
    // Left to right, each a gap beside the one before.
    const Design buttons[] = {
        {ButtonUebernehmen, "ButtonUebernehmen", QStringLiteral("Übernehmen"), QStringLiteral("In die Tabelle !")},
        {ButtonAlsDateiSichern, "ButtonAlsDateiSichern", QStringLiteral("Als Datei sichern"),
         QStringLiteral("Die gewünschten Felder aus der Tabelle")},
        {ButtonLetztenEintragLoeschen, "ButtonLetztenEintragLoeschen", QStringLiteral("letzten Eintrag löschen"),
         QStringLiteral("In der Tabelle")},
        {BitBtnHilfe, "BitBtnHilfe", QStringLiteral("Hilfe"), {}},
        {BitBtnSpenden, "BitBtnSpenden", QStringLiteral("Spenden"), {}},
    };
    static_assert(std::extent_v<decltype(buttons)> == panel::ButtonWidths.size());
    for (std::size_t i = 0; i < std::size(buttons); ++i)
        buttons[i].button =
            makeButton(Panel2, buttons[i].name, buttons[i].caption, buttons[i].hint, panel::buttonRect(i));
    QFont bold = BitBtnHilfe->font();
    bold.setBold(true);
    BitBtnHilfe->setFont(bold);
    // The colours of an enabled caption only: a disabled button keeps the style's grey.
    for (const auto& [button, colour] :
         {std::pair{BitBtnHilfe, QColor(Qt::blue)}, std::pair{BitBtnSpenden, QColor(Qt::red)}}) {
        QPalette palette = button->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::ButtonText, colour);
        button->setPalette(palette);
    }
    updateTakeOverButton(); // nothing converted yet

    connect(ButtonUebernehmen, &QPushButton::clicked, this, &TFormHexDinZK::ButtonUebernehmenClick);
    connect(ButtonAlsDateiSichern, &QPushButton::clicked, this, &TFormHexDinZK::ButtonAlsDateiSichernClick);
    connect(ButtonLetztenEintragLoeschen, &QPushButton::clicked, this,
            &TFormHexDinZK::ButtonLetztenEintragLoeschenClick);
    connect(BitBtnHilfe, &QPushButton::clicked, this, &TFormHexDinZK::BitBtnHilfeClick);
    connect(BitBtnSpenden, &QPushButton::clicked, this, &TFormHexDinZK::BitBtnSpendenClick);

    // The keys a desktop user expects, from anywhere in the window, the input field included; they
    // do what the buttons do, and nothing while a button is disabled.
    const auto shortcut = [this](const QKeySequence& keys, QPushButton* button) {
        connect(new QShortcut(keys, this), &QShortcut::activated, button, &QPushButton::click);
    };
    shortcut(QKeySequence(Qt::Key_F1), BitBtnHilfe);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), ButtonAlsDateiSichern);
}

void TFormHexDinZK::buildGroups()
{
    // An input mode is named as the field it is typed into.
    QStringList modes;
    for (int mode = 0; mode < InputFormCount; ++mode)
        modes << fieldCaption(InputField(static_cast<InputForm>(mode)));
    RadioGroup1 = new RadioGroup(QStringLiteral("Eingabe erfolgt in :"), modes, Panel2);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(panel::Gap, panel::GroupTop, panel::GroupWidth, panel::GroupHeight);
    RadioGroup2 = new RadioGroup(QStringLiteral("Feldtrenner :"),
                                 {QStringLiteral("Semikolon (;)"), QStringLiteral("Tabulator  (#9)"),
                                  QStringLiteral("Komma"), QStringLiteral("Leerzeichen")},
                                 Panel2);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->setGeometry(panel::Gap + panel::GroupWidth + panel::Gap, panel::GroupTop, panel::GroupWidth,
                             panel::GroupHeight);

    Image1 = new QLabel(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture as shown, so that the start-up neither decodes nor scales more than it shows;
    // on a screen scaled beyond 100 % the twice as large one.
    constexpr QSize pictureSize(panel::PictureWidth, panel::GroupHeight);
    Image1->setPixmap(Image1->devicePixelRatioF() > 1
                          ? QPixmap(QStringLiteral(":/lumo/transponder@2x.png"))
                          : pixmapFromPixels(QStringLiteral(":/lumo/transponder.rgb"), pictureSize, PixelLayout::Rgb));
    Image1->setScaledContents(true);
    Image1->setGeometry(QRect(QPoint(panel::PictureLeft, panel::GroupTop), pictureSize));

    connect(RadioGroup1, &RadioGroup::itemChosen, this, &TFormHexDinZK::RadioGroup1Click);
}

void TFormHexDinZK::setControlsTabOrder()
{
    // Disabled input fields are passed by, so Tab reaches the input field of the current mode;
    // within a radio group only the selected item is a stop.
    QList<QWidget*> order{SpinEdit1,    MaskEditPersonalnummer, MaskEditName, MaskEditHex,
                          MaskEditZK20, MaskEditIK213,          MaskEditIK3};
    // Qt leaves a control that takes no focus out of the chain: every item is chained as a stop,
    // and each group then makes its chosen item the only one.
    for (const RadioGroup* group : {RadioGroup1, RadioGroup2})
        for (QAbstractButton* item : group->buttons()) {
            item->setFocusPolicy(Qt::TabFocus);
            order << item;
        }
    order << ButtonUebernehmen << ButtonAlsDateiSichern << ButtonLetztenEintragLoeschen << BitBtnHilfe << BitBtnSpenden
          << StringGrid1;
    // The "in Datei" boxes come last, in field order, so that the operator reaches them without
    // a mouse; from the last one the cycle closes to the running number.
    for (int n = 1; n <= FieldCount; ++n)
        order << checkBox(n);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    for (RadioGroup* group : {RadioGroup1, RadioGroup2})
        group->setItemIndex(group->itemIndex());
}

void TFormHexDinZK::focusInputField()
{
    const int mode = RadioGroup1->itemIndex();
    if (mode >= 0 && mode < InputFormCount) inputField(mode)->setFocus();
}

void TFormHexDinZK::noteEntryDerived(UidValue uid)
{
    const int mode = RadioGroup1->itemIndex();
    shownEntry_ = ShownEntry{uid, mode, inputField(mode)->text()};
}

void TFormHexDinZK::updateTakeOverButton()
{
    bool derived = false;
    if (shownEntry_) {
        const int mode = RadioGroup1->itemIndex();
        derived = shownEntry_->mode == mode && shownEntry_->typed == inputField(mode)->text();
    }
    ButtonUebernehmen->setEnabled(derived);
}

QLabel* TFormHexDinZK::label(int field) const
{
    return labels_.at(static_cast<std::size_t>(fieldRow(field).field));
}

QLineEdit* TFormHexDinZK::edit(int field) const
{
    return edits_.at(static_cast<std::size_t>(fieldRow(field).field));
}

QCheckBox* TFormHexDinZK::checkBox(int field) const
{
    return checkBoxes_.at(static_cast<std::size_t>(fieldRow(field).field));
}

QLineEdit* TFormHexDinZK::inputField(int mode) const
{
    if (mode < 0 || mode >= InputFormCount) throw std::out_of_range("no input mode");
    return edit(InputField(static_cast<InputForm>(mode)));
}

int TFormHexDinZK::runningNumber() const
{
    bool ok = false;
    const int value = SpinEdit1->cleanText().toInt(&ok);
    return ok ? value : 0;
}

void TFormHexDinZK::showStatus(const QString& text)
{
    statusLine_->show(text);
}

EntryTableModel* TFormHexDinZK::entryModel() const
{
    return &batch_->model();
}

} // namespace lumo
