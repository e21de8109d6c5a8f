// The files beside the program at their worst: the settings read at the start and written at the
// close from 10 MB files of one line, of random bytes and of line ends only, and a 20 MB help text loaded into
// the help window. Figures in milliseconds and megabytes per second.
#include "data/failures_inputs.h"

#include "app/formhilfe.h"
#include "app/settings.h"
#include "platform/textfile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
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

// The whole help window step of the start: file, lines and list.
void BM_HelpTextIntoWindow(benchmark::State& state)
{
    const QString& path = helpText().path();
    const QString folder = path.left(path.lastIndexOf(u'/') + 1);
    QFile::copy(path, folder + QString::fromUtf16(lumo::HelpTextFileName));
    std::unique_ptr<lumo::TFormHilfe> help;
    for (auto _ : state) {
        state.PauseTiming(); // the end of the previous window is not part of the start
        help.reset();
        state.ResumeTiming();
        help = std::make_unique<lumo::TFormHilfe>();
        QString error;
        if (lumo::loadHelpText(*help, folder, error) != lumo::HelpTextLoad::Loaded) {
            state.SkipWithError("not loaded");
            break;
        }
        benchmark::DoNotOptimize(help->ListBox1());
    }
    countBytes(state, QFile(path).size());
}

} // namespace

BENCHMARK_CAPTURE(BM_ReadSettings, one_line_10MB, oneLineSettings)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSettings, random_10MB, randomSettings)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSettings, line_ends_10MB, lineEndSettings)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteSettings, one_line_10MB, oneLineSettings)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteSettings, random_10MB, randomSettings)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteSettings, line_ends_10MB, lineEndSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHelpText)->Name("BM_LoadHelpText/20MB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HelpTextIntoWindow)->Name("BM_HelpTextIntoWindow/20MB")->Unit(benchmark::kMillisecond);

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
