#include "window/formhilfe.h"

#include "platform/files.h"
#include "platform/textfile.h"
#include "window/accessiblenames.h"
#include "window/designfont.h"
#include "window/dialogs.h"
#include "window/outergeometry.h"

#include <QAbstractListModel>
#include <QFileInfo>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include <limits>
#include <optional>
#include <utility>

#ifndef LUMO_DONATION_URL
#error "LUMO_DONATION_URL must name the donation page (a CMake cache setting of the window)"
#endif

namespace lumo {

// The lines of the help text as the list shows them: read only, one row a line, in file order.
// The list asks only for the rows it draws, so no row costs more than its line.
class HelpLinesModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setLines(QStringList lines)
    {
        beginResetModel();
        lines_ = std::move(lines);
        text_.reset();
        endResetModel();
    }

    // The bytes of a help text file, split into lines when the list first asks for them: the
    // start-up reads the file, and only a help window that is opened decodes it.
    void setText(QByteArray bytes)
    {
        beginResetModel();
        lines_.clear();
        text_ = std::move(bytes);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        if (parent.isValid()) return 0;
        return static_cast<int>(qMin<qsizetype>(lines().size(), std::numeric_limits<int>::max()));
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
        return lines().at(index.row());
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid()) return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }

private:
    const QStringList& lines() const
    {
        if (text_) {
            lines_ = decodeTextLines(*text_);
            text_.reset();
        }
        return lines_;
    }

    mutable QStringList lines_;
    mutable std::optional<QByteArray> text_;
};

namespace {

constexpr int PanelHeight = 28;
constexpr QRect FontButtonDesign{4, 2, 215, 24};

QFont pixelFont(const QString& family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

// The symbol on the font button: a letter in the manner of a type specimen. The disabled
// state gets its greyed variant from QIcon.
QIcon fontButtonIcon()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont serif(QStringLiteral("Times New Roman"));
    serif.setStyleHint(QFont::Serif);
    serif.setPixelSize(15);
    serif.setBold(true);
    painter.setFont(serif);
    painter.setPen(QColor(0, 0, 128));
    painter.drawText(QRect(0, -1, 11, 16), Qt::AlignCenter, QStringLiteral("A"));
    QFont small = serif;
    small.setPixelSize(10);
    painter.setFont(small);
    painter.setPen(QColor(128, 0, 0));
    painter.drawText(QRect(9, 4, 7, 12), Qt::AlignCenter, QStringLiteral("a"));
    painter.end();
    return QIcon(picture);
}

} // namespace

TFormHilfe::TFormHilfe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormHilfe"));
    setWindowTitle(QStringLiteral("Hilfe"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(false);
    setFont(pixelFont(QStringLiteral("Tahoma"), 11));

    lines_ = new HelpLinesModel(this);
    lines_->setLines(QStringList{QString()}); // the design content until the help text replaces it

    resize(DesignClientSize);
    outerGeometry_ = new OuterGeometry(this);

    // The system's default placement: the design size centred on the screen, until the
    // settings file says otherwise.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect placed(QPoint(), DesignClientSize);
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
}

void TFormHilfe::buildWidgets()
{
    if (listBox_ != nullptr) return;
    listBox_ = new QListView(this);
    listBox_->setObjectName(QStringLiteral("ListBox1"));
    listBox_->setModel(lines_);
    listBox_->setSelectionMode(QAbstractItemView::SingleSelection);
    listBox_->setEditTriggers(QAbstractItemView::NoEditTriggers); // the help text is only read
    // Long lines are cut at the right edge, as the list does not scroll sideways.
    listBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listBox_->setWordWrap(false);
    listBox_->setTextElideMode(Qt::ElideNone);
    // Every entry is one line in one font: the list measures one and places the others by
    // it, instead of measuring millions.
    listBox_->setUniformItemSizes(true);
    listBox_->setFont(listFont_);
    setListTextColor(textColour_);

    panelButtons_ = new QFrame(this);
    panelButtons_->setObjectName(QStringLiteral("PanelButtons"));
    panelButtons_->setFrameShape(QFrame::NoFrame);
    panelButtons_->setFixedHeight(PanelHeight);

    bitBtnSchrift_ =
        new QPushButton(fontButtonIcon(), QStringLiteral("Schriftart und Schriftgröße des Hilfetexts"), panelButtons_);
    bitBtnSchrift_->setObjectName(QStringLiteral("BitBtnSchrift"));
    bitBtnSchrift_->setFont(designFont());
    QPalette buttonPalette = bitBtnSchrift_->palette();
    buttonPalette.setColor(QPalette::ButtonText, Qt::black);
    bitBtnSchrift_->setPalette(buttonPalette);
    bitBtnSchrift_->setIconSize(QSize(16, 16));
    // Enter in the list must not open the font dialog.
    bitBtnSchrift_->setAutoDefault(false);
    bitBtnSchrift_->setDefault(false);
    // The design width, or wider where the system's substitute for the design font needs it.
    bitBtnSchrift_->setGeometry(FontButtonDesign.x(), FontButtonDesign.y(),
                                qMax(FontButtonDesign.width(), bitBtnSchrift_->sizeHint().width()),
                                FontButtonDesign.height());
    connect(bitBtnSchrift_, &QPushButton::clicked, this, &TFormHilfe::BitBtnSchriftClick);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(listBox_, 1);
    layout->addWidget(panelButtons_, 0);
    nameHelpList(*listBox_);
}

void TFormHilfe::setVisible(bool visible)
{
    if (visible) buildWidgets();
    QDialog::setVisible(visible);
}

void TFormHilfe::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter press the font button when it has the focus, as Space does; elsewhere in the
    // window they open nothing, the button being no default.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && bitBtnSchrift_ != nullptr && bitBtnSchrift_->hasFocus() && event->modifiers() == Qt::NoModifier) {
        bitBtnSchrift_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

QFont TFormHilfe::designListFont()
{
    QFont font = fontFromRecord(designHelpFontRecord());
    font.setStyleHint(QFont::TypeWriter); // a fixed-pitch substitute where Courier New is missing
    return font;
}

void TFormHilfe::setLines(const QStringList& lines)
{
    lines_->setLines(lines);
}

void TFormHilfe::setText(QByteArray bytes)
{
    lines_->setText(std::move(bytes));
}

QFont TFormHilfe::listFont() const
{
    // As the list would hold it: what the font leaves open comes from the window's font.
    return listBox_ != nullptr ? listBox_->font() : listFont_.resolve(font());
}

void TFormHilfe::setListFont(const QFont& font)
{
    fontRecord_ = recordFromFont(font, fontRecord_, logicalDpiY());
    listFont_ = font;
    if (listBox_ != nullptr) listBox_->setFont(font);
}

THelpFontRecord TFormHilfe::fontRecord() const
{
    return recordFromFont(fontFromRecord(fontRecord_), fontRecord_, logicalDpiY());
}

void TFormHilfe::setFontRecord(const THelpFontRecord& record)
{
    // Setting the size recomputes the height, also for a size of 0 or less.
    fontRecord_ = record;
    fontRecord_.height = heightOfSize(record.size, logicalDpiY());
    listFont_ = fontFromRecord(fontRecord_);
    listFont_.setStyleHint(QFont::TypeWriter);
    if (listBox_ != nullptr) listBox_->setFont(listFont_);
    // The window-text colour is the system's; any other colour is the record's own.
    constexpr qint32 WindowText = static_cast<qint32>(0xFF000008);
    setListTextColor(record.color == WindowText ? QColor() : colourFromRecord(record.color, palette()));
}

void TFormHilfe::setListTextColor(const QColor& colour)
{
    textColour_ = colour;
    if (listBox_ == nullptr) return; // applied when the list is built
    QPalette palette = listBox_->palette();
    palette.setColor(QPalette::Text, colour.isValid() ? colour : this->palette().color(QPalette::Text));
    listBox_->setPalette(palette);
}

namespace {

// The font as the font dialog can show it: by the family the system draws it with (Liberation
// Mono for a missing Courier New), so that the dialog opens on the font in use, not on the
// first family of its list.
QFont asDrawn(const QFont& font)
{
    QFont drawn = font;
    drawn.setFamilies({QFontInfo(font).family()});
    return drawn;
}

// What the font dialog lets the operator choose.
bool sameChoice(const QFont& a, const QFont& b)
{
    return a.family() == b.family() && a.pointSizeF() == b.pointSizeF() && a.pixelSize() == b.pixelSize() &&
           a.weight() == b.weight() && a.italic() == b.italic() && a.underline() == b.underline() &&
           a.strikeOut() == b.strikeOut();
}

} // namespace

void TFormHilfe::BitBtnSchriftClick()
{
    const QFont shown = asDrawn(listFont());
    const std::optional<QFont> chosen = userDialogs().chooseFont(this, shown);
    // Confirmed without a change, the record keeps the font's own name and every other field.
    if (!chosen || sameChoice(*chosen, shown)) return;
    setListFont(*chosen);
}

QRect TFormHilfe::outerGeometry() const
{
    return outerGeometry_->outerGeometry();
}

void TFormHilfe::setOuterGeometry(const QRect& outer, bool position, Qt::Orientations size)
{
    outerGeometry_->setOuterGeometry(outer, position, size);
}

void TFormHilfe::assumeFrameOf(const QWidget* window)
{
    outerGeometry_->assumeFrameOf(window);
}

HelpTextLoad loadHelpText(TFormHilfe& help, const QString& Verzeichnis, QString& error)
{
    const QString path = Verzeichnis + QString::fromUtf16(HelpTextFileName);
    if (!QFileInfo::exists(path)) return HelpTextLoad::Missing;
    std::optional<QByteArray> bytes = readWholeFile(path, error);
    if (!bytes) return HelpTextLoad::Unreadable;
    help.setText(std::move(*bytes));
    return HelpTextLoad::Loaded;
}

bool loadHelpFont(TFormHilfe& help, const QString& Verzeichnis, QString& error)
{
    const QString path = Verzeichnis + QString::fromUtf16(HelpFontFileName);
    if (!QFileInfo::exists(path)) return true;
    const std::optional<THelpFontRecord> record = loadHelpFontFile(path, error);
    if (!record) return false;
    help.setFontRecord(*record);
    return true;
}

bool saveHelpFont(const TFormHilfe& help, const QString& Verzeichnis, QString& error)
{
    return saveHelpFontFile(Verzeichnis + QString::fromUtf16(HelpFontFileName), help.fontRecord(), error);
}

void openDonationPage()
{
    userDialogs().openUrl(QUrl(QStringLiteral(LUMO_DONATION_URL)));
}

} // namespace lumo
