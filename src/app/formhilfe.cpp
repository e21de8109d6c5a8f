#include "app/formhilfe.h"

#include "platform/dialogs.h"
#include "platform/textfile.h"

#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#ifndef LUMO_DONATION_URL
#error "LUMO_DONATION_URL must name the donation page (a CMake cache setting of the application)"
#endif

namespace lumo {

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

    listBox_ = new QListWidget(this);
    listBox_->setObjectName(QStringLiteral("ListBox1"));
    listBox_->setSelectionMode(QAbstractItemView::SingleSelection);
    listBox_->setSortingEnabled(false);
    // Long lines are cut at the right edge, as the list does not scroll sideways.
    listBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listBox_->setWordWrap(false);
    listBox_->setTextElideMode(Qt::ElideNone);
    listBox_->setUniformItemSizes(true);
    listBox_->setFont(designListFont());
    listBox_->addItem(QString()); // the design content until the help text replaces it

    panelButtons_ = new QFrame(this);
    panelButtons_->setObjectName(QStringLiteral("PanelButtons"));
    panelButtons_->setFrameShape(QFrame::NoFrame);
    panelButtons_->setFixedHeight(PanelHeight);

    bitBtnSchrift_ =
        new QPushButton(fontButtonIcon(), QStringLiteral("Schriftart und Schriftgröße des Hilfetexts"), panelButtons_);
    bitBtnSchrift_->setObjectName(QStringLiteral("BitBtnSchrift"));
    bitBtnSchrift_->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));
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

    resize(DesignClientSize);
    appliedClient_ = size();

    // The system's default placement: the design size centred on the screen, until the
    // settings file says otherwise.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect placed(QPoint(), DesignClientSize);
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
}

QFont TFormHilfe::designListFont()
{
    QFont font = fontFromRecord(designHelpFontRecord());
    font.setStyleHint(QFont::TypeWriter); // a fixed-pitch substitute where Courier New is missing
    return font;
}

void TFormHilfe::setLines(const QStringList& lines)
{
    listBox_->clear();
    listBox_->addItems(lines);
}

QStringList TFormHilfe::lines() const
{
    QStringList out;
    out.reserve(listBox_->count());
    for (int row = 0; row < listBox_->count(); ++row)
        out << listBox_->item(row)->text();
    return out;
}

QFont TFormHilfe::listFont() const
{
    return listBox_->font();
}

void TFormHilfe::setListFont(const QFont& font)
{
    fontRecord_ = recordFromFont(font, fontRecord_, listBox_->logicalDpiY());
    listBox_->setFont(font);
}

THelpFontRecord TFormHilfe::fontRecord() const
{
    return recordFromFont(fontFromRecord(fontRecord_), fontRecord_, listBox_->logicalDpiY());
}

void TFormHilfe::setFontRecord(const THelpFontRecord& record)
{
    fontRecord_ = record;
    QFont font = fontFromRecord(record);
    font.setStyleHint(QFont::TypeWriter);
    listBox_->setFont(font);
    // The window-text colour is the system's; any other colour is the record's own.
    constexpr qint32 WindowText = static_cast<qint32>(0xFF000008);
    setListTextColor(record.color == WindowText ? QColor() : colourFromRecord(record.color, palette()));
}

QColor TFormHilfe::listTextColor() const
{
    return textColour_;
}

void TFormHilfe::setListTextColor(const QColor& colour)
{
    textColour_ = colour;
    QPalette palette = listBox_->palette();
    palette.setColor(QPalette::Text, colour.isValid() ? colour : this->palette().color(QPalette::Text));
    listBox_->setPalette(palette);
}

void TFormHilfe::BitBtnSchriftClick()
{
    const std::optional<QFont> chosen = userDialogs().chooseFont(this, listFont());
    if (!chosen) return;
    setListFont(*chosen);
    Q_EMIT listFontChanged(listFont());
}

QSize TFormHilfe::frameExtra() const
{
    return frameGeometry().size() - size();
}

QRect TFormHilfe::outerGeometry() const
{
    QRect outer = frameGeometry();
    // Still unframed, and not resized since: what was asked for is what the window will get.
    if (requestedOuter_ && size() == appliedClient_) outer.setSize(*requestedOuter_);
    return outer;
}

void TFormHilfe::setOuterGeometry(const QRect& outer)
{
    move(outer.topLeft()); // the position of a window is that of its frame
    requestedOuter_ = outer.size();
    resize(outer.size() - frameExtra());
    appliedClient_ = size();
    fitRequestedOuterSize();
}

void TFormHilfe::fitRequestedOuterSize()
{
    if (!requestedOuter_) return;
    if (size() != appliedClient_) { // the operator sized the window since
        requestedOuter_.reset();
        return;
    }
    const QSize extra = frameExtra();
    if (extra.isNull()) return; // not framed yet
    resize(*requestedOuter_ - extra);
    appliedClient_ = size();
    requestedOuter_.reset();
}

void TFormHilfe::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fitRequestedOuterSize();
}

void TFormHilfe::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // Some window systems add the frame only after the window is shown; it then moves.
    fitRequestedOuterSize();
}

HelpTextLoad loadHelpText(TFormHilfe& help, const QString& Verzeichnis, QString& error)
{
    const QString path = Verzeichnis + QString::fromUtf16(HelpTextFileName);
    if (!QFileInfo::exists(path)) return HelpTextLoad::Missing;
    const std::optional<QStringList> lines = loadTextLines(path, error);
    if (!lines) return HelpTextLoad::Unreadable;
    help.setLines(*lines);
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
