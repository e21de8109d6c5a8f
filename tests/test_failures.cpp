// The converter window when the files beside the program fail it: help text that cannot be
// read, a read-only list file, a program folder that turns read-only before the close, and
// settings and help files far larger than any the program writes. Every case has a program
// folder of its own. Permissions do not bind root, so the cases that need them run the window
// as an ordinary user (file_fixtures.h).
#include "data/failures_inputs.h"
#include "file_fixtures.h"
#include "test_window_fixture.h"

#include "app/application.h"
#include "app/formhilfe.h"
#include "app/settings.h"
#include "platform/inifile.h"

#include <QDir>
#include <QHash>
#include <QListView>
#include <QTimer>

#include <sys/stat.h>

namespace {

const QString SettingsFile = QStringLiteral("LUMO_.ini");
const QString HelpText = QStringLiteral("hilfe.txt");
const QString HelpFont = QStringLiteral("hilfe.fnt");

class WindowInFolder : public ShownWindow {
public:
    explicit WindowInFolder(const QString& folder = {}) : ShownWindow(folder) { form.setCompanion(&files); }

    QString path(const QString& name) const { return dir.filePath(name); }
    QByteArray read(const QString& name) const { return readFile(path(name)); }

    // What the window shows, as "name=value" lines, so that a child process running as an
    // ordinary user can hand it back.
    QString state() const
    {
        QStringList cells;
        for (int row = 1; row < gridRows(); ++row)
            for (int column = 0; column < 16; ++column)
                cells << cell(row, column);
        const QStringList lines{
            QStringLiteral("visible=%1").arg(form.isVisible()),
            QStringLiteral("focus=%1").arg(form.MaskEditHex->hasFocus()),
            QStringLiteral("hilfe=%1").arg(form.BitBtnHilfe->isEnabled()),
            QStringLiteral("helpLines=%1")
                .arg(files.helpWindow() ? files.helpWindow()->lines().join(u'|') : QStringLiteral("-")),
            QStringLiteral("trenner=%1").arg(form.RadioGroup2->itemIndex()),
            QStringLiteral("entries=%1").arg(form.anz_eintraege),
            QStringLiteral("cells=%1").arg(cells.join(u'|')),
            QStringLiteral("infos=%1").arg(dialogs->infos().join(u'|')),
            QStringLiteral("errors=%1").arg(dialogs->errors().join(u'|')),
        };
        return lines.join(u'\n');
    }

    lumo::ProgramFiles files{form};
};

QHash<QString, QString> parsed(const QString& state)
{
    QHash<QString, QString> values;
    for (const QString& line : state.split(u'\n'))
        values.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    return values;
}

bool changeMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// The start of the read error for the file: the reason the system gives follows it.
QString cannotRead(const QString& path)
{
    return QStringLiteral("Die Datei \u201E%1\u201C kann nicht gelesen werden: ").arg(QDir::toNativeSeparators(path));
}

} // namespace

class TestFailures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void unreadableHelpText_data();
    void unreadableHelpText();
    void readOnlyListFile();
    void readOnlyProgramFolderKeepsTheOldFiles();
    void oversizedSettings_data();
    void oversizedSettings();
    void largeHelpText();
    void helpTextOfLineEndsOnly();
};

void TestFailures::unreadableHelpText_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("folder named hilfe.txt") << true;
    QTest::newRow("file without read rights") << false;
}

// The name is taken, so the help button stays enabled; the box names the file and the window
// opens with the later set-up steps done.
void TestFailures::unreadableHelpText()
{
    QFETCH(bool, folder);
    WindowInFolder w;
    writeFile(w.path(SettingsFile), "[InListe]\r\ntrenner=2\r\n");
    if (folder) {
        QVERIFY(QDir(w.dir.path()).mkpath(HelpText));
    } else {
        writeFile(w.path(HelpText), "Hilfe\r\n");
        QVERIFY(changeMode(w.path(HelpText), 0));
    }
    QVERIFY(changeMode(w.dir.path(), 0755)); // the ordinary user may look into the folder

    const QHash<QString, QString> shown =
        parsed(asOrdinaryUser([&] { return w.show() ? w.state() : QStringLiteral("visible=0"); }));
    QVERIFY2(!shown.contains(QStringLiteral("child failed")), "the window could not run as an ordinary user");
    QCOMPARE(shown[QStringLiteral("visible")], QStringLiteral("1"));
    QCOMPARE(shown[QStringLiteral("focus")], QStringLiteral("1"));
    QCOMPARE(shown[QStringLiteral("hilfe")], QStringLiteral("1"));
    QCOMPARE(shown[QStringLiteral("helpLines")], QString()); // the design's one empty entry
    QCOMPARE(shown[QStringLiteral("trenner")], QStringLiteral("2"));
    const QString error = shown[QStringLiteral("errors")];
    QVERIFY2(error.startsWith(cannotRead(w.path(HelpText))) && error.size() > cannotRead(w.path(HelpText)).size(),
             qPrintable(error));
    QVERIFY2(!error.contains(u'|'), qPrintable(error)); // one box only
}

// The folder may be written, the file not: the box names the file, the table and the old
// list stay as they were.
void TestFailures::readOnlyListFile()
{
    WindowInFolder w;
    QVERIFY(w.show());
    ShownWindow::type(w.form.MaskEditHex, QStringLiteral("0123456789"));
    ShownWindow::type(w.form.MaskEditHex, QStringLiteral("00FFA1B2C3"));
    QCOMPARE(w.form.anz_eintraege, 2);
    const QString tableBefore = parsed(w.state())[QStringLiteral("cells")];
    writeFile(w.path(QStringLiteral("Liste.txt")), "alte Liste\r\n");
    QVERIFY(changeMode(w.path(QStringLiteral("Liste.txt")), 0444));
    QVERIFY(changeMode(w.dir.path(), 0777));
    w.dialogs->setNextFileName(w.path(QStringLiteral("Liste.txt")));

    const QHash<QString, QString> shown = parsed(asOrdinaryUser([&] {
        w.form.ButtonAlsDateiSichernClick();
        return w.state();
    }));
    QVERIFY(changeMode(w.dir.path(), 0700));
    QCOMPARE(shown[QStringLiteral("infos")], QString());
    const QString error = shown[QStringLiteral("errors")];
    QVERIFY2(error.contains(QDir::toNativeSeparators(w.path(QStringLiteral("Liste.txt")))) && !error.contains(u'|'),
             qPrintable(error));
    QCOMPARE(shown[QStringLiteral("entries")], QStringLiteral("2"));
    QCOMPARE(shown[QStringLiteral("cells")], tableBefore);
    QCOMPARE(w.read(QStringLiteral("Liste.txt")), QByteArray("alte Liste\r\n"));
    QVERIFY(QDir(w.dir.path()).entryList(QDir::Files) == QStringList{QStringLiteral("Liste.txt")});
}

// Files of an earlier run are read at the start; a folder that has turned read-only by the
// close shows both boxes, lets the window close and leaves both files byte for byte.
void TestFailures::readOnlyProgramFolderKeepsTheOldFiles()
{
    QTemporaryDir folder;
    {
        WindowInFolder first(folder.path());
        QVERIFY(first.show());
        first.form.checkBox(2)->setChecked(true);
        QVERIFY(first.form.close());
        QVERIFY(first.dialogs->messages.isEmpty());
    }
    WindowInFolder w(folder.path());
    const auto old = [&](const QString& name) { return readFile(QDir(folder.path()).filePath(name)); };
    const QByteArray oldSettings = old(SettingsFile);
    const QByteArray oldFont = old(HelpFont);
    QVERIFY(w.show());
    QVERIFY(w.form.checkBox(2)->isChecked());
    w.form.checkBox(2)->setChecked(false);
    ShownWindow::choose(w.form.RadioGroup2, 3);
    QVERIFY(changeMode(folder.path(), 0555));

    const QHash<QString, QString> shown = parsed(asOrdinaryUser([&] {
        const bool closed = w.form.close();
        return QStringLiteral("closed=%1\n").arg(closed) + w.state();
    }));
    QVERIFY(changeMode(folder.path(), 0700));
    QCOMPARE(shown[QStringLiteral("closed")], QStringLiteral("1"));
    QCOMPARE(shown[QStringLiteral("visible")], QStringLiteral("0"));
    const QStringList errors = shown[QStringLiteral("errors")].split(u'|');
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors[0].contains(HelpFont), qPrintable(errors[0]));
    QVERIFY2(errors[1].contains(SettingsFile), qPrintable(errors[1]));
    QCOMPARE(old(SettingsFile), oldSettings);
    QCOMPARE(old(HelpFont), oldFont);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left behind
}

void TestFailures::oversizedSettings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("one line of 10 MB") << failures::oneLineSettings();
    QTest::newRow("10 MB of random bytes") << failures::randomSettings();
}

// Nothing in the file is a valid setting: the window opens with the values it has without the
// file. At the close every byte of the file stays, and the written keys follow it.
void TestFailures::oversizedSettings()
{
    QFETCH(QByteArray, bytes);
    // None of the three sections may occur in the input except the empty InListe header of the
    // one-line file, or the case would test something else.
    const lumo::IniFile input(bytes);
    QVERIFY(!input.sections().contains(QStringLiteral("Form"), Qt::CaseInsensitive));
    QVERIFY(!input.sections().contains(QStringLiteral("Formhilfe"), Qt::CaseInsensitive));
    QVERIFY(input.keys(u"InListe").isEmpty());

    WindowInFolder reference;
    QVERIFY(reference.show());
    WindowInFolder w;
    writeFile(w.path(SettingsFile), bytes);
    QVERIFY(w.show());
    QVERIFY(w.dialogs->messages.isEmpty());
    for (int n = 1; n <= 16; ++n)
        QCOMPARE(w.form.checkBox(n)->isChecked(), n == 1 || n == 4);
    QCOMPARE(w.form.RadioGroup2->itemIndex(), 0);
    QCOMPARE(w.form.outerGeometry().size(), reference.form.outerGeometry().size());
    QCOMPARE(w.files.helpWindow()->outerGeometry().size(), reference.files.helpWindow()->outerGeometry().size());

    w.form.checkBox(7)->setChecked(true);
    QVERIFY(w.form.close());
    QVERIFY(w.dialogs->messages.isEmpty());
    const QByteArray after = w.read(SettingsFile);
    QVERIFY(after.startsWith(bytes));
    QVERIFY2(after.size() - bytes.size() < 1000, qPrintable(QString::number(after.size() - bytes.size())));
    const lumo::IniFile written(after);
    QCOMPARE(written.keys(u"InListe").size(), 17);
    QCOMPARE(written.keys(u"Form").size(), 4);
    QCOMPARE(written.keys(u"Formhilfe").size(), 4);
    QCOMPARE(written.readString(u"InListe", u"wert8", {}), QStringLiteral("1"));
    QCOMPARE(written.readString(u"InListe", u"wert2", {}), QStringLiteral("0"));
    QCOMPARE(written.readString(u"InListe", u"trenner", {}), QStringLiteral("0"));
}

void TestFailures::largeHelpText()
{
    qsizetype lineCount = 0;
    const QByteArray text = failures::largeHelpText(lineCount);
    WindowInFolder w;
    writeFile(w.path(HelpText), text);
    QVERIFY(w.show());
    QVERIFY(w.dialogs->messages.isEmpty());
    QVERIFY(w.form.BitBtnHilfe->isEnabled());
    const QAbstractItemModel* list = w.files.helpWindow()->ListBox1()->model();
    QCOMPARE(qsizetype(list->rowCount()), lineCount);
    QCOMPARE(list->index(0, 0).data().toString(),
             QStringLiteral("Zeile 1: Übernehmen schreibt den Eintrag in die Tabelle, größer als die Anzeige."));
    QVERIFY(
        list->index(list->rowCount() - 1, 0).data().toString().startsWith(QStringLiteral("Zeile %1: ").arg(lineCount)));
    QVERIFY(w.form.close());
    QVERIFY(w.dialogs->messages.isEmpty());
    QCOMPARE(w.read(HelpText), text); // never written
}

// Some twenty million empty lines: every one is an entry, and the help window opens on them and
// scrolls to the last.
void TestFailures::helpTextOfLineEndsOnly()
{
    WindowInFolder w;
    writeFile(w.path(HelpText), failures::helpLineEnds());
    QVERIFY(w.show());
    QVERIFY(w.dialogs->messages.isEmpty());
    QVERIFY(w.form.BitBtnHilfe->isEnabled());
    lumo::TFormHilfe* help = w.files.helpWindow();
    QListView* list = help->ListBox1();
    const int last = list->model()->rowCount() - 1;
    QCOMPARE(qsizetype(last + 1), failures::TwentyMegabytes);
    QCOMPARE(list->model()->index(last, 0).data().toString(), QString());

    bool shown = false;
    bool lastInView = false;
    QTimer::singleShot(0, &w.form, [&] {
        shown = help->isVisible();
        list->setCurrentIndex(list->model()->index(last, 0));
        list->scrollToBottom();
        const QRect lastEntry = list->visualRect(list->currentIndex());
        lastInView = lastEntry.isValid() && list->viewport()->rect().contains(lastEntry);
        help->close();
    });
    QTest::mouseClick(w.form.BitBtnHilfe, Qt::LeftButton);
    QVERIFY(shown);
    QVERIFY(lastInView);
    QCOMPARE(list->currentIndex().row(), last);
    QVERIFY(w.form.close());
    QVERIFY(w.dialogs->messages.isEmpty());
}

QTEST_MAIN(TestFailures)
#include "test_failures.moc"
