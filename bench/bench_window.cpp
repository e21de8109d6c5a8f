// Figures for the converter window with a growing entry table: the heap each entry takes, one
// take-over (of a new card and of one already in the table), one deletion and the keystroke that completes a UID (the
// whole cascade and the automatic take-over), each at 10 to 100,000 entries. Flat figures from left to right are what
// the operator needs: the window must not get slower as the table fills. Runs the real window in the offscreen
// platform.
#include "table/entrytablemodel.h"
#include "table/entrytableview.h"
#include "window/dialogs.h"
#include "window/formhexdinzk.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define LUMO_CALLGRIND 1
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace lumo;

namespace {

// The rows of the window's table, as the operator sees them; every table here holds an entry.
int tableRows(const TFormHexDinZK& form)
{
    return form.findChild<EntryTableView*>(QStringLiteral("StringGrid1"))->entryModel()->rowCount();
}

template <typename T> T* control(const QObject& form, const char* name)
{
    return form.findChild<T*>(QString::fromLatin1(name));
}

QString uidOf(int i)
{
    return QStringLiteral("%1")
        .arg(static_cast<qulonglong>(i) * 2654435761ULL % 0xFFFFFFFFFFULL, 10, 16, QLatin1Char('0'))
        .toUpper();
}

// Bytes of the heap in use, small blocks and mapped ones, where the C library tells (glibc 2.33
// and later); no figure elsewhere.
double heapInUse()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
#else
    return 0;
#endif
}

// Whether the window records its table in a recovery file: in a folder of its own, or not at all
// where its folder is missing and takes no file.
enum class Recording { On, Off };

void activate(QWidget& window)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) std::fputs("bench_window: the window did not become active\n", stderr);
}

// The window, shown and active, with `entries` rows taken over by typing complete UIDs.
class FilledWindow {
public:
    // `leftBehind`, where not empty, is the recovery file of a killed run that the window finds.
    explicit FilledWindow(int entries, Recording recording = Recording::On, const QByteArray& leftBehind = {})
    {
        if (!leftBehind.isEmpty()) {
            QFile file(folder.filePath(QStringLiteral("LUMO_Wiederherstellung_1.txt")));
            if (!file.open(QIODevice::WriteOnly) || file.write(leftBehind) != leftBehind.size())
                std::fputs("bench_window: no recovery file left behind\n", stderr);
        }
        form.setProgramDirectory(recording == Recording::On ? folder.path() : folder.filePath(QStringLiteral("fehlt")));
        form.show();
        activate(form);
        control<QLineEdit>(form, "MaskEditHex")->setFocus();
        const double before = heapInUse();
        for (int i = 0; i < entries; ++i)
            control<QLineEdit>(form, "MaskEditHex")->setText(uidOf(i));
        // What the views posted for themselves is delivered at once on the desktop, between two
        // keystrokes; left in the queue it would count as held by the entries.
        QCoreApplication::processEvents();
        heapPerEntry = entries > 0 ? (heapInUse() - before) / entries : 0;
        // A table left behind may be coming back by now.
        if (tableRows(form) != entries && leftBehind.isEmpty())
            std::fprintf(stderr, "bench_window: %d entries instead of %d\n", tableRows(form), entries);
    }

    QTemporaryDir folder;
    TFormHexDinZK form;
    // What the heap grew by while the entries were taken over, per entry.
    double heapPerEntry = 0;
};

// One window per size, kept over the repetitions of a benchmark, because filling 100,000 rows
// takes longer than measuring. main() lets it go before the application ends, which a window
// must not outlive.
std::unique_ptr<FilledWindow>& keptWindow(Recording recording = Recording::On)
{
    static std::unique_ptr<FilledWindow> windows[2];
    return windows[recording == Recording::On ? 0 : 1];
}

FilledWindow& windowWith(int entries, Recording recording = Recording::On)
{
    std::unique_ptr<FilledWindow>& window = keptWindow(recording);
    if (!window || tableRows(window->form) != entries) window.reset();
    if (!window) window = std::make_unique<FilledWindow>(entries, recording);
    return *window;
}

// The heap that the entries hold, per entry (counter "heap B/entry"): no time is measured.
void BM_HeapPerEntry(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    const FilledWindow& window = windowWith(entries);
    for (auto _ : state)
        benchmark::DoNotOptimize(window.heapPerEntry);
    state.counters["heap B/entry"] = window.heapPerEntry;
    state.counters["entries"] = entries;
}

// One operation of the operator's, as three steps: what is done untimed before it, the operation
// itself and what puts the table back untimed after it. Shared by the timed benchmarks and the
// instruction count.
struct Operation {
    const char* name;
    QString uid; // typed before; its last digit is the completing key where `key` is set
    bool key;    // the last digit as a key event (the whole cascade) instead of "Übernehmen"
};

// The entry for `uid` converted and waiting for "Übernehmen" ("in Datei" at the name keeps it from
// being taken over at once), or the UID but its last digit typed.
void prepare(TFormHexDinZK& form, const Operation& operation)
{
    control<QCheckBox>(form, "CheckBoxName")->setChecked(!operation.key);
    control<QLineEdit>(form, "MaskEditHex")->setText(operation.key ? operation.uid.chopped(1) : operation.uid);
}

void perform(TFormHexDinZK& form, const Operation& operation)
{
    if (operation.key)
        QTest::keyClick(control<QLineEdit>(form, "MaskEditHex"), operation.uid.back().toLatin1());
    else
        control<QPushButton>(form, "ButtonUebernehmen")->click();
}

void undo(TFormHexDinZK& form)
{
    control<QPushButton>(form, "ButtonLetztenEintragLoeschen")->click();
}

void measure(benchmark::State& state, const Operation& operation)
{
    const int entries = static_cast<int>(state.range(0));
    const Recording recording = state.range(1) != 0 ? Recording::On : Recording::Off;
    TFormHexDinZK& form = windowWith(entries, recording).form;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(form, operation);
        state.ResumeTiming();
        perform(form, operation);
        state.PauseTiming();
        undo(form);
        state.ResumeTiming();
    }
    control<QCheckBox>(form, "CheckBoxName")->setChecked(false);
    state.counters["entries"] = entries;
}

// A card new to the table: "Übernehmen" pressed with its UID converted and on show; the row is
// deleted again untimed. The second argument 0 takes over without the recovery file, to show
// what recording costs.
Operation takeOverOfNewCard()
{
    return {"take-over", QStringLiteral("0123456789"), false};
}

// A card that is in the table already, half way down: the repeat check finds its row and the
// status bar names it.
Operation takeOverOfCardIn(int entries)
{
    return {"take-over repeated", uidOf(entries / 2), false};
}

// The tenth key of a UID: the guard, the check, every derived field in order and the automatic
// take-over, as one key event to the UID field.
Operation completingKeystroke()
{
    return {"completing keystroke", QStringLiteral("0123456789"), true};
}

void BM_TakeOver(benchmark::State& state)
{
    measure(state, takeOverOfNewCard());
}

void BM_TakeOverRepeated(benchmark::State& state)
{
    measure(state, takeOverOfCardIn(static_cast<int>(state.range(0))));
}

// "letzten Eintrag löschen"; the row is taken over again untimed.
void BM_Deletion(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    TFormHexDinZK& form = windowWith(entries).form;
    for (auto _ : state) {
        control<QPushButton>(form, "ButtonLetztenEintragLoeschen")->click();
        state.PauseTiming();
        control<QLineEdit>(form, "MaskEditHex")->setText(QStringLiteral("0123456789"));
        state.ResumeTiming();
    }
    state.counters["entries"] = entries;
}

void BM_CompletingKeystroke(benchmark::State& state)
{
    measure(state, completingKeystroke());
}

// Taking over the whole table typed from scratch: rows per second at the end of the table.
void BM_FillTable(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    for (auto _ : state) {
        FilledWindow window(entries);
        benchmark::DoNotOptimize(tableRows(window.form));
    }
    state.counters["rows/s"] = benchmark::Counter(
        static_cast<double>(entries) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// A list of `entries` UIDs into a fresh window: typed one after another into the UID field, or
// pasted as one list with Ctrl+V and taken over in slices from the event loop until the last is
// in. The two side by side give what the list costs over typing the same numbers.
// The list of `entries` UIDs, also on the clipboard.
QStringList listOnClipboard(int entries)
{
    QStringList lines;
    for (int i = 0; i < entries; ++i)
        lines << uidOf(i);
    QGuiApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
    return lines;
}

// Until a list or a restore is in: the controls take input again.
void waitUntilIn(const TFormHexDinZK& form)
{
    while (!form.centralWidget()->isEnabled())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// The end of one timed filling: what the window posted delivered, then, untimed, the count checked
// and the window gone.
void endFilling(benchmark::State& state, std::unique_ptr<FilledWindow>& window, int entries)
{
    QCoreApplication::processEvents();
    state.PauseTiming();
    if (tableRows(window->form) != entries)
        std::fprintf(stderr, "bench_window: %d entries instead of %d\n", tableRows(window->form), entries);
    window.reset();
    state.ResumeTiming();
}

void fillFromList(benchmark::State& state, bool pasted)
{
    const int entries = static_cast<int>(state.range(0));
    const Recording recording = state.range(1) != 0 ? Recording::On : Recording::Off;
    const QStringList lines = listOnClipboard(entries);
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<FilledWindow>(0, recording);
        QLineEdit* uid = control<QLineEdit>(window->form, "MaskEditHex");
        state.ResumeTiming();
        if (pasted) {
            QTest::keyClick(uid, Qt::Key_V, Qt::ControlModifier);
            waitUntilIn(window->form);
        } else {
            for (const QString& line : lines)
                uid->setText(line);
        }
        endFilling(state, window, entries);
    }
    state.counters["entries"] = entries;
}

// The recovery file that a run killed after the list of fillFromList() leaves behind.
QByteArray recordedList(int entries)
{
    listOnClipboard(entries);
    FilledWindow window(0);
    QTest::keyClick(control<QLineEdit>(window.form, "MaskEditHex"), Qt::Key_V, Qt::ControlModifier);
    waitUntilIn(window.form);
    const QDir folder(window.folder.path());
    const QStringList files = folder.entryList({QStringLiteral("LUMO_Wiederherstellung_*.txt")}, QDir::Files);
    QFile file(files.isEmpty() ? QString() : folder.filePath(files.front()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The benchmark whose clock the answer "Wiederherstellen" starts.
benchmark::State* restoreTimed = nullptr;

// The table of a killed run that held the list of fillFromList(), brought back at the next start:
// from the answer "Wiederherstellen" until the last slice is in, as the paste is timed from Ctrl+V.
void BM_Restore(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    const QByteArray recorded = recordedList(entries);
    for (auto _ : state) {
        state.PauseTiming();
        restoreTimed = &state; // resumed by the answer
        auto window = std::make_unique<FilledWindow>(0, Recording::On, recorded);
        while (restoreTimed != nullptr)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        waitUntilIn(window->form);
        endFilling(state, window, entries);
    }
    state.counters["entries"] = entries;
}

void BM_ListTypedOneByOne(benchmark::State& state)
{
    fillFromList(state, false);
}

void BM_ListPasted(benchmark::State& state)
{
    fillFromList(state, true);
}

// Size by size, so that each table is filled once for all three operations.
void registerBenchmarks()
{
    for (const int entries : {10, 1000, 10000, 100000}) {
        benchmark::RegisterBenchmark("BM_HeapPerEntry", BM_HeapPerEntry)->Arg(entries)->Iterations(1);
        // With and without the recovery file, side by side at the two ends.
        const bool sideBySide = entries == 10 || entries == 100000;
        for (const int recorded : {1, 0})
            if (recorded == 1 || sideBySide)
                benchmark::RegisterBenchmark("BM_TakeOver", BM_TakeOver)
                    ->Args({entries, recorded})
                    ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_TakeOverRepeated", BM_TakeOverRepeated)
            ->Args({entries, 1})
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_Deletion", BM_Deletion)->Arg(entries)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_CompletingKeystroke", BM_CompletingKeystroke)
            ->Args({entries, 1})
            ->Unit(benchmark::kMicrosecond);
    }
    for (const int recorded : {1, 0}) {
        benchmark::RegisterBenchmark("BM_ListTypedOneByOne", BM_ListTypedOneByOne)
            ->Args({5000, recorded})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark("BM_ListPasted", BM_ListPasted)
            ->Args({5000, recorded})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    // A restore beside a paste of the same list, at the size of the freeze too.
    for (const int entries : {5000, 100000}) {
        if (entries != 5000)
            benchmark::RegisterBenchmark("BM_ListPasted", BM_ListPasted)
                ->Args({entries, 1})
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        benchmark::RegisterBenchmark("BM_Restore", BM_Restore)
            ->Arg(entries)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::RegisterBenchmark("BM_FillTable", BM_FillTable)
        ->Arg(10000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

// With --instructions under callgrind (bench/takeover_instructions.sh): each operation `Repeats`
// times at 10 and at 100,000 entries, in one run, instructions collected only while the operation
// runs (not while the tables fill or the rows are deleted again), one dump per operation and size
// named "<operation> <entries>". valgrind is started with instrumentation off, so that filling
// 100,000 rows does not take an hour.
int countInstructions()
{
#if defined(LUMO_CALLGRIND)
    constexpr int Repeats = 20;
    if (RUNNING_ON_VALGRIND == 0) std::fputs("bench_window: --instructions counts only under callgrind\n", stderr);
    std::vector<std::unique_ptr<FilledWindow>> windows;
    for (const int entries : {10, 100000})
        windows.push_back(std::make_unique<FilledWindow>(entries));
    CALLGRIND_START_INSTRUMENTATION;
    for (const auto& window : windows) {
        TFormHexDinZK& form = window->form;
        activate(form);
        for (const Operation& operation :
             {takeOverOfNewCard(), takeOverOfCardIn(tableRows(form)), completingKeystroke()}) {
            // Once uncounted, so that what is done only the first time does not count.
            prepare(form, operation);
            perform(form, operation);
            undo(form);
            CALLGRIND_ZERO_STATS;
            for (int i = 0; i < Repeats; ++i) {
                prepare(form, operation);
                CALLGRIND_TOGGLE_COLLECT;
                perform(form, operation);
                CALLGRIND_TOGGLE_COLLECT;
                undo(form);
            }
            const QByteArray name = QByteArray(operation.name) + ' ' + QByteArray::number(tableRows(form)) + " x" +
                                    QByteArray::number(Repeats);
            CALLGRIND_DUMP_STATS_AT(name.constData());
        }
        control<QCheckBox>(form, "CheckBoxName")->setChecked(false);
    }
    return 0;
#else
    std::fputs("bench_window: built without valgrind's callgrind.h, --instructions counts nothing\n", stderr);
    return 1;
#endif
}

// Answers every question at once and says that one was asked.
class NoDialogs final : public lumo::UserDialogs {
public:
    void information(QWidget*, const QString&) override { unexpected(); }
    void error(QWidget*, const QString&) override { unexpected(); }
    void report(QWidget*, const QString&, const QString&) override { unexpected(); }
    SaveAnswer askToSave(QWidget*, const QString&) override
    {
        unexpected();
        return SaveAnswer::Discard;
    }
    bool confirm(QWidget*, const QString& text, const QString&, const QString&, const QString&) override
    {
        // The table of a killed run is brought back, the clock of BM_Restore started.
        if (restoreTimed != nullptr && text.contains(QStringLiteral("nicht ordnungsgemäß beendeten Sitzung"))) {
            restoreTimed->ResumeTiming();
            restoreTimed = nullptr;
            return true;
        }
        unexpected();
        return false;
    }
    QString saveFileName(QWidget*, const QString&, const QString&) override
    {
        unexpected();
        return {};
    }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override
    {
        unexpected();
        return std::nullopt;
    }
    bool openUrl(const QUrl&) override
    {
        unexpected();
        return false;
    }

private:
    static void unexpected() { std::fputs("bench_window: unexpected dialog\n", stderr); }
};
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // No box may stop the figures; none is expected.
    lumo::setUserDialogs(std::make_unique<NoDialogs>());
    if (argc == 2 && std::strcmp(argv[1], "--instructions") == 0) return countInstructions();
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    keptWindow(Recording::On).reset();
    keptWindow(Recording::Off).reset();
    return 0;
}
