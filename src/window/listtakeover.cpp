// Lists of numbers pasted into an input field or dropped onto the converter window, taken over
// into the entry table one line after another.
#include "window/listtakeover.h"

#include "platform/listlines.h"
#include "platform/textfile.h"
#include "window/dialogs.h"
#include "window/listtarget.h"
#include "window/statusline.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace lumo {

namespace {
// The blanks that lumo-convert trims around a line.
QString trimmedLine(const QString& line)
{
    return TrimmedListLine(line);
}

// A line as the box shows it: on one line, and short enough to stand beside its reason.
QString shortened(const QString& line)
{
    constexpr qsizetype longest = 30;
    QString shown = trimmedLine(line);
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control) c = u' ';
    if (shown.size() > longest) shown = shown.first(longest - 1) + QChar(0x2026);
    return shown;
}

// A text of more than one line is a list; a single line goes into the field as typed.
bool holdsList(const QString& text)
{
    return splitTextLines(text).size() > 1;
}

// Files, or where `textIsList` a text of more than one line: a single line dropped onto an edit
// goes in as typed.
bool holdsDroppedList(const QMimeData& data, bool textIsList)
{
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) return true;
    return textIsList && data.hasText() && holdsList(data.text());
}
} // namespace

ListTakeOver::ListTakeOver(QWidget& window, const QList<QLineEdit*>& inputFields, ListTarget& target)
    : QObject(&window), window_(window), inputFields_(inputFields), target_(target)
{
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &ListTakeOver::slice);

    window.setAcceptDrops(true);
    window.installEventFilter(this);
    // A file dropped onto an edit is a list as well; a line of text dropped there goes in as before.
    for (QLineEdit* edit : window.findChildren<QLineEdit*>())
        edit->installEventFilter(this);
}

bool ListTakeOver::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Asked only for the events below: the window's other events, its last ones included, pass
    // without looking at the window.
    switch (event->type()) {
    case QEvent::KeyPress:
        return isInputField(edit) && pasteKey(edit, *static_cast<QKeyEvent*>(event));
    case QEvent::ContextMenu:
        return isInputField(edit) && showContextMenu(edit, *static_cast<QContextMenuEvent*>(event));
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // Text dropped onto the personnel number or the name is one line of that field, as pasted.
        return dropped(*static_cast<QDropEvent*>(event), edit == nullptr || isInputField(edit));
    case QEvent::Close:
        if (watched == &window_) stop();
        break;
    default:
        break;
    }
    return false;
}

bool ListTakeOver::pasteKey(QLineEdit* input, const QKeyEvent& key)
{
    // Ctrl+V and Shift+Insert.
    if (!key.matches(QKeySequence::Paste) || !holdsList(QGuiApplication::clipboard()->text())) return false;
    pasteInto(input);
    return true;
}

bool ListTakeOver::showContextMenu(QLineEdit* input, const QContextMenuEvent& event)
{
    // The edit's own menu, with "Einfügen" taking a list over.
    QMenu* menu = input->createStandardContextMenu();
    for (QAction* item : menu->actions()) {
        // The item is known by what it does, its caption being the translation's; Qt
        // versions connect it by name or by pointer.
        const bool byName = disconnect(item, SIGNAL(triggered()), input, SLOT(paste()));
        const bool byPointer = disconnect(item, &QAction::triggered, input, &QLineEdit::paste);
        if (!byName && !byPointer) continue;
        item->setObjectName(QStringLiteral("edit-paste"));
        connect(item, &QAction::triggered, input, [this, input] { pasteInto(input); });
    }
    target_.addContextMenuItems(*menu);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event.globalPos());
    return true;
}

bool ListTakeOver::dropped(QDropEvent& drop, bool textIsList)
{
    if (drop.mimeData() == nullptr || !holdsDroppedList(*drop.mimeData(), textIsList)) return false;
    // While a list goes in, another is not taken.
    if (running_) {
        drop.ignore();
        return true;
    }
    drop.setDropAction(Qt::CopyAction);
    drop.accept();
    if (drop.type() != QEvent::Drop) return true;
    // Taken over once the drop has ended, so that a box does not hold the program the files
    // came from.
    QTimer::singleShot(0, this, [this, sources = DroppedLists(*drop.mimeData())] { takeOver(sources); });
    return true;
}

void ListTakeOver::pasteInto(QLineEdit* input)
{
    const QString text = QGuiApplication::clipboard()->text();
    if (!holdsList(text)) {
        input->paste();
        return;
    }
    takeOver({ListSource{QString(), splitTextLines(text), QString()}});
}

void ListTakeOver::takeOver(const QList<ListSource>& sources)
{
    if (running_) return;
    if (!target_.mayTakeOverList()) {
        userDialogs().information(&window_, QStringLiteral("Eine Liste wird nicht übernommen, solange \"in Datei\" "
                                                           "bei Personalnummer oder Name angehakt ist: dann wartet "
                                                           "jeder Eintrag auf \"Übernehmen\"."));
        return;
    }
    sources_ = sources;
    pending_.clear();
    refused_.clear();
    repeated_.clear();
    next_ = 0;
    takenOver_ = 0;
    numbers_ = 0;
    for (qsizetype s = 0; s < sources_.size(); ++s) {
        if (!sources_[s].error.isEmpty()) pending_ << Line{s, 0}; // named in its place among the lines
        const QStringList& lines = sources_[s].lines;
        for (qsizetype n = 0; n < lines.size(); ++n) {
            if (trimmedLine(lines[n]).isEmpty()) continue;
            pending_ << Line{s, n + 1};
            ++numbers_;
        }
    }
    running_ = true;
    // Nothing goes in between the lines: the whole window takes no input until the list is in.
    target_.setListRunning(true);
    showProgress();
    timer_->start();
}

void ListTakeOver::restore(RecoveredChanges changes, int first, std::function<void()> done)
{
    if (running_) return;
    Restore work{std::move(changes), first, 0, 0, 0, std::move(done)};
    for (const TableChange& change : work.recovered.changes)
        if (change.kind == TableChange::Kind::TakeOver) ++work.entries;
    restore_ = std::move(work);
    running_ = true;
    target_.setListRunning(true);
    showProgress();
    timer_->start();
}

void ListTakeOver::restoreSlice()
{
    Restore& work = *restore_;
    const std::vector<TableChange>& changes = work.recovered.changes;
    for (int i = 0; i < SliceLines && work.next < changes.size(); ++i, ++work.next) {
        const TableChange& change = changes[work.next];
        target_.restoreChange(change, work.first);
        if (change.kind == TableChange::Kind::TakeOver) ++work.done;
    }
    target_.showLastEntry();
    showProgress();
    if (work.next < changes.size()) {
        timer_->start();
        return;
    }
    const std::function<void()> finished = std::move(work.finished);
    const QString restored = progressText();
    stop();
    // The cards read while the table came back follow its last entry.
    if (const int kept = target_.takeOverKeptReads(); kept > 0) target_.showListProgress(restored + keptText(kept));
    if (finished) finished();
}

void ListTakeOver::slice()
{
    if (!running_) return;
    if (restore_) {
        restoreSlice();
        return;
    }
    const InputForm form = target_.listInputForm();
    bool typed = false;
    for (int i = 0; i < SliceLines && next_ < pending_.size(); ++i, ++next_) {
        const Line& line = pending_[next_];
        if (line.number == 0) {
            refused_ << sources_[line.source].error;
            continue;
        }
        const ListLineReading read = ReadListLine(form, sources_[line.source].lines[line.number - 1]);
        if (!read.reading) {
            refused_ << where(line) + QStringLiteral(": \"") + shortened(sources_[line.source].lines[line.number - 1]) +
                            QStringLiteral("\": ") + ListProblemText(read);
            continue;
        }
        const QList<int> earlier = target_.typeListLine(read.typed);
        typed = true;
        ++takenOver_;
        if (!earlier.isEmpty())
            repeated_ << where(line) + QStringLiteral(": ") + read.typed + QStringLiteral(", ") + repeatNotice(earlier);
    }
    if (typed) target_.showLastEntry();
    showProgress();
    if (next_ < pending_.size())
        timer_->start();
    else
        finish();
}

void ListTakeOver::finish()
{
    stop();
    // The cards read while the list went in follow its last line.
    const int kept = target_.takeOverKeptReads();
    showProgress(kept);
    if (refused_.isEmpty() && repeated_.isEmpty() && kept == 0) return;
    QString text = QStringLiteral("%1 von %2 übernommen.").arg(takenOver_).arg(numbers_);
    if (kept > 0)
        text += kept == 1
                    ? QStringLiteral("\nDanach übernommen: 1 Karte, die während der Liste gelesen wurde.")
                    : QStringLiteral("\nDanach übernommen: %1 Karten, die während der Liste gelesen wurden.").arg(kept);
    // Each part names its first lines; with more, the details hold every line of both.
    const auto part = [&text](const QString& heading, const QStringList& lines) {
        if (lines.isEmpty()) return;
        text += u'\n' + heading + u'\n' + firstLines(lines);
    };
    const QString repeatedHeading = QStringLiteral("Übernommen, aber bereits in der Tabelle:");
    part(QStringLiteral("Nicht übernommen:"), refused_);
    part(repeatedHeading, repeated_);
    QStringList details;
    if (refused_.size() > ShownLines || repeated_.size() > ShownLines) {
        details = refused_;
        if (!repeated_.isEmpty()) details << repeatedHeading << repeated_;
    }
    userDialogs().report(&window_, text, details.join(u'\n'));
}

void ListTakeOver::stop()
{
    timer_->stop();
    if (!running_) return;
    running_ = false;
    sources_.clear();
    pending_.clear();
    restore_.reset();
    target_.setListRunning(false);
}

QString ListTakeOver::progressText() const
{
    return restore_ ? QStringLiteral("%1 von %2 wiederhergestellt").arg(restore_->done).arg(restore_->entries)
                    : QStringLiteral("%1 von %2 übernommen").arg(takenOver_).arg(numbers_);
}

QString ListTakeOver::keptText(int kept)
{
    if (kept <= 0) return QString();
    return kept == 1 ? QStringLiteral(", danach 1 gelesene Karte")
                     : QStringLiteral(", danach %1 gelesene Karten").arg(kept);
}

void ListTakeOver::showProgress(int kept)
{
    target_.showListProgress(progressText() + keptText(kept));
}

QString ListTakeOver::where(const Line& line) const
{
    const QString& file = sources_[line.source].fileName;
    return (file.isEmpty() ? QString() : file + QStringLiteral(", ")) + QStringLiteral("Zeile %1").arg(line.number);
}

} // namespace lumo
