#include "help_lines.h"
#include "window/formhilfe.h"

#include "fake_dialogs.h"
#include "file_fixtures.h"
#include "modal_answer.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace lumo;

using lumo::TFormHilfe;

namespace {

// Runs `whileOpen` inside the modal loop of exec(), the way the converter window shows help,
// and then closes the window by `close`. A failed check in `whileOpen` still closes the window.
void runModal(TFormHilfe& help, const std::function<void()>& whileOpen, const std::function<void()>& close)
{
    ModalAnswer modal([&](QWidget* dialog) {
        QCOMPARE(dialog, &help);
        whileOpen();
        if (QTest::currentTestFailed()) return;
        close();
        QVERIFY(!help.isVisible());
    });
    help.exec();
    QVERIFY_MODAL_ANSWERED(modal);
}

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Zeile %1 der Hilfe mit Umlauten äöüß").arg(i);
    return lines;
}

// The shipped text as the program reads it: UTF-8 after its byte-order mark, lines at CR LF.
QStringList shippedHelpText()
{
    QFile file(QStringLiteral(LUMO_SHIPPED_HELP));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.readAll();
    if (!bytes.startsWith("\xEF\xBB\xBF")) return {};
    bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) return {};
    if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// The list's entry in `row`.
QModelIndex entry(TFormHilfe& help, int row)
{
    return helpList(help)->model()->index(row, 0);
}

// The program directory as the window names it: a temporary folder with a trailing separator.
QString programDirectory(const QTemporaryDir& dir)
{
    return QDir::toNativeSeparators(dir.path() + u'/');
}

// The list's font as the operator chooses it: the font button, its dialog answered with `font`.
void chooseFont(TFormHilfe& help, const QFont& font)
{
    FakeDialogsGuard dialogs;
    dialogs->setNextFont(font);
    QTest::mouseClick(helpFontButton(help), Qt::LeftButton);
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void designWindow()
    {
        TFormHilfe help;
        QCOMPARE(help.objectName(), QStringLiteral("FormHilfe"));
        QCOMPARE(help.windowTitle(), QStringLiteral("Hilfe"));
        // Never shown: no frame yet around the design size, and no list or button yet.
        QCOMPARE(help.outerGeometry().size(), TFormHilfe::DesignClientSize);
        QVERIFY(!help.findChild<QListView*>(QStringLiteral("ListBox1")));
        QVERIFY(!help.findChild<QPushButton*>(QStringLiteral("BitBtnSchrift")));
        // Built when first shown, then found by name.
        QListView* list = helpList(help);
        QVERIFY(list);
        QPushButton* fontButton = helpFontButton(help);
        QVERIFY(fontButton);
        QCOMPARE(fontButton->text(), QStringLiteral("Schriftart und Schriftgröße des Hilfetexts"));
        QCOMPARE(helpLines(help), QStringList{QString()});
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(helpList(help)->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(helpList(help)->font().pointSize(), 10);
        QVERIFY(!helpList(help)->font().bold());
    }

    void linesReplaceTheList_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("umlauts and blank lines")
            << QStringList{QStringLiteral("Übersicht"), QString(), QStringLiteral("  eingerückt: äöüß €")};
        QTest::newRow("empty help text gives an empty list") << QStringList{};
        QTest::newRow("lines stay in file order, unsorted")
            << QStringList{QStringLiteral("zz"), QStringLiteral("aa"), QStringLiteral("mm")};
        QTest::newRow("a line wider than the list is kept whole") << QStringList{QString(500, QLatin1Char('x'))};
    }

    void linesReplaceTheList()
    {
        QFETCH(QStringList, lines);
        TFormHilfe help;
        // Qt's model checker watches the list's model through every replacement.
        QAbstractItemModelTester tester(helpList(help)->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        help.setLines(numberedLines(3));
        help.setLines(lines);
        QCOMPARE(helpLines(help), lines);
        QCOMPARE(helpList(help)->model()->rowCount(), lines.size());
        for (int row = 0; row < lines.size(); ++row)
            QCOMPARE(entry(help, row).data().toString(), lines.at(row));
    }

    void fontButton_data()
    {
        QTest::addColumn<std::optional<QFont>>("answer");
        QTest::addColumn<bool>("changes");
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSize(12);
        arial.setBold(true);
        QTest::newRow("Arial 12 bold confirmed") << std::optional<QFont>(arial) << true;
        QFont italic(QStringLiteral("Times New Roman"));
        italic.setPointSize(14);
        italic.setItalic(true);
        italic.setUnderline(true);
        QTest::newRow("italic underlined confirmed") << std::optional<QFont>(italic) << true;
        QTest::newRow("dialog cancelled") << std::optional<QFont>() << false;
    }

    void fontButton()
    {
        QFETCH(std::optional<QFont>, answer);
        QFETCH(bool, changes);
        FakeDialogsGuard dialogs;
        TFormHilfe help;
        lumo::THelpFontRecord before = lumo::designHelpFontRecord();
        before.size = 9;
        help.setFontRecord(before);
        const QFont shown = helpList(help)->font();
        dialogs->setNextFont(answer);

        QTest::mouseClick(helpFontButton(help), Qt::LeftButton);

        QCOMPARE(dialogs->fontQuestions.size(), 1);
        // The dialog opens with the font in use, by the family the list is drawn in.
        const QFont asked = dialogs->fontQuestions.first();
        QCOMPARE(asked.family(), QFontInfo(shown).family());
        QCOMPARE(asked.pointSize(), shown.pointSize());
        QCOMPARE(asked.bold(), shown.bold());
        QCOMPARE(dialogs->unanswered, 0);
        const QFont expected = changes ? *answer : shown;
        QCOMPARE(helpList(help)->font().family(), expected.family());
        QCOMPARE(helpList(help)->font().pointSize(), expected.pointSize());
        QCOMPARE(helpList(help)->font().bold(), expected.bold());
        QCOMPARE(helpList(help)->font().italic(), expected.italic());
        QCOMPARE(helpList(help)->font().underline(), expected.underline());
        QVERIFY(dialogs->messages.isEmpty());
    }

    // Courier New is missing on most machines; the dialog must not open on another family, and
    // confirming it unchanged leaves the record, name included, as it was.
    void fontDialogOpensOnTheFontInUse()
    {
        FakeDialogsGuard dialogs;
        TFormHilfe help;
        const lumo::THelpFontRecord before = help.fontRecord();
        dialogs->setNextFont(std::nullopt);
        QTest::mouseClick(helpFontButton(help), Qt::LeftButton);
        const QFont asked = dialogs->fontQuestions.first();
        QVERIFY2(QFontDatabase::families().contains(asked.family()), qPrintable(asked.family()));
        QCOMPARE(QFontInfo(asked).family(), asked.family());
        QCOMPARE(asked.pointSize(), 10);

        dialogs->setNextFont(asked);
        QTest::mouseClick(helpFontButton(help), Qt::LeftButton);
        QCOMPARE(dialogs->fontQuestions.last(), asked);
        QCOMPARE(help.fontRecord(), before);
        QCOMPARE(helpList(help)->font().family(), QStringLiteral("Courier New"));
    }

    // A record with a size of 0 or less: the height follows the size, and the list shows it.
    void fontFileWithoutPositiveSize()
    {
        QTemporaryDir dir;
        lumo::THelpFontRecord record = lumo::designHelpFontRecord();
        record.size = -12;
        record.height = -20;
        QFile file(dir.filePath(QStringLiteral("hilfe.fnt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lumo::encodeHelpFontRecord(record));
        file.close();
        TFormHilfe help;
        QString error;
        QVERIFY(lumo::loadHelpFont(help, programDirectory(dir), error));
        QCOMPARE(help.fontRecord().height, 16); // -(-12) x 96 / 72, a cell height
        QCOMPARE(help.fontRecord().size, -12);
        QCOMPARE(helpList(help)->font().pixelSize(), 16);
    }

    // Enter in the list is a key the operator presses while reading; it must not open the
    // font dialog as the dialog's default button would.
    void enterInTheListOpensNoFontDialog()
    {
        FakeDialogsGuard dialogs;
        TFormHilfe help;
        help.setLines(numberedLines(20));
        runModal(
            help,
            [&] {
                QListView* list = helpList(help);
                list->setFocus();
                list->setCurrentIndex(entry(help, 3));
                QTest::keyClick(list, Qt::Key_Return);
                QTest::keyClick(list, Qt::Key_Enter);
                QVERIFY(help.isVisible());
            },
            [&] { help.close(); });
        QVERIFY(dialogs->fontQuestions.isEmpty());
    }

    // The help text is only read: neither a double click nor F2 opens an entry for editing, and
    // what the operator types there changes no line.
    void entriesAreReadOnly()
    {
        TFormHilfe help;
        const QStringList lines = numberedLines(5);
        help.setLines(lines);
        help.show();
        help.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&help));
        QListView* list = helpList(help);
        list->setFocus();
        list->setCurrentIndex(entry(help, 1));
        const QPoint centre = list->visualRect(entry(help, 1)).center();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::keyClick(list, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("anders"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(helpLines(help), lines);
    }

    void closingHidesAndKeepsPlace_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("close button") << false;
        QTest::newRow("Escape key") << true;
    }

    void closingHidesAndKeepsPlace()
    {
        QFETCH(bool, byEscape);
        TFormHilfe help;
        help.setLines(numberedLines(400));
        QFont big(QStringLiteral("Arial"));
        big.setPointSize(15);
        chooseFont(help, big);
        QPointer<TFormHilfe> alive(&help);
        auto close = [&] {
            if (byEscape)
                QTest::keyClick(helpList(help), Qt::Key_Escape);
            else
                help.close();
        };

        int scrolled = -1;
        runModal(
            help,
            [&] {
                QListView* list = helpList(help);
                list->setCurrentIndex(entry(help, 250));
                list->scrollTo(entry(help, 200), QAbstractItemView::PositionAtTop);
                scrolled = list->verticalScrollBar()->value();
                QVERIFY(scrolled > 0);
            },
            close);
        QVERIFY(alive);

        runModal(
            help,
            [&] {
                QListView* list = helpList(help);
                QCOMPARE(list->currentIndex(), entry(help, 250));
                QCOMPARE(list->selectionModel()->selectedIndexes(), QModelIndexList{entry(help, 250)});
                QCOMPARE(list->verticalScrollBar()->value(), scrolled);
                QCOMPARE(helpList(help)->font().family(), QStringLiteral("Arial"));
            },
            close);
        QVERIFY(alive);
        QCOMPARE(helpLines(help).size(), 400);
    }

    void helpText_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines");
        const QStringList umlauts{QStringLiteral("Größe"), QStringLiteral("Übernehmen")};
        QTest::newRow("UTF-8 with mark, CR LF") << QByteArray("\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F"
                                                              "e\r\n\xC3\x9C"
                                                              "bernehmen\r\n")
                                                << umlauts;
        QTest::newRow("UTF-16 LE with mark, LF")
            << QByteArray("\xFF\xFE") + QStringEncoder(QStringEncoder::Utf16LE)(QStringLiteral("Größe\nÜbernehmen"))
            << umlauts;
        QTest::newRow("Windows-1252 without mark, LF") << QByteArray("Gr\xF6\xDF"
                                                                     "e\n\xDC"
                                                                     "bernehmen\n")
                                                       << umlauts;
        QTest::newRow("empty file gives an empty list") << QByteArray() << QStringList{};
    }

    void helpText()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("hilfe.txt")), file);
        TFormHilfe help;
        QString error;
        QCOMPARE(lumo::loadHelpText(help, programDirectory(dir), error), lumo::HelpTextLoad::Loaded);
        QCOMPARE(helpLines(help), lines);
        QVERIFY(error.isEmpty());
    }

    void helpTextMissingOrUnreadable()
    {
        QTemporaryDir dir;
        TFormHilfe help;
        QString error;
        QCOMPARE(lumo::loadHelpText(help, programDirectory(dir), error), lumo::HelpTextLoad::Missing);
        QVERIFY(error.isEmpty());
        QCOMPARE(helpLines(help), QStringList{QString()}); // the design content

        QDir(dir.path()).mkdir(QStringLiteral("hilfe.txt"));
        QCOMPARE(lumo::loadHelpText(help, programDirectory(dir), error), lumo::HelpTextLoad::Unreadable);
        QVERIFY2(error.contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("hilfe.txt")))),
                 qPrintable(error));
    }

    // The first normal end writes the design font, even if the help window was never shown.
    void designFontFile()
    {
        QTemporaryDir dir;
        TFormHilfe help;
        QCOMPARE(help.logicalDpiY(), 96); // the dpi the record's height is reckoned at
        QString error;
        QVERIFY(lumo::loadHelpFont(help, programDirectory(dir), error)); // no file: nothing to load
        QVERIFY(lumo::saveHelpFont(help, programDirectory(dir), error));
        const QByteArray bytes = readFile(dir.filePath(QStringLiteral("hilfe.fnt")));
        QByteArray expected(532, '\0');
        expected.replace(256, 9, QByteArray::fromHex("01080000FFF3FFFFFF"));
        expected.replace(265, 12,
                         "\x0B"
                         "Courier New");
        expected[526] = '\x0A';
        QCOMPARE(bytes.toHex(), expected.toHex());
    }

    // Arial 12 bold from the font dialog is in the list at once, reaches the file at the end
    // and is the list's font after the next start.
    void chosenFontSurvivesARestart()
    {
        QTemporaryDir dir;
        QString error;
        {
            FakeDialogsGuard dialogs;
            TFormHilfe help;
            QFont arial(QStringLiteral("Arial"));
            arial.setPointSize(12);
            arial.setBold(true);
            dialogs->setNextFont(arial);
            QTest::mouseClick(helpFontButton(help), Qt::LeftButton);
            QCOMPARE(helpList(help)->font().family(), QStringLiteral("Arial"));
            QVERIFY(lumo::saveHelpFont(help, programDirectory(dir), error));
        }
        const QByteArray bytes = readFile(dir.filePath(QStringLiteral("hilfe.fnt")));
        QCOMPARE(bytes.size(), 532);
        QCOMPARE(bytes.mid(265, 6), QByteArray("\x05"
                                               "Arial"));
        QCOMPARE(bytes.mid(526, 5).toHex(), QByteArray("0c00000001"));

        TFormHilfe next;
        QVERIFY(lumo::loadHelpFont(next, programDirectory(dir), error));
        QCOMPARE(helpList(next)->font().family(), QStringLiteral("Arial"));
        QCOMPARE(helpList(next)->font().pointSize(), 12);
        QVERIFY(helpList(next)->font().bold());
        QVERIFY(lumo::saveHelpFont(next, programDirectory(dir), error));
        QCOMPARE(readFile(dir.filePath(QStringLiteral("hilfe.fnt"))), bytes);
    }

    // Orientation, character set, colour and quality are kept beside the list's font and go
    // back into the file as they came, also after the operator changed the size.
    void fieldsTheListCannotShowSurvive()
    {
        QTemporaryDir dir;
        lumo::THelpFontRecord record;
        record.charset = 238;
        record.color = 0x000000FF;
        record.orientation = 900;
        record.quality = 5;
        record.pitch = 1;
        record.name = "Tahoma";
        record.size = 9;
        record.height = -12;
        writeFile(dir.filePath(QStringLiteral("hilfe.fnt")), lumo::encodeHelpFontRecord(record));
        FakeDialogsGuard dialogs;
        TFormHilfe help;
        QString error;
        QVERIFY(lumo::loadHelpFont(help, programDirectory(dir), error));
        QCOMPARE(helpList(help)->palette().color(QPalette::Text), QColor(Qt::red));
        QCOMPARE(help.fontRecord(), record);

        QFont bigger = helpList(help)->font();
        bigger.setPointSize(14);
        dialogs->setNextFont(bigger);
        QTest::mouseClick(helpFontButton(help), Qt::LeftButton);
        QVERIFY(lumo::saveHelpFont(help, programDirectory(dir), error));
        record.size = 14;
        record.height = -19;
        QCOMPARE(lumo::decodeHelpFontRecord(readFile(dir.filePath(QStringLiteral("hilfe.fnt")))), record);
    }

    void fontFileLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("loads");
        QTest::newRow("600 bytes: the first 532 count") << 600 << true;
        QTest::newRow("100 bytes: a read error naming the file") << 100 << false;
    }

    void fontFileLength()
    {
        QFETCH(int, length);
        QFETCH(bool, loads);
        QTemporaryDir dir;
        lumo::THelpFontRecord arial;
        arial.name = "Arial";
        arial.size = 12;
        const QByteArray bytes = lumo::encodeHelpFontRecord(arial) + QByteArray(68, '\xFF');
        writeFile(dir.filePath(QStringLiteral("hilfe.fnt")), bytes.left(length));
        TFormHilfe help;
        QString error;
        QCOMPARE(lumo::loadHelpFont(help, programDirectory(dir), error), loads);
        QCOMPARE(helpList(help)->font().family(), loads ? QStringLiteral("Arial") : QStringLiteral("Courier New"));
        QCOMPARE(error.contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("hilfe.fnt")))), !loads);
    }

    // A program folder without write access at the end: the failure names the file, the old
    // font file stays as it was.
    void readOnlyProgramFolder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hilfe.fnt"));
        const QByteArray old = lumo::encodeHelpFontRecord(lumo::THelpFontRecord{}) + "alt";
        writeFile(path, old);
        TFormHilfe help;
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSize(20);
        chooseFont(help, arial);
        {
            const Refused folder(dir.path(), Refused::ReadOnlyFolder);
            QString error;
            QVERIFY(!lumo::saveHelpFont(help, programDirectory(dir), error));
            QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        }
        QCOMPARE(readFile(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("hilfe.fnt")});
    }

    void donationPage_data()
    {
        QTest::addColumn<bool>("browserOpens");
        QTest::newRow("browser opens the page") << true;
        QTest::newRow("no browser: still no message") << false;
    }

    void donationPage()
    {
        QFETCH(bool, browserOpens);
        FakeDialogsGuard dialogs;
        dialogs->setNextOpenUrlResult(browserOpens);
        lumo::openDonationPage();
        QCOMPARE(dialogs->openedUrls, QList<QUrl>{QUrl(QStringLiteral(LUMO_DONATION_URL))});
        QVERIFY(dialogs->messages.isEmpty());
    }

    void geometryRoundTrip_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<bool>("shownInBetween");
        QTest::newRow("applied, never shown") << QRect(30, 40, 500, 600) << false;
        QTest::newRow("applied, shown and closed") << QRect(30, 40, 500, 600) << true;
        QTest::newRow("below the screen, as stored") << QRect(30, 5000, 640, 480) << true;
        // Shown left of the screen, the offscreen test platform nudges the window back by its frame.
        QTest::newRow("left of the screen, as stored") << QRect(-3000, 40, 640, 480) << false;
    }

    // What the settings file gets back is what it gave, so the window neither wanders nor
    // grows from one run to the next.
    void geometryRoundTrip()
    {
        QFETCH(QRect, stored);
        QFETCH(bool, shownInBetween);
        TFormHilfe help;
        help.setOuterGeometry(stored);
        QCOMPARE(help.outerGeometry(), stored);
        if (shownInBetween) {
            help.show();
            QVERIFY(QTest::qWaitForWindowExposed(&help));
            help.close();
        }
        QCOMPARE(help.outerGeometry(), stored);
    }

    // Never shown, the window has the frame of a window that is, around its design client area;
    // a height the settings file does not give stays the design's, with the frame around it.
    void outerSizeWithoutAFrameOfItsOwn()
    {
        QWidget framed;
        framed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&framed));
        const QSize frame = framed.frameGeometry().size() - framed.size();
        if (frame.isNull()) QSKIP("this platform draws no frames");

        TFormHilfe neverShown;
        neverShown.assumeFrameOf(&framed);
        QCOMPARE(neverShown.outerGeometry().size(), TFormHilfe::DesignClientSize + frame);

        TFormHilfe onlyWidth;
        onlyWidth.setOuterGeometry(QRect(30, 40, 500, 0), false, Qt::Horizontal);
        onlyWidth.show();
        QVERIFY(QTest::qWaitForWindowExposed(&onlyWidth));
        QCOMPARE(onlyWidth.size(), QSize(500 - frame.width(), TFormHilfe::DesignClientSize.height()));
        QCOMPARE(onlyWidth.outerGeometry().size(), QSize(500, TFormHilfe::DesignClientSize.height() + frame.height()));
    }

    void geometryFollowsTheOperator()
    {
        TFormHilfe help;
        help.setOuterGeometry(QRect(30, 40, 500, 600));
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        help.resize(help.size() + QSize(50, 70));
        help.move(80, 90);
        help.close();
        QCOMPARE(help.outerGeometry().topLeft(), QPoint(80, 90));
        QCOMPARE(help.outerGeometry().size(), help.frameGeometry().size());
    }

    // The shipped text is read one line per list row without wrapping: a line wider than the
    // list in the design font would be cut off.
    void shippedTextFitsTheList()
    {
        const QStringList text = shippedHelpText();
        QVERIFY2(text.size() > 100, "hilfe.txt: UTF-8 with byte-order mark and CR LF expected");
        TFormHilfe help;
        help.setLines(text);
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QCOMPARE(helpLines(help), text);
        QListView* list = helpList(help);
        const QFontMetrics metrics(list->font());
        const int room = list->viewport()->width();
        for (const QString& line : text) {
            QVERIFY2(!line.contains(QLatin1Char('\t')), qPrintable(line));
            QVERIFY2(line.size() <= 78, qPrintable(line));
            QVERIFY2(metrics.horizontalAdvance(line) < room, qPrintable(line));
        }
    }
};

QTEST_MAIN(TestHelpWindow)
#include "test_helpwindow.moc"
