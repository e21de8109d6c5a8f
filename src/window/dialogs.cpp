#include "window/dialogs.h"

#include "window/heldreads.h"
#include "window/outergeometry.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <type_traits>
#include <utility>

namespace lumo {

QString firstLines(const QStringList& lines)
{
    QString text = QStringList(lines.mid(0, ShownLines)).join(u'\n');
    if (lines.size() > ShownLines)
        text += QStringLiteral("\n… und %1 weitere, alle unter Details").arg(lines.size() - ShownLines);
    return text;
}

namespace {

// A box centred on the screen that holds the window it belongs to, not on the window: it stays
// that window's box (above it, modal to it), but always comes up in the same place.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event); // gives the box its final size
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        if (screen == nullptr) return;
        // The box's frame is not drawn yet: it will be as wide as its owner's.
        const QMargins frame = owner != nullptr && owner->isVisible() ? frameOf(*owner) : QMargins();
        QRect outer = QRect(QPoint(), size()).marginsAdded(frame);
        outer.moveCenter(screen->availableGeometry().center());
        setGeometry(outer.marginsRemoved(frame));
    }
};

// The box gets its picture as a pixmap, not as a standard icon: a standard icon makes the
// Windows platform play the alert sound of that icon, and the operator's boxes are silent.
void showBox(QWidget* parent, const QString& title, QStyle::StandardPixmap picture, const QString& text,
             bool selectable = false, const QString& details = {})
{
    ScreenCentredBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    // The operator copies lines of an account to mend them; Ctrl+C copies the whole box as well.
    if (selectable) box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (!details.isEmpty()) box.setDetailedText(details);
    const QStyle* style = parent ? parent->style() : QApplication::style();
    const int extent = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, parent);
    box.setIconPixmap(style->standardIcon(picture, nullptr, parent).pixmap(extent, extent));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

// The question's picture, as a pixmap for the same reason as the boxes'.
void setQuestionPicture(QMessageBox& box, QWidget* parent)
{
    const QStyle* style = parent ? parent->style() : QApplication::style();
    const int extent = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, parent);
    box.setIconPixmap(style->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, parent).pixmap(extent, extent));
}

class QtDialogs final : public UserDialogs {
public:
    void information(QWidget* parent, const QString& text) override
    {
        showBox(parent, QStringLiteral("Informationen"), QStyle::SP_MessageBoxInformation, text);
    }

    void error(QWidget* parent, const QString& text) override
    {
        showBox(parent, QStringLiteral("Fehler"), QStyle::SP_MessageBoxCritical, text);
    }

    void report(QWidget* parent, const QString& text, const QString& details) override
    {
        showBox(parent, QStringLiteral("Informationen"), QStyle::SP_MessageBoxInformation, text, true, details);
    }

    SaveAnswer askToSave(QWidget* parent, const QString& text) override
    {
        ScreenCentredBox box(parent);
        box.setWindowTitle(QStringLiteral("Frage"));
        box.setText(text);
        box.setTextFormat(Qt::PlainText);
        setQuestionPicture(box, parent);
        // The button box orders the three as the platform does (Windows: Speichern, Nicht
        // speichern, Abbrechen).
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // The captions of the Windows programs' question; S and N also choose without Alt, and
        // neither is a digit a card reader types.
        box.button(QMessageBox::Save)->setText(QStringLiteral("&Speichern"));
        box.button(QMessageBox::Discard)->setText(QStringLiteral("&Nicht speichern"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Save:
            return SaveAnswer::Save;
        case QMessageBox::Discard:
            return SaveAnswer::Discard;
        default:
            return SaveAnswer::Cancel;
        }
    }

    bool confirm(QWidget* parent, const QString& text, const QString& details, const QString& accept,
                 const QString& reject) override
    {
        ScreenCentredBox box(parent);
        box.setWindowTitle(QStringLiteral("Frage"));
        box.setText(text);
        box.setTextFormat(Qt::PlainText);
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        if (!details.isEmpty()) box.setDetailedText(details);
        setQuestionPicture(box, parent);
        QPushButton* yes = box.addButton(accept, QMessageBox::AcceptRole);
        QPushButton* no = box.addButton(reject, QMessageBox::RejectRole);
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }

    QString saveFileName(QWidget* parent, const QString& proposedPath, const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parent, QString(), proposedPath, filter);
    }

    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override
    {
        bool accepted = false;
        const QFont chosen = QFontDialog::getFont(&accepted, initial, parent);
        if (!accepted) return std::nullopt;
        return chosen;
    }

    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

std::unique_ptr<UserDialogs>& installed()
{
    static std::unique_ptr<UserDialogs> instance;
    return instance;
}

UserDialogs& installedDialogs()
{
    std::unique_ptr<UserDialogs>& current = installed();
    if (!current) current = std::make_unique<QtDialogs>();
    return *current;
}

// A card reader types into whatever has the keyboard, the boxes included: every box and question
// of the window keeps the reads that come while it is open, whichever dialogs are installed.
template <typename Box> auto keepingReads(QWidget* parent, Box box) -> decltype(box())
{
    HeldReads* reads = HeldReads::of(parent);
    if (reads == nullptr) return box();
    if constexpr (std::is_void_v<decltype(box())>) {
        reads->showBox(box);
    } else {
        decltype(box()) answer{};
        reads->showBox([&] { answer = box(); });
        return answer;
    }
}

class BoxesKeepReads final : public UserDialogs {
public:
    void information(QWidget* parent, const QString& text) override
    {
        keepingReads(parent, [&] { installedDialogs().information(parent, text); });
    }
    void error(QWidget* parent, const QString& text) override
    {
        keepingReads(parent, [&] { installedDialogs().error(parent, text); });
    }
    void report(QWidget* parent, const QString& text, const QString& details) override
    {
        keepingReads(parent, [&] { installedDialogs().report(parent, text, details); });
    }
    SaveAnswer askToSave(QWidget* parent, const QString& text) override
    {
        return keepingReads(parent, [&] { return installedDialogs().askToSave(parent, text); });
    }
    bool confirm(QWidget* parent, const QString& text, const QString& details, const QString& accept,
                 const QString& reject) override
    {
        return keepingReads(parent, [&] { return installedDialogs().confirm(parent, text, details, accept, reject); });
    }
    // The operator types into these dialogs: their keys are theirs.
    QString saveFileName(QWidget* parent, const QString& proposedPath, const QString& filter) override
    {
        return installedDialogs().saveFileName(parent, proposedPath, filter);
    }
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override
    {
        return installedDialogs().chooseFont(parent, initial);
    }
    bool openUrl(const QUrl& url) override { return installedDialogs().openUrl(url); }
};

} // namespace

UserDialogs& userDialogs()
{
    static BoxesKeepReads boxes;
    return boxes;
}

std::unique_ptr<UserDialogs> setUserDialogs(std::unique_ptr<UserDialogs> dialogs)
{
    return std::exchange(installed(), std::move(dialogs));
}

} // namespace lumo
