#include "table/recoveryjournal.h"

#include "platform/filesync.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <optional>

namespace lumo {

namespace {

// The file's first line: what it is, and the version of its records.
constexpr char Header[] = "lumo Wiederherstellung 1\n";
// The header without its version, which lets the reader tell a file of another version from a
// foreign file.
constexpr char HeaderName[] = "lumo Wiederherstellung ";
constexpr char FilePrefix[] = "LUMO_Wiederherstellung_";

// One field of a record: a text with the characters that divide records and fields escaped.
void appendText(QByteArray& record, const QString& text)
{
    // Going byte by byte cannot split a character: in UTF-8 all bytes of a character beyond ASCII
    // are 0x80 or higher, so none equals a tab, line break or backslash.
    const QByteArray bytes = text.toUtf8();
    for (const char c : bytes) {
        switch (c) {
        case '\\':
            record += "\\\\";
            break;
        case '\t':
            record += "\\t";
            break;
        case '\n':
            record += "\\n";
            break;
        case '\r':
            record += "\\r";
            break;
        default:
            record += c;
        }
    }
}

// The tab goes before the field, so a record starts with its bare kind letter and an empty text
// still counts as a field.
void appendField(QByteArray& record, const QString& text)
{
    record += '\t';
    appendText(record, text);
}

void appendField(QByteArray& record, qint64 number)
{
    record += '\t';
    record += QByteArray::number(number);
}

// Reverses appendText. A lone backslash at the end or an unknown letter after one gives no value,
// since appendText writes neither.
std::optional<QString> unescaped(QByteArrayView field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        char c = field[i];
        if (c == '\\') {
            if (++i == field.size()) return std::nullopt;
            switch (field[i]) {
            case '\\':
                c = '\\';
                break;
            case 't':
                c = '\t';
                break;
            case 'n':
                c = '\n';
                break;
            case 'r':
                c = '\r';
                break;
            default:
                return std::nullopt;
            }
        }
        bytes += c;
    }
    // Stateless makes a character cut off at the end an error instead of something held back for a
    // next call.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(bytes);
    if (decode.hasError()) return std::nullopt;
    return text;
}

// A decimal number within both bounds, or nothing. With highest below lowest no number passes,
// which the cell edits of an empty table rely on.
std::optional<qint64> number(QByteArrayView field, qint64 lowest, qint64 highest)
{
    bool ok = false;
    const qint64 value = field.toLongLong(&ok);
    if (!ok || value < lowest || value > highest || field.isEmpty() || field.front() == '+' || field.front() == ' ')
        return std::nullopt;
    return value;
}

// One record, or none when it is not one that the table could have had.
std::optional<TableChange> readChange(const QList<QByteArrayView>& fields, int entries)
{
    constexpr qint64 IntMax = std::numeric_limits<qint32>::max();
    constexpr qint64 IntMin = std::numeric_limits<qint32>::min();
    TableChange change;
    const QByteArrayView kind = fields.front();
    if (kind == "E" && fields.size() >= 6 && fields.size() % 2 == 0) {
        change.kind = TableChange::Kind::TakeOver;
        const auto row = number(fields[1], 0, IntMax);
        const auto running = number(fields[2], IntMin, IntMax);
        if (!row || *row != entries || !running) return std::nullopt;
        change.row = static_cast<int>(*row);
        change.entry.runningNumber = static_cast<qint32>(*running);
        if (fields[3] != "-") {
            const auto uid = number(fields[3], 0, static_cast<qint64>(MaxUidValue));
            if (!uid) return std::nullopt;
            change.entry.uid = static_cast<UidValue>(*uid);
        }
        auto personnel = unescaped(fields[4]);
        auto name = unescaped(fields[5]);
        if (!personnel || !name) return std::nullopt;
        change.entry.personnelNumber = std::move(*personnel);
        change.entry.name = std::move(*name);
        for (qsizetype i = 6; i + 1 < fields.size(); i += 2) {
            const auto column = number(fields[i], 0, EntryTableModel::ColumnCount - 1);
            auto text = unescaped(fields[i + 1]);
            if (!column || !text) return std::nullopt;
            change.entry.shownOtherwise.emplace_back(static_cast<int>(*column), std::move(*text));
        }
        return change;
    }
    if (kind == "C" && fields.size() == 4) {
        change.kind = TableChange::Kind::CellEdit;
        const auto row = number(fields[1], 0, entries - 1);
        const auto column = number(fields[2], 1, EntryTableModel::ColumnCount - 1);
        auto text = unescaped(fields[3]);
        if (!row || !column || !text) return std::nullopt;
        change.row = static_cast<int>(*row);
        change.column = static_cast<int>(*column);
        change.text = std::move(*text);
        return change;
    }
    if (kind == "D" && fields.size() == 1 && entries > 0) {
        change.kind = TableChange::Kind::DeleteLast;
        return change;
    }
    if (kind == "W" && fields.size() == 3) {
        change.kind = TableChange::Kind::Written;
        const auto written = number(fields[1], 1, IntMax);
        auto file = unescaped(fields[2]);
        if (!written || *written != entries || !file) return std::nullopt;
        change.row = static_cast<int>(*written);
        change.text = std::move(*file);
        return change;
    }
    if (kind == "N" && fields.size() == 2) {
        change.kind = TableChange::Kind::RunningNumber;
        const auto value = number(fields[1], IntMin, IntMax);
        if (!value) return std::nullopt;
        change.number = static_cast<qint32>(*value);
        return change;
    }
    return std::nullopt;
}

// Swaps the four characters of ".txt" for ".lock", so the path must end in a suffix of that
// length.
QString lockPath(const QString& file)
{
    return file.chopped(4) + QStringLiteral(".lock");
}

// A lock that counts as stale only when its process is gone: a copy of the program that has run
// for hours still holds its file.
std::unique_ptr<QLockFile> claim(const QString& file)
{
    auto lock = std::make_unique<QLockFile>(lockPath(file));
    lock->setStaleLockTime(0);
    // Does not wait: a file held by another copy gives null at once.
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

// No lock can be made beside the file at all (the folder is read-only), not merely this one,
// which another copy holds.
bool locksRefused(const QString& file)
{
    QLockFile probe(lockPath(file));
    return !probe.tryLock(0) && probe.error() != QLockFile::LockFailedError;
}

} // namespace

void SavedEntries::apply(const TableChange& change)
{
    switch (change.kind) {
    case TableChange::Kind::TakeOver:
        ++entries;
        break;
    case TableChange::Kind::CellEdit:
        // The list file no longer is the table: all of it counts as unsaved.
        if (change.row < saved) saved = 0;
        break;
    case TableChange::Kind::DeleteLast:
        --entries;
        if (entries < saved) saved = 0;
        break;
    case TableChange::Kind::RunningNumber:
        break;
    case TableChange::Kind::Written:
        saved = change.row;
        savedFile = change.text;
        break;
    }
}

std::optional<RecoveredChanges> readRecoveryFile(QByteArrayView bytes, QString& error)
{
    const QByteArrayView header(Header);
    if (!bytes.startsWith(header)) {
        error = bytes.startsWith(QByteArrayView(HeaderName))
                    ? QStringLiteral("Sie stammt von einer anderen Version des Programms.")
                    : QStringLiteral("Sie ist keine Wiederherstellungsdatei dieses Programms.");
        return std::nullopt;
    }
    if (!bytes.endsWith('\n')) {
        error = QStringLiteral("Sie ist unvollständig (mitten in einem Eintrag abgeschnitten).");
        return std::nullopt;
    }
    RecoveredChanges recovered;
    QByteArrayView rest = bytes.sliced(header.size());
    int line = 1;
    while (!rest.isEmpty()) {
        ++line;
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView record = rest.first(end);
        rest = rest.sliced(end + 1);
        QList<QByteArrayView> fields;
        for (qsizetype start = 0;;) {
            const qsizetype tab = record.indexOf('\t', start);
            fields << record.sliced(start, (tab < 0 ? record.size() : tab) - start);
            if (tab < 0) break;
            start = tab + 1;
        }
        std::optional<TableChange> change = readChange(fields, recovered.state.entries);
        if (!change) {
            error = QStringLiteral("Zeile %1 ist beschädigt.").arg(line);
            return std::nullopt;
        }
        recovered.state.apply(*change);
        recovered.changes.push_back(std::move(*change));
    }
    return recovered;
}

namespace {
// The number of a recovery file's name, in any case of the letters; none for another file.
std::optional<int> ownFileNumber(QStringView name)
{
    const QLatin1StringView prefix(FilePrefix);
    const QLatin1StringView suffix(".txt");
    if (!name.startsWith(prefix, Qt::CaseInsensitive) || !name.endsWith(suffix, Qt::CaseInsensitive))
        return std::nullopt;
    const QStringView digits = name.sliced(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.isEmpty() || digits.size() > 9) return std::nullopt;
    int number = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}
} // namespace

std::vector<LeftBehind> claimLeftBehind(const QString& folder, int* highest)
{
    const QDir dir(folder);
    // The names compared by hand: a name filter or a pattern costs the start-up a compiled
    // expression each, for a folder that mostly holds none of these files.
    QStringList names;
    for (QDirIterator files(folder, QDir::Files); files.hasNext();) {
        files.next();
        const QString name = files.fileName();
        if (ownFileNumber(name)) names << name; // other names: a file set aside
    }
    std::sort(names.begin(), names.end());
    std::vector<LeftBehind> found;
    for (const QString& name : names) {
        if (highest != nullptr) *highest = std::max(*highest, *ownFileNumber(name));
        const QString path = dir.filePath(name);
        if (std::unique_ptr<QLockFile> lock = claim(path))
            found.push_back({path, std::move(lock)});
        else if (locksRefused(path))
            // A folder that has become read-only since (a write-protected stick): no copy can write
            // there any more, and the entries are offered all the same; the file stays where it is.
            found.push_back({path, nullptr});
    }
    return found;
}

RecoveryJournal::RecoveryJournal(const QString& folder)
{
    const QDir dir(folder);
    int highest = 0;
    leftBehind_ = claimLeftBehind(folder, &highest);
    // A number of its own above every file there, so that this run's file is new.
    for (int n = highest + 1; n < highest + 100; ++n) {
        const QString path = dir.filePath(QStringLiteral("%1%2.txt").arg(QLatin1String(FilePrefix)).arg(n));
        if (QFileInfo::exists(path)) continue;
        lock_ = claim(path);
        if (!lock_) {
            // Another copy holds the name; a folder that takes no file takes no other name either.
            if (locksRefused(path)) {
                error_ = QStringLiteral("In den Ordner „%1“ kann nicht geschrieben werden.")
                             .arg(QDir::toNativeSeparators(dir.absolutePath()));
                return;
            }
            continue;
        }
        if (QFileInfo::exists(path)) { // another copy got there first
            lock_.reset();
            continue;
        }
        file_.setFileName(path);
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered) &&
            file_.write(Header) == qint64(sizeof Header - 1)) {
            syncTimer_.setSingleShot(true);
            syncTimer_.setInterval(1000);
            QObject::connect(&syncTimer_, &QTimer::timeout, &syncTimer_, [this] { sync(); });
            return;
        }
        error_ = file_.errorString();
        file_.close();
        file_.remove();
        lock_.reset();
        return;
    }
    error_ = QStringLiteral("kein freier Name für die Wiederherstellungsdatei");
}

RecoveryJournal::~RecoveryJournal()
{
    if (!file_.isOpen()) return;
    if (keep_) {
        // The flush must come first: syncing covers only what has been written, not the records
        // still in memory.
        flush();
        syncToDisk(file_);
        file_.close();
        // The lock goes with the process; a later start finds it stale and offers the file.
        return;
    }
    // A normal end drops records still pending. The lock is a member and is released after this
    // body, so the file is gone before its lock is.
    file_.close();
    file_.remove();
}

void RecoveryJournal::append(const QByteArray& record)
{
    if (!file_.isOpen()) return;
    pending_ += record;
    pending_ += '\n';
}

// The order of the fields is the one readChange expects. Row 0 with running number 7, no UID,
// personnel number 12 and name Ann becomes E, 0, 7, -, 12, Ann.
void RecoveryJournal::tookOver(int row, const TableEntry& entry)
{
    QByteArray record("E");
    record.reserve(64);
    appendField(record, row);
    appendField(record, entry.runningNumber);
    if (entry.uid)
        appendField(record, static_cast<qint64>(*entry.uid));
    else
        record += "\t-";
    appendField(record, entry.personnelNumber);
    appendField(record, entry.name);
    for (const auto& [column, text] : entry.shownOtherwise) {
        appendField(record, column);
        appendField(record, text);
    }
    append(record);
}

void RecoveryJournal::editedCell(int row, int column, const QString& text)
{
    QByteArray record("C");
    appendField(record, row);
    appendField(record, column);
    appendField(record, text);
    append(record);
}

// Needs no row: the reader applies it to whatever entry is last at that point.
void RecoveryJournal::deletedLast()
{
    append("D");
}

void RecoveryJournal::setRunningNumber(qint32 number)
{
    QByteArray record("N");
    appendField(record, number);
    append(record);
}

void RecoveryJournal::wroteList(int entries, const QString& file)
{
    QByteArray record("W");
    appendField(record, entries);
    appendField(record, file);
    append(record);
}

bool RecoveryJournal::flush()
{
    if (!file_.isOpen()) return false;
    if (pending_.isEmpty()) return true;
    // One write: the system has the records even if the process is killed the next moment.
    const qint64 whole = file_.pos();
    if (QString reason; !writeFully(file_, pending_, &reason)) {
        // A record cut short would make the whole file unreadable at the next start: back to the
        // last whole record, and the records are tried again with the next ones.
        error_ = reason;
        if (!file_.resize(whole) || !file_.seek(whole)) error_ += QStringLiteral(" (Datei nicht gekürzt)");
        return false;
    }
    pending_.clear();
    if (!syncTimer_.isActive()) syncTimer_.start();
    return true;
}

void RecoveryJournal::sync()
{
    if (QString reason; !syncToDisk(file_, &reason)) error_ = reason;
}

QString removeLeftBehind(const LeftBehind& file)
{
    QFile left(file.path);
    return left.remove() || !left.exists() ? QString() : left.errorString();
}

// The new name keeps the number and adds `why` and the time to the second. QFile::rename does not
// overwrite, so a name already taken gives an empty result and leaves the file where it was.
QString setAside(const LeftBehind& file, const QString& why)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString target = file.path.chopped(4) + QStringLiteral("_%1_%2.txt").arg(why, stamp);
    return QFile::rename(file.path, target) ? target : QString();
}

} // namespace lumo
