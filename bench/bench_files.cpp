// The files beside the program at their worst: the settings read at the start and written at the
// close from 10 MB files of one line, of random bytes and of line ends only, and 20 MB help texts (ordinary
// lines; line ends only) loaded into the help window and shown. Figures in milliseconds and megabytes per second.
#include "data/failures_inputs.h"

#include "app/settings.h"
#include "platform/textfile.h"
#include "window/formhilfe.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// The file in a folder of its own for the whole run, written once.
class FileOnDisk {
public:
    explicit FileOnDisk(const QByteArray& bytes) : path_(dir_.filePath(QStringLiteral("datei")))
    {
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::fputs("bench_files: cannot write the input file\n", stderr);
    }
    const QString& path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

const FileOnDisk& oneLineSettings()
{
    static const FileOnDisk file(failures::oneLineSettings());
    return file;
}

const FileOnDisk& randomSettings()
{
    static const FileOnDisk file(failures::randomSettings());
    return file;
}

const FileOnDisk& lineEndSettings()
{
    static const FileOnDisk file(failures::lineEndSettings());
    return file;
}

const FileOnDisk& helpText()
{
    static qsizetype lines = 0;
    static const FileOnDisk file(failures::largeHelpText(lines));
    return file;
}

const FileOnDisk& helpLineEnds()
{
    static const FileOnDisk file(failures::helpLineEnds());
    return file;
}

// The folder of the input with the file under the help text's name beside it.
QString helpFolder(const FileOnDisk& input)
{
    const QString folder = input.path().left(input.path().lastIndexOf(u'/') + 1);
    const QString target = folder + QString::fromUtf16(lumo::HelpTextFileName);
    if (!QFile::exists(target)) QFile::copy(input.path(), target);
    return folder;
}

void countBytes(benchmark::State& state, qsizetype bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}

// Reading the 25 keys at the start.
void BM_ReadSettings(benchmark::State& state, const FileOnDisk& (*input)())
{
    const QString& path = input().path();
    const lumo::Settings current;
    for (auto _ : state) {
        QString error;
        benchmark::DoNotOptimize(lumo::readSettings(path, current, error));
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    countBytes(state, QFile(path).size());
}

// Writing the 25 keys at the close, into a copy of the file, so that every write finds the
// file as the operator left it.
void BM_WriteSettings(benchmark::State& state, const FileOnDisk& (*input)())
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LUMO_.ini"));
    const qsizetype size = QFile(input().path()).size();
    lumo::Settings settings;
    settings.form = {40, 30, 600, 700};
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        QFile::copy(input().path(), path);
        state.ResumeTiming();
        QString error;
        if (!lumo::writeSettings(path, settings, error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    countBytes(state, size);
}

// The help text from the file to the lines of the list.
void BM_LoadHelpText(benchmark::State& state)
{
    const QString& path = helpText().path();
    for (auto _ : state) {
        QString error;
        const std::optional<QStringList> lines = lumo::loadTextLines(path, error);
        if (!lines) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(lines);
    }
    countBytes(state, QFile(path).size());
}

// A new help window with the help text of `folder`; none, and the run marked as failed, when
// the text does not load.
std::unique_ptr<lumo::TFormHilfe> loadedHelpWindow(benchmark::State& state, const QString& folder)
{
    auto help = std::make_unique<lumo::TFormHilfe>();
    QString error;
    if (lumo::loadHelpText(*help, folder, error) == lumo::HelpTextLoad::Loaded) return help;
    state.SkipWithError(error.isEmpty() ? "no help text" : qPrintable(error));
    return nullptr;
}

// The whole help window step of the start: file, lines and window. The list itself is built at
// the first showing (BM_ShowHelpWindow), as a help window never opened needs none.
void BM_HelpTextIntoWindow(benchmark::State& state, const FileOnDisk& (*input)())
{
    const QString folder = helpFolder(input());
    std::unique_ptr<lumo::TFormHilfe> help;
    for (auto _ : state) {
        state.PauseTiming(); // the end of the previous window is not part of the start
        help.reset();
        state.ResumeTiming();
        help = loadedHelpWindow(state, folder);
        if (!help) break;
        benchmark::DoNotOptimize(help.get());
    }
    countBytes(state, QFile(input().path()).size());
}

// The first showing of the loaded help window: the list lays out its entries and draws the
// first page.
void BM_ShowHelpWindow(benchmark::State& state, const FileOnDisk& (*input)())
{
    const QString folder = helpFolder(input());
    std::unique_ptr<lumo::TFormHilfe> help;
    for (auto _ : state) {
        state.PauseTiming(); // a fresh window each time, so that each showing is the first
        help.reset();
        help = loadedHelpWindow(state, folder);
        state.ResumeTiming();
        if (!help) break;
        help->show();
        auto* list = help->findChild<QListView*>(QStringLiteral("ListBox1"));
        if (list == nullptr) {
            state.SkipWithError("the shown help window has no list");
            break;
        }
        list->doItemsLayout();
        list->viewport()->repaint();
        benchmark::DoNotOptimize(list->verticalScrollBar()->maximum());
        help->hide();
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_ReadSettings, one_line_10MB, oneLineSettings)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSettings, random_10MB, randomSettings)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSettings, line_ends_10MB, lineEndSettings)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteSettings, one_line_10MB, oneLineSettings)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteSettings, random_10MB, randomSettings)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteSettings, line_ends_10MB, lineEndSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHelpText)->Name("BM_LoadHelpText/20MB")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HelpTextIntoWindow, lines_20MB, helpText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HelpTextIntoWindow, line_ends_20MB, helpLineEnds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowHelpWindow, lines_20MB, helpText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowHelpWindow, line_ends_20MB, helpLineEnds)->Unit(benchmark::kMillisecond);

// The help window needs the application object, in the offscreen platform unless told otherwise.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
