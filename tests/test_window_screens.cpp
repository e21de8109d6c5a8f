// The converter window on small and scaled screens, its derived fields' contrast and the copy
// from its fields and table, in the offscreen platform.
#include "test_window_fixture.h"
#include "wcag_contrast.h"
#include "window/readabletext.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

using namespace lumo;

class TestWindowScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namedFont();
    void everyControlInView_data();
    void everyControlInView();
    void contrastAsTheGuidelinesReckonIt_data();
    void contrastAsTheGuidelinesReckonIt();
    void derivedFieldsReadable_data();
    void derivedFieldsReadable();
    void copyFromFields_data();
    void copyFromFields();
    void copyFromTable();
};

namespace {

// Where a widget lies in the window's client area.
QRect inWindow(const QWidget& widget)
{
    return QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
}

// Picks the item of the context menu that opens next by its object name, once it is open.
void pickFromNextMenu(const QString& item)
{
    QTimer::singleShot(0, [item] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* action : menu->actions())
            if (action->objectName() == item && action->isEnabled()) action->trigger();
        menu->close();
    });
}

// The editor of the cell being edited.
QLineEdit* cellEditor(const QTableView& table)
{
    for (QLineEdit* editor : table.viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible() && editor->geometry().intersects(table.visualRect(table.currentIndex()))) return editor;
    return nullptr;
}

void rightClick(QWidget* widget)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, widget->rect().center(),
                            widget->mapToGlobal(widget->rect().center()));
    QApplication::sendEvent(widget, &event);
}

} // namespace

// The window is drawn in the font it names, not in what fontconfig answers for a name the machine
// lacks: the design font where it is there (Windows has it, under whichever name), else the one the
// packages install, which the system then really draws.
void TestWindowScreens::namedFont()
{
    ShownWindow w;
    QVERIFY(w.show());
    const QString design = QStringLiteral("MS Sans Serif");
#ifdef Q_OS_WIN
    const bool designThere = true;
#else
    const bool designThere = QFontDatabase::families().contains(design, Qt::CaseInsensitive);
#endif
    const QString expected = designThere ? design : QStringLiteral("Liberation Sans");
    for (const char* control : {"MaskEditHex", "ButtonUebernehmen"}) {
        const QFont font = w.find<QWidget>(control)->font();
        QCOMPARE(font.family(), expected);
        QCOMPARE(font.pixelSize(), 11);
#ifndef Q_OS_WIN
        QCOMPARE(QFontInfo(font).family(), expected);
#endif
    }
}

void TestWindowScreens::everyControlInView_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("scrolls");
    // The client area under a title bar and the task bar: the design's, 1366 x 768 at 100 %, 1920 x
    // 1080 at 150 % (1280 x 680 units) with Windows' frame, and 1600 x 1200 at 200 % (600 units).
    QTest::newRow("design") << 735 << false;
    QTest::newRow("1366 x 728 pixels") << 696 << false;
    QTest::newRow("1280 x 680 units") << 640 << false;
    QTest::newRow("600 units") << 560 << true;
    QTest::newRow("300 units") << 300 << true;
}

// Down to the common laptop's screen every control of the panel is in view, none over another, with
// three rows of the table and the status bar below; lower, the panel scrolls and the table keeps
// its three rows.
void TestWindowScreens::everyControlInView()
{
    QFETCH(int, height);
    QFETCH(bool, scrolls);
    ShownWindow w;
    QVERIFY(w.show());
    // On a machine set up with one font only, the window is drawn in it, whatever it asks for (Qt
    // adds the foundry where two have the family).
    const QString onlyFont = qEnvironmentVariable("LUMO_ONLY_FONT");
    if (!onlyFont.isEmpty())
        QCOMPARE(QFontInfo(w.uid()->font()).family().section(QStringLiteral(" ["), 0, 0), onlyFont);
    w.form.resize(558, height);
    QTRY_COMPARE(w.form.height(), height);
    QApplication::processEvents();

    auto* scroller = w.find<QScrollArea>("ScrollBox");
    auto* panel = w.find<QWidget>("Panel2");
    auto* table = w.grid();
    auto* status = w.statusBar();
    QCOMPARE(scroller->verticalScrollBar()->maximum() > 0, scrolls);

    const QRect client = w.form.rect();
    QVERIFY(client.contains(inWindow(*status)));
    const QRect rows = inWindow(*table->viewport()).intersected(client);
    QVERIFY2(rows.height() >= 3 * EntryTableView::RowHeight, qPrintable(QString::number(rows.height())));
    QVERIFY(!rows.intersects(inWindow(*status)));

    if (scrolls) {
        // Every control lies on the panel, and the panel scrolls all the way to its bottom.
        QCOMPARE(scroller->verticalScrollBar()->maximum(), panel->height() - scroller->viewport()->height());
        for (QWidget* control : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(panel->rect().contains(control->geometry()), qPrintable(control->objectName()));
        return;
    }
    const QRect shown = inWindow(*scroller->viewport());
    QVERIFY(!shown.intersects(rows));
    const QList<QWidget*> controls = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(controls.size(), 3 * 16 + 5 + 3);
    for (QWidget* control : controls) {
        QVERIFY2(shown.contains(inWindow(*control)), qPrintable(control->objectName()));
        for (QWidget* other : controls)
            QVERIFY2(control == other || !control->geometry().intersects(other->geometry()),
                     qPrintable(control->objectName() + QStringLiteral(" over ") + other->objectName()));
    }
}

namespace {

// The application's style for one case: the one before is back when the case ends, whether its
// checks passed or not, so that no later case is drawn in it.
class StyleForCase {
public:
    explicit StyleForCase(QStyle* style) : before_(QApplication::style()->name()) { QApplication::setStyle(style); }
    ~StyleForCase() { QApplication::setStyle(QStyleFactory::create(before_)); }
    StyleForCase(const StyleForCase&) = delete;
    StyleForCase& operator=(const StyleForCase&) = delete;

private:
    QString before_;
};

} // namespace

// The contrast that judges the drawn fields below, and the program's own, which picks their text
// colour, at ratios the guidelines give.
void TestWindowScreens::contrastAsTheGuidelinesReckonIt_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("white on white") << QColor(Qt::white) << QColor(Qt::white) << 1.0;
    QTest::newRow("#767676 on white, the lightest grey that reads")
        << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("#777777 on white, just too light") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.00;
    QTest::newRow("pure blue on black") << QColor(Qt::blue) << QColor(Qt::black) << 2.44;
}

void TestWindowScreens::contrastAsTheGuidelinesReckonIt()
{
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(wcag::contrast(text, background) - ratio) < 0.005,
             qPrintable(QString::number(wcag::contrast(text, background), 'f', 3)));
    QVERIFY2(std::abs(contrastRatio(text, background) - ratio) < 0.005,
             qPrintable(QString::number(contrastRatio(text, background), 'f', 3)));
}

void TestWindowScreens::derivedFieldsReadable_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("Fusion") << QStringLiteral("Fusion");
    QTest::newRow("Windows") << QStringLiteral("Windows");
}

// The derived fields stay disabled, but their text is drawn with a contrast of at least 4.5 : 1 to
// their background, which still is unlike the input field's.
void TestWindowScreens::derivedFieldsReadable()
{
    QFETCH(QString, style);
    QStyle* chosen = QStyleFactory::create(style);
    QVERIFY(chosen);
    const StyleForCase styled(chosen);
    ShownWindow w;
    QVERIFY(w.show());
    ShownWindow::type(w.find("MaskEditHex"), QStringLiteral("0123456789"));
    QLineEdit* derived = w.find("MaskEditZK20");
    QVERIFY(!derived->isEnabled());
    QVERIFY(!derived->text().isEmpty());

    // On the drawn pixels: the field's background in its middle row left of the text, and the
    // darkest pixel of its text.
    const QImage drawn = derived->grab().toImage();
    const QImage input = w.find("MaskEditPersonalnummer")->grab().toImage();
    const int middle = drawn.height() / 2;
    const QColor background = drawn.pixelColor(drawn.width() - 6, middle);
    QColor darkest = background;
    for (int y = 3; y < drawn.height() - 3; ++y)
        for (int x = 3; x < drawn.width() - 3; ++x)
            if (drawn.pixelColor(x, y).lightness() < darkest.lightness()) darkest = drawn.pixelColor(x, y);
    const double contrast = wcag::contrast(darkest, background);
    QVERIFY2(
        contrast >= 4.5,
        qPrintable(QStringLiteral("%1 on %2: %3 : 1").arg(darkest.name(), background.name()).arg(contrast, 0, 'f', 2)));
    QVERIFY(background != input.pixelColor(input.width() - 6, input.height() / 2));
}

void TestWindowScreens::copyFromFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("copied");
    QTest::newRow("derived field") << QStringLiteral("MaskEditZK20") << QStringLiteral("copy-field") << QString();
    QTest::newRow("all forms from a derived field")
        << QStringLiteral("MaskEditUZWert") << QStringLiteral("copy-all-forms") << QStringLiteral("all");
    QTest::newRow("all forms from the name")
        << QStringLiteral("MaskEditName") << QStringLiteral("copy-all-forms") << QStringLiteral("all");
    QTest::newRow("all forms from the input field")
        << QStringLiteral("MaskEditHex") << QStringLiteral("copy-all-forms") << QStringLiteral("all");
}

// A right click on a field offers its value and all forms of the transponder; the copy changes
// nothing in the window.
void TestWindowScreens::copyFromFields()
{
    QFETCH(QString, field);
    QFETCH(QString, item);
    QFETCH(QString, copied);
    ShownWindow w;
    QVERIFY(w.show());
    w.nameTicked()->setChecked(true); // the entry waits for "Übernehmen"
    ShownWindow::type(w.uid(), QStringLiteral("0123456789"));
    const QStringList before = w.fieldTexts();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    QLineEdit* clicked = w.find(field.toLatin1().constData());
    pickFromNextMenu(item);
    rightClick(clicked);
    QString expected = copied;
    if (copied == QStringLiteral("all")) {
        expected.clear();
        for (int n = 4; n <= 16; ++n)
            expected += fieldCaption(n) + QStringLiteral(": ") + fieldEdit(w.form, n)->text() + QLatin1Char('\n');
        QVERIFY(expected.startsWith(QStringLiteral("UID: 0123456789\nCOM Lock: ")));
    } else {
        expected = clicked->text();
    }
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), expected); // the input field's menu pops up
    QCOMPARE(w.fieldTexts(), before);
    QCOMPARE(w.entries(), 0);
}

// Ctrl+C and "Kopieren" in the table copy the selected cells as tab-separated lines; in a cell
// being edited Ctrl+C copies what is selected there.
void TestWindowScreens::copyFromTable()
{
    ShownWindow w;
    QVERIFY(w.show());
    for (const QString& uid :
         {QStringLiteral("0123456789"), QStringLiteral("00FFA1B2C3"), QStringLiteral("1234567890")})
        ShownWindow::type(w.uid(), uid);
    QCOMPARE(w.entries(), 3);
    auto* table = w.grid();
    const QAbstractItemModel* model = table->model();
    table->setFocus();
    table->selectionModel()->select(QItemSelection(model->index(0, 3), model->index(1, 4)),
                                    QItemSelectionModel::ClearAndSelect);
    const QString expected = w.cell(1, 3) + QLatin1Char('\t') + w.cell(1, 4) + QLatin1Char('\n') + w.cell(2, 3) +
                             QLatin1Char('\t') + w.cell(2, 4) + QLatin1Char('\n');
    QVERIFY(expected.startsWith(QStringLiteral("0123456789\t")));

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);

    QGuiApplication::clipboard()->clear();
    pickFromNextMenu(QStringLiteral("copy-cells"));
    rightClick(table->viewport());
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QCOMPARE(w.cell(1, 3), QStringLiteral("0123456789"));

    // The table opens the editor of the cell it makes current; with the four cells still
    // selected, Ctrl+C there copies them.
    table->setCurrentIndex(model->index(0, 3));
    table->selectionModel()->select(QItemSelection(model->index(0, 3), model->index(1, 4)),
                                    QItemSelectionModel::ClearAndSelect);
    table->edit(model->index(0, 3));
    QTRY_VERIFY(cellEditor(*table));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(cellEditor(*table), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);

    // With the edited cell alone selected, Ctrl+C copies within the cell.
    table->setCurrentIndex(model->index(2, 2));
    QTRY_VERIFY(table->selectionModel()->selectedIndexes().size() == 1);
    table->edit(model->index(2, 2));
    QTRY_VERIFY(cellEditor(*table));
    QLineEdit* editor = cellEditor(*table);
    editor->setText(QStringLiteral("Probe"));
    editor->setSelection(1, 3);
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("rob"));
}

QTEST_MAIN(TestWindowScreens)
#include "test_window_screens.moc"
